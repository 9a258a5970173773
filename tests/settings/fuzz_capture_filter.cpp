// The capture filter reader on arbitrary bytes: it must never crash, and whatever it accepts must
// write out as a file that reads back to the same record.
#include "core/settings/capture_filter_file.h"
#include "platform/message_box.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether the written text reads back and writes out the same depends on the text alone (the
// mode is written but not read, the capture control read but not written): most inputs give a
// record that an earlier one gave too, so a text whose hash is in the table was checked. The
// table is made once: a run that keeps memory would look like a leak to the fuzzer.
void CheckRoundTrip(const std::string& written, const Ravik_StartRxCapture_GUI_T& record) {
  static std::vector<size_t> checked(size_t{1} << 16);
  const size_t hash = std::hash<std::string>{}(written);
  size_t& slot = checked[hash & (checked.size() - 1)];
  if (hash != 0 && slot == hash) return;
  Ravik_StartRxCapture_GUI_T again;
  again.mode = record.mode;
  again.UserDefinedFilters.CaptureCtrl = record.UserDefinedFilters.CaptureCtrl;
  if (settings::read_rx_capture_config_text(written, again).result != settings::LoadResult::Loaded)
    std::abort();
  if (settings::rx_capture_config_text(again) != written) std::abort();
  slot = hash;
}

}  // namespace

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
  CheckRoundTrip(settings::rx_capture_config_text(record), record);
  return 0;
}
