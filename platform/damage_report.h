#pragma once
// One report for a damaged file, whatever reads it: which file, where in it, which key, the value
// as it stood (cut and escaped so a box stays readable) and what the reader did about it. The
// reader builds the text; a window shows it.

#include "platform/export.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct FileDamage {
  std::string file;        // the file's path as the user knows it
  std::string place;       // where in the file, already in the program's language: "line 12"
  std::string key;         // the key or column, empty when the damage has none
  std::string value;       // the raw bytes found there; quoted through quote_value
  bool has_value = false;  // an empty value is still shown when this is set
  std::string action;      // what was done, in the program's language: "frames 1-25 of 40 read"
  std::string first_line;  // the conversion error's own text, when there is one
};

// `raw` in single quotes, at most `limit` characters; control bytes, DEL and bytes that are not
// part of valid UTF-8 are written \xNN; a longer value ends in "..." and says its size.
KORVEX_EXPORT std::string quote_value(std::string_view raw, std::size_t limit = 64);

// The same text without the quotes, for a value inside a sentence of its own ("'%1' is not a
// valid integer value"): the raw text when it is short and plain, else cut and escaped, ending
// in "..." when cut.
KORVEX_EXPORT std::string readable_text(std::string_view raw, std::size_t limit = 64);

// Why a reader does not open the file at `path`, in the program's language: a link (never
// followed), a folder, or another kind that is no regular file (a pipe, a device). Nothing for a
// regular file or nothing at all.
KORVEX_EXPORT std::optional<std::string> not_a_regular_file(const std::filesystem::path& path);

// The report's lines, each in the program's language: the conversion error first when there is
// one, then the file, the place, the key, the value and what was done.
KORVEX_EXPORT std::string damage_text(const FileDamage& damage);

}  // namespace platform
