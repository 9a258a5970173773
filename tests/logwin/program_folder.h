#pragma once
// Helpers of the log window tests: a program folder of the test's own, copied from the built one
// and made the current directory so the program state takes it as AppDir, with local time pinned
// to UTC; whole-file reads and writes.

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace logwintest {

inline std::filesystem::path MakeProgramFolder(const std::string& tag) {
  namespace fs = std::filesystem;
  setenv("TZ", "UTC", 1);
  tzset();
  const fs::path dir =
      fs::temp_directory_path() / ("korvex-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* part : {"WorkSpace", "Language", "Log"})
    fs::copy(fs::path(KORVEX_PROGRAM_FOLDER) / part, dir / part, fs::copy_options::recursive);
  fs::current_path(dir);
  return dir;
}

using testsupport::ReadFile;
using testsupport::WriteFile;

// A board status reply's first bytes as the tester sends its FPGA version: the build number
// big-endian at 20, major at 22, minor at 23.
inline std::array<uint8_t, 24> BoardStatusBytes(uint16_t build, uint8_t major, uint8_t minor) {
  std::array<uint8_t, 24> bytes{};
  bytes[20] = static_cast<uint8_t>(build >> 8);
  bytes[21] = static_cast<uint8_t>(build & 0xFF);
  bytes[22] = major;
  bytes[23] = minor;
  return bytes;
}

// 18 January 2011, 12:34:56 UTC.
inline constexpr std::time_t kMoment = 1295354096;

}  // namespace logwintest
