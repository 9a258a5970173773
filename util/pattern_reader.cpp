#include "util/VelmoraDLL.h"
#include "util/number_text.h"

#include "platform/file_open.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

enum class FileKind { NoBannerYet, DeviceFamily, Patterns };

struct Entry {
  uint8_t crc_append = 0;
  uint8_t error_type = 0;
  uint8_t id = 0;
  std::string text;
};

// The count handed back is 16 bits wide; entries past it are not read.
constexpr size_t kMaxEntries = 0xFFFF;
constexpr size_t kSettingColumn = 16;
// A data line holds eight pairs at every third column; a pair of blanks is the padding of a
// short last line, not data.
constexpr size_t kPairColumns = 8;

// The width decimal digits at column; throws ConversionError when they are not all there.
uint8_t decimal_field(std::string_view line, size_t column, size_t width) {
  const std::string_view field =
      column < line.size() ? line.substr(column, width) : std::string_view();
  if (field.size() != width) velmora::throw_not_integer(field);
  unsigned value = 0;
  for (char c : field) {
    if (c < '0' || c > '9') velmora::throw_not_integer(field);
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return static_cast<uint8_t>(value);
}

class PatternFileReader {
 public:
  // Takes one line without its line end; false once reading must stop.
  bool take(std::string_view line) {
    if (kind_ == FileKind::NoBannerYet) {
      if (line.starts_with("----  Ravik"))
        kind_ = FileKind::DeviceFamily;
      else if (line.starts_with("----  Quintrel"))
        kind_ = FileKind::Patterns;
    } else if (!open_) {
      if (line.starts_with("##")) {
        current_ = Entry{};
        current_.id = decimal_field(line, 3, 2);
        open_ = true;
      }
    } else if (kind_ == FileKind::Patterns && line.starts_with("$$")) {
      take_setting(line);
    } else {
      take_data(line);
    }
    return entries_.size() < kMaxEntries;
  }

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  void take_setting(std::string_view line) {
    const std::string_view name = line.size() > 4 ? line.substr(4, 10) : std::string_view();
    if (name == "Error Type")
      current_.error_type = decimal_field(line, kSettingColumn, 1);
    else if (name == "CRC Append")
      current_.crc_append = decimal_field(line, kSettingColumn, 1) != 0;
  }

  void take_data(std::string_view line) {
    for (size_t k = 0; k < kPairColumns; ++k) {
      const size_t column = 3 * k;
      if (column + 2 > line.size()) return;  // half a pair is no byte
      const std::string_view pair = line.substr(column, 2);
      if (pair == "@@") {
        entries_.push_back(std::move(current_));
        open_ = false;
        return;
      }
      if (pair != "  ") current_.text += pair;
    }
  }

  FileKind kind_ = FileKind::NoBannerYet;
  bool open_ = false;
  Entry current_;
  std::vector<Entry> entries_;
};

void free_patterns(VMPatternData_T* patterns, size_t count) {
  for (size_t i = 0; i < count; ++i) std::free(patterns[i].FrameText);
  std::free(patterns);
}

// The caller's copy, allocated with malloc so that it frees it with free.
VMPatternData_T* hand_out(const std::vector<Entry>& entries) {
  auto* patterns =
      static_cast<VMPatternData_T*>(std::malloc(entries.size() * sizeof(VMPatternData_T)));
  if (!patterns) return nullptr;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    char* text = static_cast<char*>(std::malloc(e.text.size() + 1));
    if (!text) {
      free_patterns(patterns, i);
      return nullptr;
    }
    std::memcpy(text, e.text.c_str(), e.text.size() + 1);
    patterns[i] = VMPatternData_T{e.crc_append, e.error_type, e.id, text};
  }
  return patterns;
}

void warn(const std::string& text) {
  platform::message_box(text, KorvexText::tr("Warning"), platform::Buttons::Ok,
                        platform::Icon::Warning);
}

}  // namespace

uint8_t LoadQuintrel(VMPatternData_T** patterns, uint16_t& count, std::string file) {
  // Only a file with an end, opened without waiting: a pipe, a folder or a device is refused.
  platform::FileReadStream in(file);
  if (!in) {
    warn(platform::fill_text(KorvexText::tr("Open %1 error!"), {file}));
    return 0;
  }
  PatternFileReader reader;
  std::string line;
  try {
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!reader.take(line)) break;
    }
  } catch (const ConversionError& error) {
    warn(error.what());  // the entries completed so far are still delivered
  }
  const std::vector<Entry>& entries = reader.entries();
  if (!entries.empty()) {
    VMPatternData_T* copy = hand_out(entries);
    if (!copy) return 0;
    *patterns = copy;
  }
  count = static_cast<uint16_t>(entries.size());
  return 1;
}
