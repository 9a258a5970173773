#pragma once
// The language launcher's whole run: read Language/lang.cfg in the working folder, choose the
// language from the system on a first start, start the main program beside the launcher in that
// language, record the choice, end.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace launcher {

// The main program's file name, looked for in the launcher's own folder only.
inline constexpr const char* kMainProgramName = "RavikAP";

struct LaunchSetting {
  std::filesystem::path working_dir;  // holds Language/lang.cfg; the main program inherits it
  std::filesystem::path own_dir;      // the folder of the launcher's executable
  // The value of an environment variable, none when it is not set.
  std::function<std::optional<std::string>(const std::string& name)> environment;
  // Starts the program at an absolute path with these arguments after argv[0]; false with the
  // reason in *error when it could not be started.
  std::function<bool(const std::string& program, const std::vector<std::string>& args,
                     std::string* error)>
      start;
  // Called once, before any box: true when the boxes are to be Japanese (LangID 1).
  std::function<void(bool japanese)> use_language;
};

// Japanese when the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty begins
// with "ja": the variable the C library takes the message language from.
bool SystemLanguageIsJapanese(const LaunchSetting& setting);

// The launcher's exit code: 0 when the main program was started, non-zero when it could not be
// started or when lang.cfg could not be read (then nothing is started and the file is left).
int RunLauncher(const LaunchSetting& setting);

}  // namespace launcher
