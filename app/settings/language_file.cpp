/*
 * Converts the language settings to and from key-value text closed by "##end##", leaving file
 * access and line splitting to the shared settings functions.
 */
#include "app/settings/language_file.h"

#include "app/settings/number_text.h"
#include "app/settings/settings_file.h"

namespace settings {

std::string language_config_text(const LanguageConfig& source) {
  SettingsText text;
  // Written as 0 whatever source.FirstStart holds, so a saved file reads back as 0.
  text.setting("FirstStart", "0");
  text.setting("LangID", std::to_string(source.LangID));
  text.line("##end##");
  return text.bytes();
}

LoadResult ReadLanguageConfig(LanguageConfig& target, const std::filesystem::path& file) {
  return load_settings(file, "##end##", [&target](std::string_view key, std::string_view value) {
    if (key == "FirstStart") target.FirstStart = parse_decimal(value);
    if (key == "LangID") target.LangID = parse_decimal(value);
  });
}

bool LoadLanguageConfig(LanguageConfig& target, const std::filesystem::path& file) {
  // Folds the other outcomes into false; a caller that must tell a missing file from a bad one
  // uses ReadLanguageConfig.
  return ReadLanguageConfig(target, file) == LoadResult::Loaded;
}

int SaveLanguageConfig(const LanguageConfig& source, const std::filesystem::path& file) {
  return write_whole_file(file, language_config_text(source)) ? 1 : 0;
}

}  // namespace settings
