/*
 * Turns bytes found in a file into text a message box can show. damage_text puts a report together
 * line by line, with the value going through quote_value, which copies printable ASCII and valid
 * UTF-8 and escapes the rest; readable_text is the same routine with its quotes cut off.
 * not_a_regular_file stands apart and only looks at the path's type.
 */
#include "platform/damage_report.h"

#include "platform/ui_text.h"

#include <cstdint>

namespace platform {

namespace {

// Length of the valid UTF-8 sequence that starts at `at`, 0 when none does.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  std::size_t length = 0;
  uint32_t least = 0;
  // C0 and C1 could only start overlong forms, and F5 upward would pass 0x10FFFF.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  // Keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for length 2, 3 or 4. C3 A9 gives 3,
  // then 3 << 6 | 0x29 = 0xE9.
  uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Refuses longer forms than needed (E0 80 80 is 0, below 0x800) and surrogates.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

void append_escaped(std::string& out, uint8_t byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += "\\x";
  out += kDigits[byte >> 4];
  out += kDigits[byte & 0x0F];
}

void append_line(std::string& text, const char* pattern, std::string_view value) {
  if (value.empty()) return;
  if (!text.empty()) text += '\n';
  text += fill_text(KorvexText::tr(pattern), {value});
}

}  // namespace

std::string quote_value(std::string_view raw, std::size_t limit) {
  std::string out = "'";
  std::size_t shown = 0;
  std::size_t at = 0;
  while (at < raw.size() && shown < limit) {
    const auto byte = static_cast<uint8_t>(raw[at]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++at;
    } else if (const std::size_t length = byte >= 0x80 ? utf8_sequence_length(raw, at) : 0) {
      out.append(raw.substr(at, length));
      at += length;
    } else {
      append_escaped(out, byte);
      ++at;
    }
    // One character or one escaped byte counts as one, so the output may be longer than limit.
    ++shown;
  }
  out += '\'';
  if (at < raw.size()) {
    out += fill_text(KorvexText::tr("... (%1 bytes in all)"), {std::to_string(raw.size())});
  }
  return out;
}

std::string readable_text(std::string_view raw, std::size_t limit) {
  // Cut in bytes first: within `limit` bytes there are at most `limit` characters.
  const std::string quoted = quote_value(raw.substr(0, limit), limit);
  // A character cut in two at the limit shows its leading bytes as \xNN.
  std::string text = quoted.substr(1, quoted.size() - 2);
  if (raw.size() > limit) text += "...";
  return text;
}

std::optional<std::string> not_a_regular_file(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  // A missing path or a failed lookup is no reason to refuse here.
  if (ec || !fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
  if (fs::is_symlink(status)) return KorvexText::tr("It is a link; links are not followed.");
  if (fs::is_directory(status)) return KorvexText::tr("It is a folder, not a file.");
  return KorvexText::tr("It is not a regular file.");
}

std::string damage_text(const FileDamage& damage) {
  std::string text = damage.first_line;
  append_line(text, "File: %1", damage.file);
  append_line(text, "Place: %1", damage.place);
  append_line(text, "Key: %1", damage.key);
  // An empty value comes back as '' from quote_value, so append_line does not drop the line.
  if (damage.has_value || !damage.value.empty()) {
    append_line(text, "Value: %1", quote_value(damage.value));
  }
  if (!damage.action.empty()) {
    if (!text.empty()) text += '\n';
    text += damage.action;
  }
  return text;
}

}  // namespace platform
