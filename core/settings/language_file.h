#pragma once
// The language file (Language/lang.cfg), shared by the main program and the language launcher.

#include "core/settings/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace settings {

struct LanguageConfig {
  int32_t FirstStart = 0;  // nonzero: the launcher is still to choose from the system language
  int32_t LangID = 0;      // 1 Japanese, any other value English
};

// Reads both values; keys the file lacks keep theirs. A missing file is silent and changes
// nothing; a value that is no decimal number hands back the conversion error's box for the
// caller to show.
SettingsLoad ReadLanguageConfig(LanguageConfig& target, const std::filesystem::path& file);
// The values of the file that read as numbers, nothing shown: a bad value, an unreadable or a
// missing file leave the defaults. For the launcher, which speaks the file's language before it
// reads the file for real.
LanguageConfig PeekLanguageConfig(const std::filesystem::path& file);
// Writes "FirstStart=0", the source's LangID and "##end##". 1 when written, 0 when not.
int SaveLanguageConfig(const LanguageConfig& source, const std::filesystem::path& file);

std::string language_config_text(const LanguageConfig& source);

}  // namespace settings
