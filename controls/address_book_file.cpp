/*
 * Converts between address book files and rows of seven fields. ReadAddressBookFile leads the
 * reading: the extension picks the format, the path is tested, the bytes are loaded up to a cap,
 * CheckAddressBookText judges them, and ReadAddressEntries splits them unless they were refused.
 * Checker and reader each walk the lines on their own but rely on the same limits and column
 * rules, so a change to one usually needs the same change in the other. For writing, the whole
 * text is built in memory, line by line through AppendLine, and WriteFileBytes stores finished
 * bytes.
 */
#include "controls/address_book_file.h"

#include "platform/file_open.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <istream>

namespace controls {
namespace {

constexpr std::size_t kMaxLines = 1000;      // the header line included
constexpr std::size_t kMaxLineChars = 4096;  // characters beyond are ignored
// Field k of a .prn line starts at 30 * k, so the seventh starts at 180.
constexpr std::size_t kColumnWidth = 30;
constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Prn has no separator but would get a comma here, so callers rule it out first, as SeparatorFor
// does.
char SeparatorOf(AddressFileFormat format) { return format == AddressFileFormat::Txt ? '\t' : ','; }

// Calls take(line) for each line without its line feed, cut to kMaxLineChars and then without
// a CR that ends it; a last line without a line feed counts too. Stops early when take returns
// false.
template <typename Take>
void ForEachLine(std::string_view bytes, Take take) {
  while (!bytes.empty()) {
    const std::size_t feed = bytes.find('\n');
    // On a last line without a line feed, feed is npos, the largest size_t, so min picks
    // kMaxLineChars and substr stops at the end of the bytes.
    std::string_view line = bytes.substr(0, std::min(feed, kMaxLineChars));
    // The rest starts behind the line feed, not behind the cut, so the tail of an overlong line is
    // not taken for a line of its own.
    bytes = feed == std::string_view::npos ? std::string_view() : bytes.substr(feed + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!take(line)) return;
  }
}

// The stream's bytes, at most kMaxFileBytes (far more than the 1000 lines of 4096 characters
// the reader keeps), so a huge file cannot take all memory.
std::string ReadAll(std::istream& in) {
  std::string bytes;
  std::array<char, 64 * 1024> buffer;
  // The cap is a multiple of the 64 KiB buffer, so testing it before each block cannot overshoot
  // it.
  while (in && bytes.size() < kMaxFileBytes) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last, short read puts the stream in a failed state, yet gcount still tells how many
    // bytes arrived; they are kept before the loop ends.
    bytes.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
  }
  return bytes;
}

std::string_view TrimRightBlanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// Appends a field as written: the separator and line breaks inside it become blanks, so the
// file always reads back into the same fields.
void AppendField(std::string& out, std::string_view text, std::optional<char> separator) {
  // The search starts at the old end of out, which leaves the separators already written alone.
  const std::size_t from = out.size();
  out += text;
  // find_first_of takes this as a C string, hence the closing NUL. Without a separator the CR
  // merely stands in the list twice.
  const char breaks[] = {'\r', '\n', separator.value_or('\r'), '\0'};
  for (std::size_t at = out.find_first_of(breaks, from); at != std::string::npos;
       at = out.find_first_of(breaks, at + 1)) {
    // One byte replaces one byte, so the length stays: with a comma as separator, "Lab,2" becomes
    // "Lab 2".
    out[at] = ' ';
  }
}

std::optional<char> SeparatorFor(AddressFileFormat format) {
  if (format == AddressFileFormat::Prn) return std::nullopt;
  return SeparatorOf(format);
}

// One line of seven cells in the format; `blank_empty` writes an empty cell as one blank. A
// fixed-column field with a field after it is cut to its column, so that field stays in its
// own (the last one, read to the line's end, is written whole); `cut` counts the fields cut.
void AppendLine(std::string& out, const AddressFields& cells, AddressFileFormat format,
                bool blank_empty, int& cut) {
  const std::optional<char> separator = SeparatorFor(format);
  for (std::size_t k = 0; k < cells.size(); ++k) {
    std::string_view text = cells[k];
    if (!separator) {
      // A field of exactly 30 characters is not cut. It then touches the next one without a blank,
      // which does no harm because .prn lines are read by position.
      if (k + 1 < cells.size() && text.size() > kColumnWidth) {
        text = text.substr(0, kColumnWidth);
        ++cut;
      }
      std::string cell;
      AppendField(cell, text, separator);
      out += FormatString(cell);
      continue;
    }
    if (text.empty() && blank_empty) text = " ";
    AppendField(out, text, separator);
    // The last cell gets a separator too, so a full line holds seven, the number
    // CheckAddressBookText expects.
    out += *separator;
  }
  out += "\r\n";
}

}  // namespace

std::string FileExtension(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // Unlike path::extension, this treats a name such as ".csv", whose only dot comes first, as all
  // extension.
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

std::optional<AddressFileFormat> FormatOfFile(const std::filesystem::path& file) {
  const std::string ext = FileExtension(file);
  for (AddressFileFormat f :
       {AddressFileFormat::Csv, AddressFileFormat::Txt, AddressFileFormat::Prn})
    if (ext == ExtensionOf(f)) return f;
  return std::nullopt;
}

std::optional<AddressFileFormat> FormatOfFilterIndex(int index) {
  // The cast below relies on the enum values being 1 to 3; a new format must widen this range as
  // well.
  if (index < 1 || index > 3) return std::nullopt;
  return static_cast<AddressFileFormat>(index);
}

std::string_view ExtensionOf(AddressFileFormat format) {
  switch (format) {
    case AddressFileFormat::Csv: return ".csv";
    case AddressFileFormat::Txt: return ".txt";
    case AddressFileFormat::Prn: return ".prn";
  }
  return {};
}

std::filesystem::path WithFormatExtension(const std::filesystem::path& file,
                                          AddressFileFormat format) {
  std::string name = file.string();
  const std::string_view ext = ExtensionOf(format);
  // Another extension is kept, not replaced: "book.txt" written as Csv becomes "book.txt.csv", and
  // "BOOK.CSV" becomes "BOOK.CSV.csv".
  if (!name.ends_with(ext)) name += ext;
  return name;
}

AddressFields SplitFields(std::string_view line, char separator) {
  AddressFields fields;
  std::size_t count = 0;
  std::size_t start = 0;
  for (std::size_t at = line.find(separator); at != std::string_view::npos && count < fields.size();
       at = line.find(separator, start)) {
    fields[count++] = line.substr(start, at - start);
    start = at + 1;
  }
  // "a,b" leaves "b" for this line to pick up. In "a,b," the loop has taken both fields and start
  // has reached the end, so nothing is added.
  if (count < fields.size() && start < line.size()) fields[count] = line.substr(start);
  return fields;
}

AddressFields SplitFixedColumns(std::string_view line) {
  AddressFields fields;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const std::size_t begin = k * kColumnWidth;
    // A line of 45 characters fills the first column with 30 and the second with 15; the third
    // would begin at 60, so it and the rest stay empty.
    if (begin >= line.size()) break;
    const bool last = k + 1 == fields.size();
    fields[k] = TrimRightBlanks(line.substr(begin, last ? std::string_view::npos : kColumnWidth));
  }
  return fields;
}

std::vector<AddressFields> ReadAddressEntries(std::string_view bytes, AddressFileFormat format) {
  std::vector<AddressFields> entries;
  entries.reserve(static_cast<std::size_t>(kMaxAddressEntries));
  std::size_t lines = 0;
  ForEachLine(bytes, [&](std::string_view line) {
    if (lines++ == 0) return true;  // the header
    AddressFields fields = format == AddressFileFormat::Prn
                               ? SplitFixedColumns(line)
                               : SplitFields(line, SeparatorOf(format));
    // A line without a name uses up one of the lines allowed but none of the entries.
    if (!fields[0].empty()) entries.push_back(std::move(fields));
    // Tested after the line was handled, so the 100th entry and the 1000th line are still taken.
    // The header counts as a line, which leaves 999 for entries.
    return entries.size() < static_cast<std::size_t>(kMaxAddressEntries) && lines < kMaxLines;
  });
  return entries;
}

namespace {

// Stored untranslated and passed through tr at each use, so it follows the language in force at
// that moment.
constexpr const char* kBookKept = KORVEX_TEXT_NOOP("KorvexText", "The book was left as it was.");

// The column of the line's character at `at`, by the separators before it or the fixed columns.
std::size_t ColumnAt(std::string_view line, std::size_t at, AddressFileFormat format) {
  // In "a,b,c" the "b" at 2 has one separator before it, which makes it column 1. `at` must not
  // lie beyond the end of the line.
  const std::size_t column =
      format == AddressFileFormat::Prn
          ? at / kColumnWidth
          : static_cast<std::size_t>(std::count(
                line.begin(), line.begin() + static_cast<std::ptrdiff_t>(at), SeparatorOf(format)));
  // Text behind the seventh separator, or from character 210 on in .prn, is counted to the last
  // column, so the result is a valid index into the headers.
  return std::min(column, AddressColumnHeaders().size() - 1);
}

std::string LinePlace(std::size_t line) {
  return platform::fill_text(KorvexText::tr("line %1"), {std::to_string(line)});
}

// A byte no book line holds: a control byte but the tab, the CR and the line feed, or DEL.
bool IsBinaryByte(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and pass as below 0x20, and
  // accented text would count as binary.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

}  // namespace

// Walks the lines once, as far as the reader would. A binary byte refuses the file on the spot. An
// overlong or cut-off line is only noted, and the walk goes on, because a later binary byte still
// refuses everything. Whether the entry lines hold a separator at all is known only after the
// loop.
AddressBookCheck CheckAddressBookText(std::string_view bytes, AddressFileFormat format) {
  AddressBookCheck check;
  platform::FileDamage damage;
  if (bytes.empty()) {
    damage.first_line = KorvexText::tr("The file is empty: it holds no header line.");
    damage.action = KorvexText::tr(kBookKept);
    return {true, damage};
  }
  std::size_t number = 0;
  bool separated = false, entry_lines = false;
  std::string_view rest = bytes;
  while (!rest.empty() && number < kMaxLines) {
    const std::size_t feed = rest.find('\n');
    std::string_view line = rest.substr(0, feed);
    rest = feed == std::string_view::npos ? std::string_view() : rest.substr(feed + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // This comes before the header is skipped, so a binary byte in the first line refuses the file
    // too. It also covers the part of a long line that the reader cuts off.
    const auto binary = std::find_if(line.begin(), line.end(), IsBinaryByte);
    if (binary != line.end()) {
      const auto at = static_cast<std::size_t>(binary - line.begin());
      const std::size_t column = ColumnAt(line, at, format);
      damage.first_line = KorvexText::tr("The file holds bytes that are not text.");
      damage.place = LinePlace(number);
      damage.key = KorvexText::tr(AddressColumnHeaders()[column].c_str());
      damage.value = format == AddressFileFormat::Prn
                         ? SplitFixedColumns(line)[column]
                         : std::string(SplitFields(line, SeparatorOf(format))[column]);
      if (damage.value.find('\0') == std::string::npos) damage.value = line.substr(at, 64);
      damage.has_value = true;
      damage.action = KorvexText::tr(kBookKept);
      return {true, damage};
    }
    // The checks below do not suit the header: RecordsFileText writes it with six separators,
    // where an entry line has seven.
    if (number == 1) continue;  // the header
    entry_lines = entry_lines || !line.empty();
    separated = separated || format == AddressFileFormat::Prn ||
                line.find(SeparatorOf(format)) != std::string_view::npos;
    // Only the first damage is reported; check.damage, once set, blocks this test and the next
    // one.
    if (!check.damage && line.size() > kMaxLineChars) {
      damage.first_line =
          platform::fill_text(KorvexText::tr("The line is longer than %1 characters."),
                              {std::to_string(kMaxLineChars)});
      damage.place = LinePlace(number);
      // kMaxLineChars is the index of the first character lost, so the key names the column in
      // which the cut falls.
      damage.key =
          KorvexText::tr(AddressColumnHeaders()[ColumnAt(line, kMaxLineChars, format)].c_str());
      damage.value = line;
      damage.has_value = true;
      damage.action =
          KorvexText::tr("The entries were read; this line was cut. The file was left as it was.");
      check.damage = damage;
    }
    // The writers end every line, and every field of a separated one: a last line without its
    // end and short of its fields was cut off.
    const std::size_t fields = AddressColumnHeaders().size();
    // Short means fewer than seven separators or, in .prn, fewer than 180 characters, so that the
    // seventh column was not reached.
    const bool short_line = format == AddressFileFormat::Prn
                                ? line.size() < (fields - 1) * kColumnWidth
                                : static_cast<std::size_t>(std::count(
                                      line.begin(), line.end(), SeparatorOf(format))) < fields;
    // A missing line feed alone is no damage: "a,b" at the end of a .csv file is reported, a last
    // line with all seven separators is not.
    if (!check.damage && feed == std::string_view::npos && !line.empty() && short_line) {
      damage.first_line =
          KorvexText::tr("The file ends inside an entry line: it may be cut short.");
      damage.place = LinePlace(number);
      damage.action = KorvexText::tr(
          "The entries were read; the last one may be incomplete. The file was left as it was.");
      check.damage = damage;
    }
  }
  // One separator in one entry line is enough to pass. A file with nothing but a header passes as
  // well and gives an empty book. A refusal here takes the place of a damage noted in the loop.
  if (entry_lines && !separated) {
    platform::FileDamage foreign;
    foreign.first_line =
        KorvexText::tr("It is not an address book: no entry line holds a field separator.");
    foreign.action = KorvexText::tr(kBookKept);
    return {true, foreign};
  }
  return check;
}

AddressFileContents ReadAddressBookFile(const std::filesystem::path& file) {
  AddressFileContents contents;
  const std::optional<AddressFileFormat> format = FormatOfFile(file);
  if (!format) {
    contents.status = AddressFileStatus::UnknownFormat;
    return contents;
  }
  // Asked before the file is opened, since opening a pipe for reading can block until something
  // writes to it.
  if (std::optional<std::string> reason = platform::not_a_regular_file(file)) {
    platform::FileDamage damage;
    damage.file = file.string();
    damage.first_line = std::move(*reason);
    damage.action = KorvexText::tr(kBookKept);
    contents.status = AddressFileStatus::Refused;
    contents.damage = std::move(damage);
    return contents;
  }
  platform::FileReadStream in(file.string());
  // The status is still Missing here, its initial value.
  if (!in) return contents;
  const std::string bytes = ReadAll(in);
  AddressBookCheck check = CheckAddressBookText(bytes, *format);
  contents.damage = std::move(check.damage);
  // The checker sees only bytes, so the file's name is added here.
  if (contents.damage) contents.damage->file = file.string();
  if (check.refuse) {
    contents.status = AddressFileStatus::Refused;
    return contents;
  }
  contents.entries = ReadAddressEntries(bytes, *format);
  contents.status = AddressFileStatus::Read;
  return contents;
}

std::string GridFileText(std::span<const AddressFields> rows, AddressFileFormat format,
                         int* cut_fields) {
  std::string out;
  // A starting size only; longer rows make the string grow.
  out.reserve(rows.size() * 128);
  int cut = 0;
  for (const AddressFields& row : rows) AppendLine(out, row, format, true, cut);
  if (cut_fields) *cut_fields = cut;
  return out;
}

std::string RecordsFileText(std::span<const T_AddressBook> records, AddressFileFormat format,
                            int* cut_fields) {
  std::string out;
  int cut = 0;
  const AddressFields& headers = AddressColumnHeaders();
  // Separated headers are joined by hand because AppendLine would put a separator behind the last
  // name. Prn has none, so AppendLine can write its header.
  if (const std::optional<char> separator = SeparatorFor(format)) {
    for (std::size_t i = 0; i < headers.size(); ++i) {
      if (i > 0) out += *separator;
      out += headers[i];
    }
    out += "\r\n";
  } else {
    AppendLine(out, headers, format, false, cut);
  }
  // `cut` runs on from the header, so cut_fields receives the total for the whole file.
  for (const T_AddressBook& record : records) AppendLine(out, FieldsOf(record), format, false, cut);
  if (cut_fields) *cut_fields = cut;
  return out;
}

bool WriteFileBytes(const std::filesystem::path& file, std::string_view bytes) {
  return platform::write_whole_file(file.string(), bytes);
}

}  // namespace controls
