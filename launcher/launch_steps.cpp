#include "launcher/launch_steps.h"

#include "app/settings/language_file.h"
#include "platform/message_box.h"

namespace launcher {

bool SystemLanguageIsJapanese(const LaunchSetting& setting) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = setting.environment(name);
    if (value && !value->empty()) return value->starts_with("ja");
  }
  return false;
}

int RunLauncher(const LaunchSetting& setting) {
  const std::filesystem::path file = setting.working_dir / "Language" / "lang.cfg";
  settings::LanguageConfig config;
  const settings::LoadResult read = settings::ReadLanguageConfig(config, file);
  // A file that is there but unusable was reported by the reader; starting a language anyway
  // and rewriting it would lose what the user may still mend.
  if (read == settings::LoadResult::BadValue || read == settings::LoadResult::Unreadable) return 2;
  if (config.FirstStart != 0) config.LangID = SystemLanguageIsJapanese(setting) ? 1 : 0;

  const std::string program = (setting.own_dir / kMainProgramName).string();
  const std::string language = config.LangID == 1 ? "--language=ja" : "--language=en";
  std::string error;
  const bool started = setting.start(program, {language}, &error);
  if (!started) {
    platform::message_box("The main program could not be started.\n" + error, "KorvexAP",
                          platform::Buttons::Ok, platform::Icon::Error);
  }
  // The choice is kept whether or not the program came up.
  settings::SaveLanguageConfig(config, file);
  return started ? 0 : 1;
}

}  // namespace launcher
