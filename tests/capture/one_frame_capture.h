#pragma once
// A capture file of one frame, written by the capture file library, for the tests that need a
// real .enc file under a name of their choosing.
#include <filesystem>
#include <string>

namespace capturetest {

// `text` is the frame as hex text ("XX " a byte).
void WriteOneFrameCapture(const std::filesystem::path& file, std::string text);

}  // namespace capturetest
