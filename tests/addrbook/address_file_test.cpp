/*
 * Checks how address records become file bytes and come back again, in comma-separated,
 * tab-separated and fixed-column form. Two writers are exercised: one takes records that hold
 * medium and type as table indexes, the other takes rows of plain cell text with the headers as
 * their first row. One reader serves both outputs, dropping the first line as a header and
 * returning text fields, so the round-trip tests tie the three together. The remaining tests pin
 * down the limits on what is read, the choice of format by file name, and the index and numbering
 * helpers that records are built from.
 */
#include "controls/address_book_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace fs = std::filesystem;
using namespace controls;

namespace {

// Medium 0 and type 0 are written as "Ethernet" and "WorkStation", and the number is padded, so
// Host(1) yields "Host_01" and "Device_01".
T_AddressBook Host(int n) {
  const std::string number = EntryNumberText(n);
  return {ProposedName(number),       0, "000000000000", "0.0.0.0", "00000000.000000000000", 0,
          ProposedDescription(number)};
}

// Ends without a comma after "Description", unlike the record lines below it, which close their
// last field with a separator too.
const std::string kCsvHeader = "Name,Medium,HW Address,IP Address,IPX Address,Type,Description\r\n";

}  // namespace

TEST(AddressBookFile, RecordsWriteTheDocumentedBytes) {
  // The second record covers the sparse case: type 10 has no text in the table, so its column
  // comes out empty while its separator is still written.
  const std::vector<T_AddressBook> records = {Host(1), {"B", 2, "", "", "", 10, ""}};
  EXPECT_EQ(RecordsFileText(records, AddressFileFormat::Csv),
            kCsvHeader + "Host_01,Ethernet,000000000000,0.0.0.0,00000000.000000000000,WorkStation,"
                         "Device_01,\r\nB,Token Rung,,,,,,\r\n");
  // An empty record list still produces the header line.
  EXPECT_EQ(RecordsFileText({}, AddressFileFormat::Txt),
            "Name\tMedium\tHW Address\tIP Address\tIPX Address\tType\tDescription\r\n");
  const std::string prn = RecordsFileText(records, AddressFileFormat::Prn);
  // Header plus two records make three lines, each of seven 30-character columns and a CR LF, 636
  // bytes in total. This has to be an assertion, because substr throws when its start lies beyond
  // the end.
  ASSERT_EQ(prn.size(), 3 * (210 + 2));
  EXPECT_EQ(prn.substr(0, 30), FormatString("Name"));
  EXPECT_EQ(prn.substr(180, 32), FormatString("Description") + "\r\n");
  // Line two starts at 212, so 242 is its Medium column; the third line starts at 424.
  EXPECT_EQ(prn.substr(212 + 30, 30), FormatString("Ethernet"));
  EXPECT_EQ(prn.substr(424, 30), FormatString("B"));
}

TEST(AddressBookFile, GridExportFollowsEveryCellWithTheSeparator) {
  const std::vector<AddressFields> rows = {AddressColumnHeaders(),
                                           {"Host_01", "", "AB", "", "", "Hub", ""}};
  // Differs from the record writer in two ways: the header row also ends with a separator, and an
  // empty cell is written as one blank instead of nothing.
  EXPECT_EQ(GridFileText(rows, AddressFileFormat::Txt),
            "Name\tMedium\tHW Address\tIP Address\tIPX Address\tType\tDescription\t\r\n"
            "Host_01\t \tAB\t \t \tHub\t \t\r\n");
  EXPECT_EQ(GridFileText(rows, AddressFileFormat::Prn).substr(210 + 2 + 30, 30),
            std::string(30, ' '));
}

TEST(AddressBookFile, EveryFormatReadsBackWhatItWrote) {
  std::vector<T_AddressBook> records;
  for (int n = 1; n <= 12; ++n) records.push_back(Host(n));
  // Inner blanks must survive the removal of column padding, and the 43-character description must
  // survive the fixed format, where it runs past the thirtieth character of the last column.
  records.push_back({"name with blanks", 9, "00A0C9123456", "192.168.10.200",
                     "0000ABCD.00A0C9123456", 6, "a description longer than thirty characters"});
  for (AddressFileFormat f :
       {AddressFileFormat::Csv, AddressFileFormat::Txt, AddressFileFormat::Prn}) {
    const std::vector<AddressFields> back = ReadAddressEntries(RecordsFileText(records, f), f);
    // Stops the test on a size mismatch, since the loop below indexes back by the positions of
    // records.
    ASSERT_EQ(back.size(), records.size()) << int(f);
    for (std::size_t i = 0; i < records.size(); ++i) EXPECT_EQ(back[i], FieldsOf(records[i]));

    // The header row is needed because the reader discards the first line; without it Host_01
    // would be lost. No field in these rows is empty, which matters because the grid writer turns
    // empty cells into blanks.
    std::vector<AddressFields> rows = {AddressColumnHeaders()};
    rows.insert(rows.end(), back.begin(), back.end());
    EXPECT_EQ(ReadAddressEntries(GridFileText(rows, f), f), back) << int(f);
  }
}

// A field longer than its column is cut to it, so every later field reads back from its own
// column; the last field has no column after it and stays whole.
TEST(AddressBookFile, FixedColumnsCutLongFieldsAndCountThem) {
  const std::string long_text(40, 'L');
  const std::string cut_text(30, 'L');
  const struct {
    const char* name;
    AddressFields fields;
    AddressFields back;
    // Number of fields the grid writer is expected to shorten. A 30-character field fits exactly
    // and does not count, nor does a long description.
    int cut;
  } cases[] = {
      {"long name",
       {long_text, "PPP", "00A0C9000001", "1.2.3.4", "x", "Hub", "d"},
       {cut_text, "PPP", "00A0C9000001", "1.2.3.4", "x", "Hub", "d"},
       1},
      {"long medium and type",
       {"n", long_text, "h", "i", "x", long_text, "d"},
       {"n", cut_text, "h", "i", "x", cut_text, "d"},
       2},
      {"exactly thirty",
       {cut_text, "m", "h", "i", "x", "t", "d"},
       {cut_text, "m", "h", "i", "x", "t", "d"},
       0},
      {"long description",
       {"n", "m", "h", "i", "x", "t", long_text},
       {"n", "m", "h", "i", "x", "t", long_text},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no count can have, so a writer that leaves the counter untouched is
    // noticed even where 0 is expected.
    int cut = -1;
    const std::vector<AddressFields> rows = {AddressColumnHeaders(), c.fields};
    EXPECT_EQ(ReadAddressEntries(GridFileText(rows, AddressFileFormat::Prn, &cut),
                                 AddressFileFormat::Prn),
              std::vector<AddressFields>{c.back});
    EXPECT_EQ(cut, c.cut);
    // Going through a record replaces medium and type by table indexes, and text that is not
    // listed is lost. Hence only name and description are compared here, and the count is merely
    // required to have been set, as it may differ from the grid's.
    const T_AddressBook record = RecordOf(c.fields);
    cut = -1;
    const std::vector<AddressFields> back = ReadAddressEntries(
        RecordsFileText({&record, 1}, AddressFileFormat::Prn, &cut), AddressFileFormat::Prn);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0][0], c.back[0]);
    EXPECT_EQ(back[0][6], c.back[6]);
    EXPECT_GE(cut, 0);
  }
  int cut = -1;
  GridFileText(std::vector<AddressFields>{{long_text}}, AddressFileFormat::Csv, &cut);
  EXPECT_EQ(cut, 0);  // separated fields are never cut
}

TEST(AddressBookFile, SeparatorsAndLineBreaksInsideFieldsBecomeBlanks) {
  // Only the separator of the format in use is replaced: Csv keeps the tab, Txt keeps the comma,
  // Prn keeps both. CR and LF are replaced one by one, so "line\r\nbreak" comes back with two
  // blanks in the middle.
  const T_AddressBook odd = {"a,b\tc", 0, "", "", "", 0, "line\r\nbreak,"};
  const struct {
    AddressFileFormat format;
    AddressFields expected;
  } cases[] = {
      {AddressFileFormat::Csv, {"a b\tc", "Ethernet", "", "", "", "WorkStation", "line  break "}},
      {AddressFileFormat::Txt, {"a,b c", "Ethernet", "", "", "", "WorkStation", "line  break,"}},
      {AddressFileFormat::Prn, {"a,b\tc", "Ethernet", "", "", "", "WorkStation", "line  break,"}},
  };
  for (const auto& c : cases) {
    const std::vector<AddressFields> back =
        ReadAddressEntries(RecordsFileText({&odd, 1}, c.format), c.format);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0], c.expected) << int(c.format);
  }
}

TEST(AddressBookFile, ReaderTakesAnyLines) {
  const AddressFields seven = {"n", "m", "h", "i", "x", "t", "d"};
  // The first line is dropped whatever it contains, even a bare "h". After that an empty name
  // drops the line, while a name of one blank keeps it. Missing fields are filled with empty text,
  // surplus ones are ignored, and a CR is removed only as part of the line end, so "n\r" stays
  // intact in the middle of a line.
  const struct {
    const char* name;
    // A std::string rather than a C string, so that the NUL case can pass its length of 6
    // explicitly; otherwise the text would end at the first NUL.
    std::string bytes;
    std::vector<AddressFields> expected;
  } cases[] = {
      {"header only", kCsvHeader, {}},
      {"nothing", "", {}},
      {"header without line end", "Name,Medium", {}},
      {"nameless line skipped", kCsvHeader + ",x,,,,,,\r\nn,m,h,i,x,t,d,\r\n", {seven}},
      {"LF only", "h\nn,m,h,i,x,t,d,\n", {seven}},
      {"last line without line end", "h\r\nn,m,h,i,x,t,d,", {seven}},
      {"no closing separator", "h\r\nn,m,h,i,x,t,d\r\n", {seven}},
      {"more fields", "h\r\nn,m,h,i,x,t,d,e,f,\r\n", {seven}},
      {"fewer fields", "h\r\nn,m\r\n", {{"n", "m", "", "", "", "", ""}}},
      {"blank name kept", "h\r\n ,m,\r\n", {{" ", "m", "", "", "", "", ""}}},
      {"CR inside a line", "h\r\nn\r,m,\r\n", {{"n\r", "m", "", "", "", "", ""}}},
      {"NUL bytes",
       std::string("h\n\0,\0\n", 6),
       {{std::string(1, '\0'), std::string(1, '\0'), "", "", "", "", ""}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReadAddressEntries(c.bytes, AddressFileFormat::Csv), c.expected) << c.name;
}

TEST(AddressBookFile, FixedColumnsOfShortAndLongLines) {
  // The line is 64 characters long, so the third column holds just four and the remaining four
  // columns lie beyond the end and become empty.
  const std::string line = FormatString("Host_01") + FormatString("Ethernet") + "0123";
  EXPECT_EQ(SplitFixedColumns(line),
            (AddressFields{"Host_01", "Ethernet", "0123", "", "", "", ""}));
  // FormatString would not shorten this name either, so the split goes purely by position:
  // characters 0 to 29 form the name, and the 31st N and the x fall into the second column.
  const std::string long_name(31, 'N');
  EXPECT_EQ(SplitFixedColumns(long_name + "x")[1], "Nx");
  EXPECT_EQ(SplitFixedColumns("")[0], "");
}

TEST(AddressBookFile, KeepsTheFirstHundredEntriesAndBoundedLines) {
  std::string bytes = kCsvHeader;
  for (int n = 1; n <= 150; ++n) bytes += "Host_" + std::to_string(n) + ",\r\n";
  const std::vector<AddressFields> entries = ReadAddressEntries(bytes, AddressFileFormat::Csv);
  ASSERT_EQ(entries.size(), 100u);
  EXPECT_EQ(entries.back()[0], "Host_100");

  // Nameless lines yield no entries but still use up the reader's allowance: it stops before
  // reaching "late" after 2000 of them, so the result is empty.
  std::string nameless = kCsvHeader;
  for (int n = 0; n < 2000; ++n) nameless += ",\r\n";
  nameless += "late,\r\n";
  EXPECT_TRUE(ReadAddressEntries(nameless, AddressFileFormat::Csv).empty());

  // The bound applies to the line, not to the single field: the first 4096 bytes are all A, so the
  // comma and "x" after the megabyte are gone and the second field is empty.
  const std::vector<AddressFields> huge =
      ReadAddressEntries("h\n" + std::string(1 << 20, 'A') + ",x,\n", AddressFileFormat::Csv);
  ASSERT_EQ(huge.size(), 1u);
  EXPECT_EQ(huge[0][0].size(), 4096u);
  EXPECT_EQ(huge[0][1], "");
}

TEST(AddressBookFile, FormatsAreChosenByTheExactExtension) {
  // Matching is case-sensitive and looks only at the last path component, so "dir.csv/book" has no
  // format. A name that is nothing but ".csv" does count, although std::filesystem's extension()
  // would report none for it.
  const struct {
    const char* name;
    std::optional<AddressFileFormat> format;
  } cases[] = {
      {"book.csv", AddressFileFormat::Csv}, {"dir/book.txt", AddressFileFormat::Txt},
      {"book.prn", AddressFileFormat::Prn}, {"File.CSV", std::nullopt},
      {"book.Txt", std::nullopt},           {"book", std::nullopt},
      {"dir.csv/book", std::nullopt},       {"dir/.csv", AddressFileFormat::Csv},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatOfFile(c.name), c.format) << c.name;
}

TEST(AddressBookFile, SaveNamesTakeTheFilterExtension) {
  // The extension is appended unless the name already ends in exactly that one. "book.CSV"
  // therefore gains ".csv", which makes the result a name that FormatOfFile recognises.
  EXPECT_EQ(WithFormatExtension("book", AddressFileFormat::Csv), "book.csv");
  EXPECT_EQ(WithFormatExtension("book.csv", AddressFileFormat::Csv), "book.csv");
  EXPECT_EQ(WithFormatExtension("book.CSV", AddressFileFormat::Csv), "book.CSV.csv");
  EXPECT_EQ(WithFormatExtension("list", AddressFileFormat::Txt), "list.txt");
  EXPECT_EQ(WithFormatExtension("a.csv", AddressFileFormat::Prn), "a.csv.prn");
  EXPECT_EQ(FormatOfFilterIndex(3), AddressFileFormat::Prn);
  EXPECT_EQ(FormatOfFilterIndex(0), std::nullopt);
}

TEST(AddressBookFile, ReadsFilesAndTellsMissingFromUnknown) {
  testsupport::TempFolder dir;
  EXPECT_EQ(ReadAddressBookFile(dir.path() / "none.csv").status, AddressFileStatus::Missing);
  // A folder is not read, and says so.
  fs::create_directory(dir.path() / "folder.csv");
  // The folder carries a known extension so that the format check passes and the refusal comes
  // from its being a folder.
  const AddressFileContents folder = ReadAddressBookFile(dir.path() / "folder.csv");
  EXPECT_EQ(folder.status, AddressFileStatus::Refused);
  ASSERT_TRUE(folder.damage);
  EXPECT_EQ(folder.damage->file, (dir.path() / "folder.csv").string());
  // The extension is looked at before the file.
  EXPECT_EQ(ReadAddressBookFile(dir.path() / "none.dat").status, AddressFileStatus::UnknownFormat);
  // The content holds a valid entry, so the empty result below shows that the unknown extension
  // kept it from being parsed.
  const fs::path caps = dir.write("File.CSV", kCsvHeader + "a,\r\n");
  const AddressFileContents unknown = ReadAddressBookFile(caps);
  EXPECT_EQ(unknown.status, AddressFileStatus::UnknownFormat);
  EXPECT_TRUE(unknown.entries.empty());
  const fs::path book = dir.write("book.txt", "h\r\nx\tPPP\t\r\n");
  const AddressFileContents read = ReadAddressBookFile(book);
  EXPECT_EQ(read.status, AddressFileStatus::Read);
  ASSERT_EQ(read.entries.size(), 1u);
  EXPECT_EQ(read.entries[0][1], "PPP");

  EXPECT_TRUE(WriteFileBytes(dir.path() / "out.csv", "abc"));
  EXPECT_EQ(testsupport::ReadFile(dir.path() / "out.csv"), "abc");
  // The parent folder "no" does not exist; writing reports failure instead of creating it.
  EXPECT_FALSE(WriteFileBytes(dir.path() / "no" / "out.csv", "abc"));
}

TEST(AddressBookRecords, TablesAndTexts) {
  // Lookup needs the table's exact spelling and case. Index 2 reads "Token Rung", so "Token Ring"
  // is unlisted, and an index past the last entry, 9, gives empty text.
  EXPECT_EQ(MediumIndexOf("fddi"), 1);
  EXPECT_EQ(MediumIndexOf("FDDI"), kUnlistedIndex);
  EXPECT_EQ(MediumIndexOf("Token Ring"), kUnlistedIndex);
  EXPECT_EQ(MediumIndexOf("PPP"), 9);
  EXPECT_EQ(MediumText(2), "Token Rung");
  EXPECT_EQ(MediumText(10), "");
  EXPECT_EQ(TypeIndexOf("Hub"), 6);
  EXPECT_EQ(TypeIndexOf("hub"), kUnlistedIndex);
  EXPECT_EQ(TypeText(7), "");
  // Pads to 30 characters, here 7 plus 23 blanks, but never shortens: 31 characters come back
  // unchanged, so cutting is left to the fixed-column writer.
  EXPECT_EQ(FormatString("Host_01"), "Host_01" + std::string(23, ' '));
  EXPECT_EQ(FormatString(std::string(31, 'x')), std::string(31, 'x'));
  const AddressFields fields = {"n", "FDDI", "h", "i", "x", "Router", "d"};
  const T_AddressBook record = RecordOf(fields);
  // Converting to a record and back loses unlisted text: "FDDI" is not the listed "fddi", so the
  // medium returns empty, while "Router" survives as index 4.
  EXPECT_EQ(record.Medium, kUnlistedIndex);
  EXPECT_EQ(record.Type, 4);
  EXPECT_EQ(FieldsOf(record), (AddressFields{"n", "", "h", "i", "x", "Router", "d"}));
}

TEST(AddressBookRecords, ProposedNumbersAndNames) {
  const struct {
    // The next number stops at 100, the same as the number of entries the reader keeps, and larger
    // values fall back to it. Empty text starts at "01". EntryNumberText itself has no such
    // ceiling, as 101 shows.
    std::string shown, next;
  } cases[] = {{"01", "02"},   {"09", "10"},   {"99", "100"},
               {"100", "100"}, {"250", "100"}, {"", "01"}};
  for (const auto& c : cases) EXPECT_EQ(NextEntryNumberText(c.shown), c.next) << c.shown;
  EXPECT_EQ(EntryNumberText(1), "01");
  EXPECT_EQ(EntryNumberText(10), "10");
  EXPECT_EQ(EntryNumberText(101), "101");
  EXPECT_EQ(ProposedName("07"), "Host_07");
  EXPECT_EQ(ProposedDescription("10"), "Device_10");
}
