#include "launcher/launch_steps.h"

#include "core/settings/language_file.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

namespace launcher {

namespace {

// LangID as the launcher starts the program with it: on a first start the system's choice.
int32_t ChosenLangID(const settings::LanguageConfig& config, const LaunchSetting& setting) {
  if (config.FirstStart == 0) return config.LangID;
  return SystemLanguageIsJapanese(setting) ? 1 : 0;
}

}  // namespace

bool SystemLanguageIsJapanese(const LaunchSetting& setting) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = setting.environment(name);
    if (value && !value->empty()) return value->starts_with("ja");
  }
  return false;
}

int RunLauncher(const LaunchSetting& setting) {
  const std::filesystem::path file = setting.working_dir / "Language" / "lang.cfg";
  // The boxes, the reader's too, speak the language the file chooses as far as its numbers read.
  setting.use_language(ChosenLangID(settings::PeekLanguageConfig(file), setting) == 1);
  settings::LanguageConfig config;
  const settings::SettingsLoad load = settings::ReadLanguageConfig(config, file);
  if (load.box) platform::show_box(*load.box);
  const settings::LoadResult read = load.result;
  // A file that is there but unusable was reported; starting a language anyway and rewriting it
  // would lose what the user may still mend.
  if (read == settings::LoadResult::BadValue || read == settings::LoadResult::Unreadable) return 2;
  // A file cut short or foreign was reported too: the program starts with what it held, and the
  // file stays as the user may still mend it.
  const bool keep_file = read == settings::LoadResult::Damaged;
  config.LangID = ChosenLangID(config, setting);

  const std::string program = (setting.own_dir / kMainProgramName).string();
  const std::string language = config.LangID == 1 ? "--language=ja" : "--language=en";
  std::string error;
  const bool started = setting.start(program, {language}, &error);
  if (!started) {
    platform::message_box(
        platform::fill_text(KorvexText::tr("The main program could not be started.\n%1"), {error}),
        "KorvexAP", platform::Buttons::Ok, platform::Icon::Error);
  }
  // The choice is kept whether or not the program came up.
  if (!keep_file) settings::SaveLanguageConfig(config, file);
  return started ? 0 : 1;
}

}  // namespace launcher
