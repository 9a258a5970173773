// The capture filter reader on arbitrary bytes: it must never crash, and whatever it accepts must
// write out as a file that reads back to the same record.
#include "app/settings/capture_filter_file.h"
#include "platform/message_box.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons,
                                      platform::Icon) { return platform::Answer::Ok; });
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Ravik_StartRxCapture_GUI_T record;
  settings::read_rx_capture_config_text(text, record);

  // Every text came from one line, so none holds a line break and all survive the writer.
  const std::string written = settings::rx_capture_config_text(record);
  Ravik_StartRxCapture_GUI_T again;
  again.mode = record.mode;
  again.UserDefinedFilters.CaptureCtrl = record.UserDefinedFilters.CaptureCtrl;
  if (settings::read_rx_capture_config_text(written, again) != settings::LoadResult::Loaded)
    std::abort();
  if (settings::rx_capture_config_text(again) != written) std::abort();
  return 0;
}
