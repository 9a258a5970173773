#include "core/settings/settings_file.h"

#include "core/settings/number_text.h"
#include "platform/damage_report.h"
#include "platform/file_open.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace settings {

namespace fs = std::filesystem;

namespace {

// Settings files are a few kilobytes; anything far larger is not one of them.
constexpr size_t kMaxSettingsFileBytes = 16u << 20;

}  // namespace

// Opened without following a link and without waiting, and read only when it is a regular
// file: a pipe or a device at the path would keep the reader waiting for an end that never
// comes, and a link could lead out of the folder the file belongs in.
SettingsFileText read_settings_file(const fs::path& file) {
  SettingsFileText result;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  result.exists = !ec && fs::exists(status);
  if (!result.exists) return result;
  if (auto refusal = platform::not_a_regular_file(file)) {
    result.error = std::move(*refusal);
    return result;
  }
  std::string text;
  const platform::BoundedRead read = platform::read_bounded_file(
      file.string(), kMaxSettingsFileBytes, platform::Links::Refuse, text);
  switch (read.status) {
    case platform::BoundedRead::Status::Read: result.text = std::move(text); break;
    case platform::BoundedRead::Status::TooLarge:
      result.error = KorvexText::tr("The file is too large for a settings file.");
      break;
    // NotOpened: gone or replaced between the look and the open.
    case platform::BoundedRead::Status::NotOpened:
    case platform::BoundedRead::Status::ReadFailed: result.error = std::strerror(read.error); break;
  }
  return result;
}

std::string_view setting_key(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

std::string_view setting_value(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

namespace {

// Hands each line to `take` until it returns false; lines split as split_lines says.
template <typename Take>
void for_each_line(std::string_view text, Take take) {
  size_t start = 0;
  // The next CR and the next LF, each looked for again only once passed.
  size_t cr = text.find('\r');
  size_t lf = text.find('\n');
  while (start < text.size()) {
    if (cr < start) cr = text.find('\r', start);
    if (lf < start) lf = text.find('\n', start);
    const size_t brk = std::min(cr, lf);
    if (brk == std::string_view::npos) {
      take(text.substr(start));
      break;
    }
    if (!take(text.substr(start, brk - start))) break;
    start = brk + 1;
    if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
}

}  // namespace

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for_each_line(text, [&lines](std::string_view line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

LoadResult SettingsReading::result() const {
  if (!faults.empty()) return LoadResult::BadValue;
  return end_line_found ? LoadResult::Loaded : LoadResult::Damaged;
}

namespace {

// Longer than any value a settings file holds: a folder name, a station, a number.
constexpr size_t kMaxSettingValueBytes = 4096;

// Why a line's value was not stored, or nothing when `store` took it.
std::optional<std::string> store_line(const SettingStore& store, std::string_view key,
                                      std::string_view value) {
  // No writer puts a NUL in a settings file: the file is binary or damaged.
  if (key.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos)
    return KorvexText::tr("The line holds bytes that are not text.");
  if (value.size() > kMaxSettingValueBytes)
    return platform::fill_text(KorvexText::tr("The value is longer than %1 characters."),
                               {std::to_string(kMaxSettingValueBytes)});
  try {
    store(key, value);
    return std::nullopt;
  } catch (const ConversionError& e) {
    return e.shown();  // a store's own message without a pattern shows as it was given
  }
}

std::string line_place(size_t line) {
  if (line == 0) return {};
  return platform::fill_text(KorvexText::tr("line %1"), {std::to_string(line)});
}

// A key as the box shows it: quoted and cut when it is not a short plain text.
std::string shown_key(std::string_view key) {
  const bool plain = key.size() <= 64 && std::all_of(key.begin(), key.end(), [](char c) {
                       return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
                     });
  return plain ? std::string(key) : platform::quote_value(key);
}

}  // namespace

SettingsReading read_settings(std::string_view text, std::string_view end_line,
                              const SettingStore& store) {
  SettingsReading reading;
  // Read in place: a settings file is read at every start and every reset.
  for_each_line(text, [&](std::string_view line) {
    ++reading.lines;
    if (line == end_line) {
      reading.end_line_found = true;
      return false;
    }
    const std::string_view key = setting_key(line);
    const std::string_view value = setting_value(line);
    if (auto error = store_line(store, key, value))
      reading.faults.push_back(
          {reading.lines, std::string(key), std::string(value), std::move(*error)});
    return true;
  });
  return reading;
}

platform::BoxMessage settings_damage_box(std::string_view file, std::string_view end_line,
                                         const SettingsReading& reading, std::string_view action) {
  const std::string missing_end = platform::fill_text(
      KorvexText::tr("The file ends without its end line \"%1\": it may be cut short."),
      {end_line});
  platform::FileDamage damage;
  damage.file = file;
  std::string extra;
  if (!reading.faults.empty()) {
    const SettingFault& first = reading.faults.front();
    damage.first_line = first.error;
    damage.place = line_place(first.line);
    damage.key = shown_key(first.key);
    damage.value = first.value;
    damage.has_value = true;
    damage.action = action.empty()
                        ? KorvexText::tr("The other lines were read; this key keeps its earlier "
                                         "value. The file was left as it was.")
                        : std::string(action);
    if (reading.faults.size() > 1)
      extra += "\n" + platform::fill_text(KorvexText::tr("%1 more lines could not be read."),
                                          {std::to_string(reading.faults.size() - 1)});
    if (!reading.end_line_found) extra += "\n" + missing_end;
  } else {
    damage.first_line = missing_end;
    damage.place = line_place(reading.lines);
    damage.action = action.empty()
                        ? KorvexText::tr("The settings it holds were read; settings it lacks keep "
                                         "their earlier values. The file was left as it was.")
                        : std::string(action);
  }
  return {platform::damage_text(damage) + extra, KorvexText::tr("Error"), platform::Icon::Error};
}

SettingsLoad apply_settings(std::string_view text, std::string_view end_line,
                            const SettingStore& store, std::string_view file) {
  const SettingsReading reading = read_settings(text, end_line, store);
  SettingsLoad load{reading.result(), std::nullopt};
  if (load.result != LoadResult::Loaded) load.box = settings_damage_box(file, end_line, reading);
  return load;
}

platform::BoxMessage unreadable_settings_box(const fs::path& file, std::string_view error,
                                             std::string_view action) {
  platform::FileDamage damage;
  damage.first_line = error;
  damage.file = file.string();
  damage.action = action.empty() ? KorvexText::tr("Nothing was read; the settings keep their "
                                                  "earlier values. The file was left as it was.")
                                 : std::string(action);
  return {platform::damage_text(damage), KorvexText::tr("Error"), platform::Icon::Error};
}

SettingsLoad load_settings(const fs::path& file, std::string_view end_line,
                           const SettingStore& store) {
  const SettingsFileText content = read_settings_file(file);
  if (!content.exists) return {LoadResult::Missing, std::nullopt};
  if (!content.text) return {LoadResult::Unreadable, unreadable_settings_box(file, content.error)};
  return apply_settings(*content.text, end_line, store, file.string());
}

std::optional<std::string> settings_text(const fs::path& file) {
  return read_settings_file(file).text;
}

void warn_missing_file(const fs::path& file) {
  platform::message_box(
      platform::fill_text(KorvexText::tr("File %1 doesn't exist!"), {file.string()}),
      KorvexText::tr("warning"), platform::Buttons::Ok, platform::Icon::Warning);
}

SettingsText& SettingsText::line(std::string_view text) {
  bytes_.append(text);
  return line_end();
}

SettingsText& SettingsText::line_end() {
  bytes_.append("\r\n");
  return *this;
}

SettingsText& SettingsText::setting(std::string_view key, std::string_view value) {
  // One growth for the whole line: the files hold hundreds of them.
  const size_t at = bytes_.size();
  bytes_.resize(at + key.size() + 1 + value.size() + 2);
  char* out = bytes_.data() + at;
  out += key.copy(out, key.size());
  *out++ = '=';
  out += value.copy(out, value.size());
  *out++ = '\r';
  *out = '\n';
  return *this;
}

SettingsText& SettingsText::unterminated(std::string_view text) {
  bytes_.append(text);
  return *this;
}

bool copy_file_replacing(const fs::path& from, const fs::path& to) {
  const SettingsFileText content = read_settings_file(from);
  return content.text && platform::write_whole_file(to.string(), *content.text);
}

}  // namespace settings
