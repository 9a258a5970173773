/*
 * Looks up the analyzer program in the settings at each call and starts it with one capture file;
 * a problem text from the launch is translated and shown.
 */
#include "capture/analyzer_buttons.h"

#include "platform/analyzer_launch.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/ui_text.h"

namespace capture {

int InvokeWireShark(const std::string& file) {
  const std::string program = platform::setting("WIRESHARK").value_or("wireshark");
  if (const char* problem = platform::launch_analyzer(program, file))
    platform::message_box(KorvexText::tr(problem), "", platform::Buttons::Ok, platform::Icon::None);
  return 1;
}

}  // namespace capture
