/*
 * Wraps hex text in a single dated frame and has the library export it to the given path.
 */
#include "tests/capture/one_frame_capture.h"

#include "capfile/encio.h"

namespace capturetest {

void WriteOneFrameCapture(const std::filesystem::path& file, std::string text) {
  EncFrame_T frame{};
  frame.year = 2026;
  frame.month = 1;
  frame.day = 2;
  frame.daylight = -1;
  frame.text = text.data();
  // Three characters a byte: 180 give 60.
  frame.length = static_cast<int16_t>(text.size() / 3);
  ExportToSnifferENC(&frame, 1, true, file.string(), file.parent_path().string());
}

}  // namespace capturetest
