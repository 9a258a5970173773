// The workbook reader: libzip opens the package from memory, QXmlStreamReader reads the parts
// the first sheet needs (the package and workbook relationships, the workbook, the shared
// strings and the sheet). Nothing is taken on trust: sizes, indexes and references are checked.
#include "controls/xlsx_import.h"

#include "controls/bounded_file.h"
#include "controls/widget_text.h"
#include "platform/ui_text.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <zip.h>

#include <memory>

namespace controls {

namespace {

using Reason = std::optional<std::string>;

// Read-only view of the zip package. It owns the archive handle and the error state, hence no
// copying; Read needs open() to be true.
class Package {
 public:
  explicit Package(std::string_view bytes) {
    zip_error_init(&error_);
    // The 0 tells libzip not to free the buffer. It reads from the caller's bytes without copying
    // them, so they must outlive this object.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error_);
    if (!source) return;
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error_);
    // An opened archive owns its source; after a failed open the source is still ours to free.
    if (!archive_) zip_source_free(source);
  }
  ~Package() {
    // Discard closes the archive without trying to write anything back, which suits a buffer that
    // is only read.
    if (archive_) zip_discard(archive_);
    zip_error_fini(&error_);
  }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  bool open() const { return archive_ != nullptr; }

  // The part's bytes, at most `limit` of them uncompressed.
  Reason Read(const std::string& name, size_t limit, QByteArray& out) const {
    // With flags 0 the name has to match exactly, case and folder included.
    const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
    if (index < 0)
      return platform::fill_text(KorvexText::tr("the workbook has no part %1"), {name});
    zip_stat_t stat;
    zip_stat_init(&stat);
    const auto too_large = [&] {
      return platform::fill_text(KorvexText::tr("its part %1 is larger than %2 bytes"),
                                 {name, std::to_string(limit)});
    };
    // Refuses by the declared size before anything is unpacked. The size only counts when libzip
    // marks it valid; otherwise the loop below does the limiting.
    if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
      return too_large();
    }
    // The deleter closes the entry on each of the returns below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(
        zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
    if (!file) return platform::fill_text(KorvexText::tr("its part %1 cannot be read"), {name});
    out.clear();
    char buffer[65536];
    for (;;) {
      const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
      if (got < 0) return platform::fill_text(KorvexText::tr("its part %1 is damaged"), {name});
      if (got == 0) break;
      // The size in the directory may lie: the bytes themselves are counted too.
      if (static_cast<size_t>(out.size()) + static_cast<size_t>(got) > limit) return too_large();
      out.append(buffer, static_cast<qsizetype>(got));
    }
    return std::nullopt;
  }

 private:
  zip_error_t error_;
  zip_t* archive_ = nullptr;
};

// Walks one XML part, refusing a DTD (and with it every entity of its own) and any error.
class PartReader {
 public:
  PartReader(const QByteArray& bytes, std::string name) : xml_(bytes), name_(std::move(name)) {}

  // The next start or end element; false at the end of the part or when it was refused.
  bool Next() {
    // False alone does not tell the end of the part from a refusal, so callers ask Finish() or
    // Failure() after their loop.
    while (!xml_.atEnd()) {
      const QXmlStreamReader::TokenType token = xml_.readNext();
      if (token == QXmlStreamReader::DTD) {
        reason_ = platform::fill_text(
            KorvexText::tr("its part %1 holds a document type declaration"), {name_});
        return false;
      }
      if (token == QXmlStreamReader::StartElement || token == QXmlStreamReader::EndElement)
        return true;
    }
    if (xml_.hasError() && !reason_) {
      reason_ = platform::fill_text(KorvexText::tr("its part %1 is no well-formed XML (%2)"),
                                    {name_, ToText(xml_.errorString())});
    }
    return false;
  }
  bool Start(const char* local) const {
    // name() is the local name without its prefix, so "row" and "x:row" both match "row".
    return xml_.isStartElement() && xml_.name() == QLatin1String(local);
  }
  bool End(const char* local) const {
    return xml_.isEndElement() && xml_.name() == QLatin1String(local);
  }
  QString Attribute(const char* local) const {
    return xml_.attributes().value(QLatin1String(local)).toString();
  }
  // The relationship id of a workbook's sheet: the "id" attribute of a namespace.
  QString NamespacedId() const {
    // The prefix is the file's own choice, so the namespace decides. In a sheet element with
    // sheetId="1" and r:id="rId3" the result is "rId3"; an unprefixed "id" has no namespace and is
    // passed over.
    for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
      if (attribute.name() == QLatin1String("id") && !attribute.namespaceUri().isEmpty()) {
        return attribute.value().toString();
      }
    }
    return {};
  }
  // The text of the current element (at its start), up to its end.
  Reason ElementText(QString& text) {
    // A child element inside the text is raised as an XML error. On success the reader stands on
    // the element's own end tag, so the caller's next Next() goes on behind it.
    text = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml_.hasError()) return Failure();
    return std::nullopt;
  }
  // Collects the text of a string item (shared string <si> or inline <is>) up to `end`:
  // its <t> texts in order, phonetic runs left out.
  Reason StringItem(const char* end, QString& text) {
    text.clear();
    // Depth of open rPh elements; t texts count only at depth 0. Rich text split into runs "Tok"
    // and "yo" comes out as "Tokyo", without the reading given beside it.
    int phonetic = 0;
    while (Next()) {
      if (Start("rPh")) ++phonetic;
      if (End("rPh")) --phonetic;
      if (Start("t") && phonetic == 0) {
        QString part;
        if (Reason reason = ElementText(part)) return reason;
        text += part;
      }
      if (End(end)) return std::nullopt;
    }
    return Failure();
  }
  // Why the part ended where an element was still open.
  Reason Failure() {
    // The first reason found is kept: a refused DTD before an XML error, and "ends too early" only
    // when neither is there. Unlike Finish(), this always returns a reason.
    if (!reason_ && xml_.hasError()) {
      reason_ = platform::fill_text(KorvexText::tr("its part %1 is no well-formed XML (%2)"),
                                    {name_, ToText(xml_.errorString())});
    }
    if (!reason_)
      reason_ = platform::fill_text(KorvexText::tr("its part %1 ends too early"), {name_});
    return reason_;
  }
  // The refusal, if any, once the caller has read what it needs.
  Reason Finish() {
    if (reason_) return reason_;
    if (xml_.hasError()) return Failure();
    return std::nullopt;
  }
  const std::string& name() const { return name_; }

 private:
  QXmlStreamReader xml_;
  std::string name_;
  Reason reason_;
};

// One link from a part to another. Type is matched by its ending, and target still has to go
// through PartName before it names a part.
struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

Reason ReadRelationships(const Package& package, const std::string& name, size_t limit,
                         std::vector<Relationship>& out) {
  QByteArray bytes;
  if (Reason reason = package.Read(name, limit, bytes)) return reason;
  PartReader part(bytes, name);
  while (part.Next()) {
    if (part.Start("Relationship")) {
      out.push_back({ToText(part.Attribute("Id")), ToText(part.Attribute("Type")),
                     ToText(part.Attribute("Target"))});
    }
  }
  return part.Finish();
}

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first because a longer `end` would make the subtraction wrap round.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A relationship's target as a part name: relative to the folder of `base`, or from the root.
std::string PartName(const std::string& base, const std::string& target) {
  // From base "xl/workbook.xml", the target "worksheets/sheet1.xml" gives
  // "xl/worksheets/sheet1.xml" and "/xl/a.xml" gives "xl/a.xml". Zip names have no leading slash,
  // so none is produced.
  std::vector<std::string> parts;
  std::string path = target;
  if (!path.empty() && path[0] == '/') {
    path.erase(0, 1);
  } else {
    const size_t slash = base.rfind('/');
    if (slash != std::string::npos) path = base.substr(0, slash + 1) + path;
  }
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string piece = path.substr(start, end - start);
    if (piece == "..") {
      // A ".." above the root is dropped: the result cannot climb out of the package.
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = end + 1;
  }
  std::string name;
  for (const std::string& piece : parts) name += (name.empty() ? "" : "/") + piece;
  return name;
}

// Compares only the end of the type, since the URI in front of it differs between variants of the
// format. The first match wins; the pointer goes into `list` and holds only while that is
// unchanged.
const Relationship* FindRelationship(const std::vector<Relationship>& list,
                                     std::string_view type_end) {
  for (const Relationship& r : list) {
    if (EndsWith(r.type, type_end)) return &r;
  }
  return nullptr;
}

// "B12" -> column 1, row 12; false for anything else.
bool ParseCellReference(const QString& ref, int64_t& col, int64_t& row) {
  // The letters are a base-26 number with digits 1 to 26: "AB12" gives A = 1, then 1 * 26 + 2 =
  // 28, less one is column 27, row 12. On false, col and row may hold a partial result.
  col = 0;
  row = 0;
  qsizetype i = 0;
  for (; i < ref.size() && ref[i] >= QLatin1Char('A') && ref[i] <= QLatin1Char('Z'); ++i) {
    // Stops before the value can overflow, however many letters follow; the row test below does
    // the same for digits.
    if (col > 1'000'000) return false;
    col = col * 26 + (ref[i].unicode() - 'A' + 1);
  }
  // Only letters, or no letters at all, is no reference.
  if (i == 0 || i == ref.size()) return false;
  for (; i < ref.size(); ++i) {
    if (ref[i] < QLatin1Char('0') || ref[i] > QLatin1Char('9') || row > 100'000'000) return false;
    row = row * 10 + (ref[i].unicode() - '0');
  }
  col -= 1;
  return row >= 1;
}

bool ParseRowNumber(const QString& text, int64_t& row) {
  bool ok = false;
  row = text.toLongLong(&ok);
  return ok && row >= 1;
}

// A string's place in the list is the index the cells refer to, so each si element takes a slot,
// even an empty one.
Reason ReadSharedStrings(const Package& package, const std::string& name,
                         const WorkbookImportLimits& limits, std::vector<QString>& strings) {
  QByteArray bytes;
  if (Reason reason = package.Read(name, limits.max_part_bytes, bytes)) return reason;
  PartReader part(bytes, name);
  while (part.Next()) {
    if (!part.Start("si")) continue;
    QString text;
    if (Reason reason = part.StringItem("si", text)) return reason;
    strings.push_back(std::move(text));
  }
  return part.Finish();
}

class SheetReader {
 public:
  SheetReader(const WorkbookImportLimits& limits, const std::vector<QString>& strings,
              WorkbookTexts& texts)
      : limits_(limits), strings_(strings), texts_(texts) {}

  Reason Read(PartReader& part) {
    while (part.Next()) {
      if (part.Start("row")) {
        const QString r = part.Attribute("r");
        // Row numbers are optional in the sheet: a row without one follows the row before it.
        if (r.isEmpty()) {
          ++row_;
        } else if (!ParseRowNumber(r, row_)) {
          return platform::fill_text(KorvexText::tr("its sheet has a bad row number \"%1\""),
                                     {ToText(r)});
        }
        // Makes a first cell without a reference land in column 0 after its increment.
        col_ = -1;
      } else if (part.Start("c")) {
        if (Reason reason = ReadCell(part)) return reason;
      }
    }
    return part.Finish();
  }

  int64_t rows_beyond() const { return rows_beyond_; }

 private:
  Reason ReadCell(PartReader& part) {
    const QString ref = part.Attribute("r");
    if (ref.isEmpty()) {
      ++col_;
    } else {
      int64_t row = 0;
      // A reference sets the column and the row, and overrides the number of the enclosing row;
      // cells without a reference go on from there.
      if (!ParseCellReference(ref, col_, row)) {
        return platform::fill_text(KorvexText::tr("its sheet has a bad cell reference \"%1\""),
                                   {ToText(ref)});
      }
      row_ = row;
    }
    const QString type = part.Attribute("t");
    QString value;
    QString inline_text;
    // Values are only collected here, because their meaning depends on the type and position
    // judged after the cell's end. ElementText and StringItem stop on their own end tags, so the
    // loop does not lose its place.
    while (part.Next() && !part.End("c")) {
      if (part.Start("v")) {
        if (Reason reason = part.ElementText(value)) return reason;
      } else if (part.Start("is")) {
        if (Reason reason = part.StringItem("is", inline_text)) return reason;
      }
    }
    if (!part.End("c")) return part.Failure();
    // Comes before any check of the value, so a bad value in an ignored column does not refuse the
    // file. Row 0 is a cell met before any row.
    if (col_ >= limits_.columns || row_ < 1) return std::nullopt;
    // With 130 rows taken, values in rows 131 and 135 count as two, however many cells each row
    // fills. Cells right of the taken columns were dropped above and do not count.
    if (row_ > limits_.rows) {
      // Rows come in order: a row is counted at its first cell with a value.
      if (row_ != last_row_beyond_ && (!value.isEmpty() || !inline_text.isEmpty())) {
        last_row_beyond_ = row_;
        ++rows_beyond_;
      }
      return std::nullopt;
    }

    QString text;
    if (type == QLatin1String("s")) {
      bool ok = false;
      const qulonglong index = value.toULongLong(&ok);
      // A missing, negative or non-numeric index fails the conversion and refuses the file like
      // one past the end.
      if (!ok || index >= strings_.size()) {
        return platform::fill_text(
            KorvexText::tr("its sheet refers to a shared string %1 that is not there"),
            {ToText(value)});
      }
      text = strings_[static_cast<size_t>(index)];
    } else if (type == QLatin1String("inlineStr")) {
      text = inline_text;
    } else if (type == QLatin1String("b")) {
      text = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    } else if (type.isEmpty() || type == QLatin1String("n")) {
      // A cell without a value, such as one that is only styled, passes through here as "" and
      // stays empty.
      const std::optional<std::string> plain =
          PlainDecimalText(ToText(value), limits_.max_cell_chars);
      if (!plain) return TooLong();
      text = ToQString(*plain);
    } else {
      text = value;  // "str" formula results, "e" errors, "d" dates as written
    }
    // Counted in QString's UTF-16 units, so the UTF-8 text stored may take more bytes than the
    // limit's number.
    if (static_cast<size_t>(text.size()) > limits_.max_cell_chars) return TooLong();
    // Both indexes are within `texts` thanks to the range checks above. A position given twice
    // keeps its last text.
    texts_[static_cast<size_t>(row_ - 1)][static_cast<size_t>(col_)] = ToText(text);
    return std::nullopt;
  }

  std::string TooLong() const {
    return platform::fill_text(KorvexText::tr("a cell of its sheet holds more than %1 characters"),
                               {std::to_string(limits_.max_cell_chars)});
  }

  const WorkbookImportLimits& limits_;
  const std::vector<QString>& strings_;
  WorkbookTexts& texts_;
  int64_t row_ = 0;
  int64_t col_ = -1;
  int64_t rows_beyond_ = 0;
  // Last row counted in rows_beyond_; 0 is no row, so the first one beyond always counts.
  int64_t last_row_beyond_ = 0;
};

}  // namespace

// Works on the digits as text, without a floating-point value, so no digit is rounded. "-1.5E+3"
// gives digits "15" with the point after 1; the exponent moves it to 4, and two zeros are
// appended: "-1500".
std::optional<std::string> PlainDecimalText(std::string_view number, size_t max_chars) {
  size_t i = 0;
  const bool negative = i < number.size() && number[i] == '-';
  if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
  std::string digits;
  int64_t point = 0;  // where the decimal point stands in `digits`
  const auto is_digit = [&](size_t at) {
    return at < number.size() && number[at] >= '0' && number[at] <= '9';
  };
  for (; is_digit(i); ++i) digits += number[i];
  point = static_cast<int64_t>(digits.size());
  if (i < number.size() && number[i] == '.') {
    for (++i; is_digit(i); ++i) digits += number[i];
  }
  // Text that is no number goes back unchanged and without the length check, which ReadCell makes
  // on its own.
  if (digits.empty()) return std::string(number);
  if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
    ++i;
    const bool exp_negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    if (!is_digit(i)) return std::string(number);
    int64_t exponent = 0;
    for (; is_digit(i); ++i)
      exponent = std::min<int64_t>(exponent * 10 + (number[i] - '0'), 1'000'000'000);
    point += exp_negative ? -exponent : exponent;
  }
  if (i != number.size()) return std::string(number);

  const size_t first = digits.find_first_not_of('0');
  // All zeros give a bare "0", whatever the sign or exponent: "-0.00" is "0" too.
  if (first == std::string::npos) return std::string("0");
  // Leading zeros go and the point moves with them: "0.05" has digits "005" and point 1, which
  // become "5" and point -1. Trailing zeros go without moving it, so "1.50" ends as "1.5".
  digits.erase(0, first);
  point -= static_cast<int64_t>(first);
  digits.erase(digits.find_last_not_of('0') + 1);
  const auto count = static_cast<int64_t>(digits.size());
  // Length of the plain form, sign included. For "0.05" the point is -1 and the count 1, so 2 + 1
  // + 1 = 4 characters.
  const int64_t length = (negative ? 1 : 0) + (point <= 0       ? 2 - point + count
                                               : point >= count ? point
                                                                : count + 1);
  // Tested before the text is built, so "1E+999999999" is turned down without filling memory with
  // zeros.
  if (length > static_cast<int64_t>(max_chars)) return std::nullopt;
  std::string plain = negative ? "-" : "";
  // Three places for the point: before the digits (zeros go between), behind them (zeros are
  // appended), or within them, as "125" with point 2 gives "12.5".
  if (point <= 0) {
    plain += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= count) {
    plain += digits + std::string(static_cast<size_t>(point - count), '0');
  } else {
    plain += digits.substr(0, static_cast<size_t>(point)) + "." +
             digits.substr(static_cast<size_t>(point));
  }
  return plain;
}

// Follows the links part by part: package relationships, workbook, its first sheet's id, workbook
// relationships, shared strings, sheet. The strings come before the sheet because its cells hold
// only indexes into them.
std::optional<std::string> ReadWorkbookBytes(std::string_view bytes,
                                             const WorkbookImportLimits& limits,
                                             WorkbookTexts& texts, int64_t* rows_beyond) {
  const Package package(bytes);
  if (!package.open()) return KorvexText::tr("it is no workbook (not a readable zip package)");

  std::vector<Relationship> package_rels;
  if (Reason reason =
          ReadRelationships(package, "_rels/.rels", limits.max_part_bytes, package_rels)) {
    return reason;
  }
  const Relationship* document = FindRelationship(package_rels, "/officeDocument");
  if (!document) return KorvexText::tr("it is no workbook (no main document)");
  // The package relationships are relative to the root, hence the empty base.
  const std::string workbook_name = PartName("", document->target);

  QByteArray workbook_bytes;
  if (Reason reason = package.Read(workbook_name, limits.max_part_bytes, workbook_bytes))
    return reason;
  QString sheet_id;
  {
    PartReader part(workbook_bytes, workbook_name);
    // First means first in the workbook's own list, not by part name. Reading stops there, so the
    // rest of this part is not checked.
    while (part.Next()) {
      if (part.Start("sheet")) {
        sheet_id = part.NamespacedId();
        break;
      }
    }
    if (Reason reason = part.Finish()) return reason;
  }
  if (sheet_id.isEmpty()) return KorvexText::tr("the workbook has no sheet");

  const size_t slash = workbook_name.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : workbook_name.substr(0, slash + 1);
  // Relationships of a part lie in a _rels folder beside it: "xl/workbook.xml" has
  // "xl/_rels/workbook.xml.rels".
  const std::string rels_name = folder + "_rels/" +
                                workbook_name.substr(slash == std::string::npos ? 0 : slash + 1) +
                                ".rels";
  std::vector<Relationship> workbook_rels;
  if (Reason reason = ReadRelationships(package, rels_name, limits.max_part_bytes, workbook_rels)) {
    return reason;
  }
  const Relationship* sheet = nullptr;
  for (const Relationship& r : workbook_rels) {
    if (r.id == ToText(sheet_id)) sheet = &r;
  }
  if (!sheet) return KorvexText::tr("the workbook's first sheet is not in it");

  std::vector<QString> strings;
  // A workbook without shared strings is fine; the list stays empty, and any cell that refers to
  // one is then refused.
  if (const Relationship* shared = FindRelationship(workbook_rels, "/sharedStrings")) {
    if (Reason reason =
            ReadSharedStrings(package, PartName(workbook_name, shared->target), limits, strings)) {
      return reason;
    }
  }

  const std::string sheet_name = PartName(workbook_name, sheet->target);
  QByteArray sheet_bytes;
  if (Reason reason = package.Read(sheet_name, limits.max_part_bytes, sheet_bytes)) return reason;
  // Every cell starts as "", so cells absent from the sheet need no handling. Negative limits
  // count as 0 here, and SheetReader then stores nothing.
  WorkbookTexts read(static_cast<size_t>(std::max(limits.rows, 0)),
                     std::vector<std::string>(static_cast<size_t>(std::max(limits.columns, 0))));
  PartReader part(sheet_bytes, sheet_name);
  SheetReader reader(limits, strings, read);
  if (Reason reason = reader.Read(part)) return reason;
  // The caller's texts and count are touched only now, so a refusal leaves both as they were.
  texts = std::move(read);
  if (rows_beyond) *rows_beyond = reader.rows_beyond();
  return std::nullopt;
}

std::optional<std::string> ReadWorkbookFile(const std::filesystem::path& file,
                                            const WorkbookImportLimits& limits,
                                            WorkbookTexts& texts, int64_t* rows_beyond) {
  // Must stay alive through the call below, since the package reads straight from this buffer.
  std::string bytes;
  if (auto reason = ReadBoundedFile(file, limits.max_file_bytes, bytes)) return reason;
  return ReadWorkbookBytes(bytes, limits, texts, rows_beyond);
}

}  // namespace controls
