/*
 * Works out the texts of the FPGA download window from plain values, without keeping state: a
 * refusal before, a percentage during and a message after the download.
 */
#include "portsetup/fpga_download_outcome.h"

#include "device/fpga_image.h"

#include <cmath>
#include <vector>

namespace portsetup {

std::optional<std::string> FpgaImageRefusal(const std::filesystem::path& file) {
  std::vector<uint8_t> blocks;
  // The blocks read here are thrown away; only the status counts.
  if (device::read_fpga_image(file.c_str(), blocks) == device::FpgaImageStatus::Ok)
    return std::nullopt;
  return "FPGA file error!";
}

std::string FpgaProgressText(int position) {
  // Position 1 gives 0.33, shown as "0%"; 299 gives 99.67, already "100%".
  const double percent = static_cast<double>(position) / kFpgaProgressSteps * 100.0;
  return std::to_string(std::lround(percent)) + "%";
}

std::string FpgaDownloadOutcome(bool downloaded, uint8_t major, uint8_t minor) {
  if (!downloaded) return "Download Fail! Please check again!";
  // The version as the tester's firmware tells it, in single precision.
  const float version = static_cast<float>(major) + 0.1f * static_cast<float>(minor);
  // The minor number counts tenths: 1 and 4 make 1.4 and bring the restart notice, 1 and 5 make
  // 1.5 and do not, and 1 and 10 make 2.0.
  if (version < 1.5f)
    return "Please restart Korvex Window, hardware and check FPGA version again. \n"
           " If the FPGA version is not correct, please download again.";
  return "Download Completed! Please close Korvex Window and reset hardware.";
}

}  // namespace portsetup
