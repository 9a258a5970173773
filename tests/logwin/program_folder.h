#pragma once
// A program folder of the test's own, copied from the built one and made the current directory,
// so the program state takes it as AppDir. Local time is pinned to UTC.

#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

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

// 18 January 2011, 12:34:56 UTC.
inline constexpr std::time_t kMoment = 1295354096;

}  // namespace logwintest
