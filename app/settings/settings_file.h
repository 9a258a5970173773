#pragma once
// The kit behind every key-value settings file of the program: one setting a line, the key before
// the first "=", the value after it; the file's own end line closes it. Readers take CR LF, LF or
// CR; writers rewrite the whole file with CR LF.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The text before the first "=" (empty for a line without one). Keys match exactly.
std::string_view setting_key(std::string_view line);
// The text after the first "="; a line without "=" is its own value.
std::string_view setting_value(std::string_view line);

// Lines split at CR LF, LF or CR; text after the last break is a line too.
std::vector<std::string_view> split_lines(std::string_view text);

enum class LoadResult {
  Loaded,      // read to the end line or the end of the file
  Missing,     // no such file; nothing shown, nothing changed
  Unreadable,  // the file exists but could not be read; the system's error was shown
  BadValue,    // a value was no number; the error was shown, the settings before it stay
};

// Gets each setting line before the end line. Keys it does not know it ignores; for a value that
// is not the number its key wants it throws the utility library's ConversionError.
using SettingStore = std::function<void(std::string_view key, std::string_view value)>;

// Feeds the setting lines of `text` before `end_line` to `store`, in order, so a key given twice
// keeps its last value. A conversion error ends the reading and is shown in an error box.
LoadResult apply_settings(std::string_view text, std::string_view end_line,
                          const SettingStore& store);

// The same for a file.
LoadResult load_settings(const std::filesystem::path& file, std::string_view end_line,
                         const SettingStore& store);

// The box a reader shows for a file it must have: "File <path> doesn't exist!", title "warning".
void warn_missing_file(const std::filesystem::path& file);

// A settings file as its writer builds it.
class SettingsText {
 public:
  // Room for the longest settings file, so the text grows without being copied.
  SettingsText() { bytes_.reserve(8192); }
  SettingsText& line(std::string_view text);  // the text and CR LF
  SettingsText& setting(std::string_view key, std::string_view value);
  SettingsText& unterminated(std::string_view text);  // a last line without a line end
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Replaces the file with `bytes` whole. The bytes go to a file beside it first, so a failed write
// leaves the old file as it was. False when the folder is missing or anything cannot be written;
// no folder is created.
bool write_whole_file(const std::filesystem::path& file, std::string_view bytes);

// Replaces `to` with a copy of `from` the same way. False when `from` cannot be read or `to`
// cannot be written.
bool copy_file_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace settings
