/*
 * Reads and writes the two decimal values of the language file. The real read and the peek store
 * through the same function, but the first fills the caller's values and returns the outcome,
 * while the second fills fresh defaults and drops it.
 */
#include "core/settings/language_file.h"

#include "core/settings/number_text.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"

namespace settings {

namespace {

// Shared by the writer and both readers, and spelled unlike the "## END" of the other settings
// files.
constexpr std::string_view kEndLine = "##end##";

void store_language_value(LanguageConfig& target, std::string_view key, std::string_view value) {
  if (key == "FirstStart") target.FirstStart = parse_decimal(value);
  if (key == "LangID") target.LangID = parse_decimal(value);
}

}  // namespace

std::string language_config_text(const LanguageConfig& source) {
  SettingsText text;
  // A constant, not the source's value: any save clears the flag.
  text.setting("FirstStart", "0");
  text.setting("LangID", std::to_string(source.LangID));
  text.line(kEndLine);
  return text.bytes();
}

SettingsLoad ReadLanguageConfig(LanguageConfig& target, const std::filesystem::path& file) {
  return load_settings(file, kEndLine, [&target](std::string_view key, std::string_view value) {
    store_language_value(target, key, value);
  });
}

LanguageConfig PeekLanguageConfig(const std::filesystem::path& file) {
  LanguageConfig values;
  const std::optional<std::string> text = settings_text(file);
  // Without text to read, the defaults go back as they are.
  if (!text) return values;
  // A bad value is the real read's to report; the others still count.
  read_settings(*text, kEndLine, [&values](std::string_view key, std::string_view value) {
    store_language_value(values, key, value);
  });
  return values;
}

int SaveLanguageConfig(const LanguageConfig& source, const std::filesystem::path& file) {
  return platform::write_whole_file(file.string(), language_config_text(source)) ? 1 : 0;
}

}  // namespace settings
