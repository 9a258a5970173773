/*
 * Stores a port's media code and ability bits as two hexadecimal settings and reads them back into
 * the record, leaving its other fields alone.
 */
#include "core/settings/media_type_file.h"

#include "core/settings/number_text.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"

namespace settings {

std::string media_type_config_text(const Ravik_SetMediaType_T& record) {
  SettingsText text;
  text.line("# Ravik: Media Type Configuration").line("--").line("# Symbol # for memo");
  text.setting("MediaType", hex_with_prefix(record.MediaType, 2));
  // The key is Capability though the field is Ability; the reader below matches the same spelling.
  text.setting("Capability", hex_with_prefix(record.Ability, 2));
  text.line("## END");
  return text.bytes();
}

SettingsLoad LoadMediaTypeConfig(const std::filesystem::path& file, Ravik_SetMediaType_T* record) {
  SettingsLoad load =
      load_settings(file, "## END", [record](std::string_view key, std::string_view value) {
        // Values are cut to one byte: 0x1FF is stored as 0xFF.
        if (key == "MediaType") record->MediaType = static_cast<uint8_t>(hex_value(value));
        if (key == "Capability") record->Ability = static_cast<uint8_t>(hex_value(value));
      });
  // Only a missing file is reported here; other outcomes go back to the caller.
  if (load.result == LoadResult::Missing) warn_missing_file(file);
  return load;
}

bool SaveMediaTypeConfig(const std::filesystem::path& file, Ravik_SetMediaType_T record) {
  return platform::write_whole_file(file.string(), media_type_config_text(record));
}

}  // namespace settings
