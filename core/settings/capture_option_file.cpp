/*
 * Keeps one decimal number under the key Option in a small text file; loading picks that key out
 * and ignores others, saving forms the whole text first.
 */
#include "core/settings/capture_option_file.h"

#include "core/settings/number_text.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"

namespace settings {

std::string capture_option_text(int32_t capture_option) {
  SettingsText text;
  text.setting("Option", std::to_string(capture_option));
  text.unterminated("## END");
  return text.bytes();
}

SettingsLoad LoadCaptureOption(const std::filesystem::path& file, int32_t& capture_option) {
  return load_settings(file, "## END",
                       [&capture_option](std::string_view key, std::string_view value) {
                         // parse_decimal throws before the assignment, so a bad value leaves the
                         // option as it was.
                         if (key == "Option") capture_option = parse_decimal(value);
                       });
}

bool SaveCaptureOption(const std::filesystem::path& file, int32_t capture_option) {
  return platform::write_whole_file(file.string(), capture_option_text(capture_option));
}

}  // namespace settings
