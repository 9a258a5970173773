/*
 * Starts the analyzer on a capture file; launch_analyzer reports a failure as a non-null text,
 * which is translated and shown.
 */
#include "util/VelmoraDLL.h"

#include "platform/analyzer_launch.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/ui_text.h"

uint8_t InvokeEtherealDecoder(std::string file) {
  const std::string program = platform::setting("ETHEREAL").value_or("ethereal");
  if (const char* problem = platform::launch_analyzer(program, file))
    platform::message_box(KorvexText::tr(problem), "", platform::Buttons::Ok, platform::Icon::None);
  return 1;
}
