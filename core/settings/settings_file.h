#pragma once
// The kit behind every key-value settings file of the program: one setting a line, the key before
// the first "=", the value after it; the file's own end line closes it. Readers take CR LF, LF or
// CR; writers rewrite the whole file with CR LF.

#include "platform/message_box.h"

#include <filesystem>
#include <functional>
#include <optional>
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
  Loaded,      // read to the end line, nothing wrong
  Missing,     // no such file; nothing shown, nothing changed
  Unreadable,  // not a regular file, or it could not be read; reported, nothing changed
  BadValue,    // a value was not stored; reported, every other line was read
  Damaged,     // no end line (cut short, foreign) or bytes that are no text; reported, read
};

// Gets each setting line before the end line. Keys it does not know it ignores; for a value that
// is not the number its key wants it throws ConversionError (platform/conversion_error.h), whose
// box is translated when it was made from a pattern.
using SettingStore = std::function<void(std::string_view key, std::string_view value)>;

// A line whose value was not stored.
struct SettingFault {
  size_t line = 0;  // from 1
  std::string key;
  std::string value;
  std::string error;  // in the program's language; a conversion error in its own words
};

// What one reading found.
struct SettingsReading {
  bool end_line_found = false;
  size_t lines = 0;                  // lines looked at, the end line included
  std::vector<SettingFault> faults;  // in file order
  LoadResult result() const;
};

// Feeds the setting lines of `text` before `end_line` to `store`, in order, so a key given twice
// keeps its last value. A value that does not convert, is too long or holds bytes that are no
// text is not stored and is noted; the reading goes on, so no later line is left unread. Nothing
// is shown.
SettingsReading read_settings(std::string_view text, std::string_view end_line,
                              const SettingStore& store);

// What reading a settings file found, and the error box it calls for: none when it was read
// whole or is missing. The caller shows the box.
struct SettingsLoad {
  LoadResult result = LoadResult::Loaded;
  std::optional<platform::BoxMessage> box;
};

// read_settings, and when it found damage one error box that names the file (`file`, empty for
// a text not read from a file), the line, the key and the value, and says what was done.
SettingsLoad apply_settings(std::string_view text, std::string_view end_line,
                            const SettingStore& store, std::string_view file = {});

// The same for a file. A file that is not a regular file (a folder, a pipe, a link) or cannot be
// read gets its box and nothing is read.
SettingsLoad load_settings(const std::filesystem::path& file, std::string_view end_line,
                           const SettingStore& store);

// The damage box of a reading; `action`, when given, says what was done in place of the
// standard sentence.
platform::BoxMessage settings_damage_box(std::string_view file, std::string_view end_line,
                                         const SettingsReading& reading,
                                         std::string_view action = {});

// The text a file holds, or the reason it cannot be read as a settings file (a folder, a pipe,
// a link, a read error, far too large), in the program's language. Missing: neither.
struct SettingsFileText {
  bool exists = false;
  std::optional<std::string> text;
  std::string error;
};
SettingsFileText read_settings_file(const std::filesystem::path& file);

// The box for a settings file that exists but cannot be read; `action` as above.
platform::BoxMessage unreadable_settings_box(const std::filesystem::path& file,
                                             std::string_view error, std::string_view action = {});

// The file's whole text as load_settings reads it, nothing shown: none when the file is missing
// or cannot be read.
std::optional<std::string> settings_text(const std::filesystem::path& file);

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
  // A setting whose value `append_value` adds to the end of the text it is handed.
  template <typename AppendValue>
  SettingsText& setting_appended(std::string_view key, AppendValue append_value) {
    const size_t at = bytes_.size();
    bytes_.resize(at + key.size() + 1);
    bytes_[at + key.copy(bytes_.data() + at, key.size())] = '=';
    append_value(bytes_);
    return line_end();
  }
  const std::string& bytes() const { return bytes_; }
  std::string take() && { return std::move(bytes_); }

 private:
  SettingsText& line_end();
  std::string bytes_;
};

// Replaces `to` with a copy of `from` through platform::write_whole_file, so a failed write leaves
// the old file and a link at `to` is refused. False when `from` cannot be read or `to` cannot be
// written.
bool copy_file_replacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace settings
