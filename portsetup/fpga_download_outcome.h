#pragma once
// The decisions of the FPGA download window that need no window: whether an image may be sent,
// the progress label's text and the message that reports the outcome.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace portsetup {

inline constexpr int kFpgaProgressSteps = 300;

// The message that stops a download before anything is sent, or none when the file is an image
// the device library will send. The file is read as the library reads it.
std::optional<std::string> FpgaImageRefusal(const std::filesystem::path& file);

// "0%" ... "100%" for a progress bar position of 1 ... kFpgaProgressSteps.
std::string FpgaProgressText(int position);

// The message after a download. A failed download is always reported as one; the restart notice
// is for a successful download into a tester whose FPGA version, as reported at connection, is
// below 1.5.
std::string FpgaDownloadOutcome(bool downloaded, uint8_t major, uint8_t minor);

}  // namespace portsetup
