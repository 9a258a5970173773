// The counter window's headless parts: cell texts, totals, row order, counterrow.cwr,
// counterset.cfg, the statistics file and the export name.

#include "counters/counter_export.h"
#include "counters/counter_row_file.h"
#include "counters/counter_row_table.h"
#include "counters/counter_rows.h"
#include "counters/statistics_file.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <numeric>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace counters;
namespace fs = std::filesystem;

namespace {

// An empty field between two separators is kept, but nothing follows a trailing separator: "a,,b"
// gives three parts, "a,b," gives two, and empty text gives none. A field count taken from this
// therefore needs a non-empty last field.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, sep);) parts.push_back(part);
  return parts;
}

using appcoretest::ReadFile;
using testsupport::TempFolder;

// The speed is set both as the text a cell shows and as the number the utilization needs. The
// counters are left alone, so each test fills in the ones it checks.
PortView LinkedPort(int speed) {
  PortView p;
  p.LinkText = "Link Up";
  p.DuplexText = "Full";
  p.SpeedText = std::to_string(speed);
  p.SpeedMbps = speed;
  return p;
}

}  // namespace

// Up to fifteen digits are grouped with commas. From 10^15 on the text has fifteen significant
// digits and an exponent, so UINT64_MAX, 18446744073709551615, rounds up to 1.84467440737096E+19.
TEST(CounterCells, CountFormat) {
  const struct {
    uint64_t value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {999'999'999'999'999ULL, "999,999,999,999,999"},
      {1'000'000'000'000'000ULL, "1.00000000000000E+15"},
      {UINT64_MAX, "1.84467440737096E+19"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCount(c.value), c.text) << c.value;
}

// The sum has to be formed in something wider than 64 bits. UINT64_MAX + 1 would wrap to 0 in
// uint64_t, and twice UINT64_MAX would come out near 1.84E+19 instead of 3.69E+19.
TEST(CounterCells, SumOfTwoPortsNeverWraps) {
  const struct {
    uint64_t a, b;
    const char* text;
  } cases[] = {
      {1234, 5678, "6,912"},
      {999'999'999'999'999ULL, 1, "1.00000000000000E+15"},
      // A port at 10^15 counts in the total.
      {1'000'000'000'000'000ULL, 5'000'000'000'000ULL, "1.00500000000000E+15"},
      {UINT64_MAX, UINT64_MAX, "3.68934881474191E+19"},
      {UINT64_MAX, 1, "1.84467440737096E+19"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatCountSum(c.a, c.b), c.text) << c.a << "+" << c.b;
}

// Entries 1 to 13 hold link texts and per-second values, which have no total, so they read "N/A".
// The sum 10^15 + 7 also shows rounding at the fifteenth digit: 1.000000000000007 becomes
// 1.00000000000001.
TEST(CounterCells, TotalColumnAddsTheRecords) {
  PortView a = LinkedPort(100), b = LinkedPort(100);
  a.counters.totals.Counter[Rx] = 1'000'000'000'000'000ULL;
  b.counters.totals.Counter[Rx] = 7;
  a.counters.totals.Counter[RxByte] = 1234;
  b.counters.totals.Counter[RxByte] = 5678;
  EXPECT_EQ(TotalCellText(14, a, b), "1.00000000000001E+15");
  EXPECT_EQ(TotalCellText(15, a, b), "6,912");
  EXPECT_EQ(TotalCellText(0, a, b), "Total: 2 ports");
  for (int e = 1; e < 14; ++e) EXPECT_EQ(TotalCellText(e, a, b), "N/A") << e;
  // The empty row yields one blank, not an empty string.
  EXPECT_EQ(TotalCellText(59, a, b), " ");
}

// The expected values fit (bytes * 8 + packets * 160) / (speed * 10^6) as a percentage, where 160
// bits are the preamble and gap around each Ethernet frame. For the first case, 76,190,208 +
// 23,809,440 = 99,999,648 bits, or 99.9996 percent of 100 Mbit/s, shown as 100.00. A speed of 0
// must give 0 and not a division by zero. Bytes without frames would give 0.008 by the formula and
// print as 0.01, so zero packets is a case of its own.
TEST(CounterCells, UtilizationEdgeCases) {
  const struct {
    const char* name;
    uint64_t bytes, packets;
    int speed;
    const char* text;
  } cases[] = {
      {"64-byte frames at line rate, 100 Mbit/s", 9'523'776, 148'809, 100, "100.00"},
      {"64-byte frames, 10 Mbit/s", 952'320, 14'880, 10, "99.99"},
      {"over line rate is not capped", 12'500'000, 148'810, 100, "123.81"},
      {"link down", 9'523'776, 148'809, 0, "0.00"},
      {"no frames", 0, 0, 100, "0.00"},
      {"bytes without frames", 1000, 0, 100, "0.00"},
      // Only the low 32 bits of each rate count.
      {"rates past 32 bits", (1ULL << 32) + 952'320, (1ULL << 32) + 14'880, 10, "99.99"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatUtilization(Utilization(c.bytes, c.packets, c.speed)), c.text) << c.name;
  EXPECT_EQ(FormatUtilization(1234.5), "1,234.50");
}

// A default PortView must already be printable: link texts are empty, counts are "0", and only the
// two utilization entries, 6 and 9, carry decimals.
TEST(CounterCells, BeforeAnyReport) {
  const PortView none;  // no link refresh yet either
  for (int port = 0; port < 2; ++port) {
    EXPECT_EQ(PortCellText(0, port, none), port == 0 ? "Port A" : "Port B");
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(PortCellText(e, port, none), "");
    for (int e = 4; e <= 58; ++e)
      EXPECT_EQ(PortCellText(e, port, none), e == 6 || e == 9 ? "0.00" : "0") << e;
    EXPECT_EQ(PortCellText(59, port, none), " ");
  }
  for (int e = 14; e <= 58; ++e) EXPECT_EQ(TotalCellText(e, none, none), "0") << e;
}

// Every record field holds its own index plus a base, 1000 for totals and 2000 for rates, so a
// cell's text tells which field it was read from. "2,039" in entry 7 means rates field 39, and
// "1,002" in entry 15 means totals field 2. The order of entries differs from the order of fields,
// so a mix-up in the mapping shows at once. Entries 6 and 9 are left out because they are
// calculated.
TEST(CounterCells, EveryRowShowsItsOwnRecordField) {
  PortView p = LinkedPort(100);
  for (int f = 0; f < CounterFieldCount; ++f) {
    p.counters.totals.Counter[f] = 1000 + static_cast<uint64_t>(f);
    p.counters.rates.Counter[f] = 2000 + static_cast<uint64_t>(f);
  }
  EXPECT_EQ(PortCellText(1, 0, p), "Link Up");
  EXPECT_EQ(PortCellText(2, 0, p), "Full");
  EXPECT_EQ(PortCellText(3, 0, p), "100");
  const struct {
    int entry;
    const char* text;
  } cases[] = {
      {4, "2,000"},  {5, "2,002"},  {7, "2,039"},  {8, "2,040"},  {10, "2,034"}, {13, "2,037"},
      {14, "1,000"}, {15, "1,002"}, {16, "1,039"}, {17, "1,040"}, {22, "1,001"}, {31, "1,016"},
      {38, "1,038"}, {39, "1,025"}, {43, "1,008"}, {44, "1,009"}, {52, "1,043"}, {58, "1,020"},
  };
  for (const auto& c : cases) EXPECT_EQ(PortCellText(c.entry, 1, p), c.text) << c.entry;
}

// The test is on the cell's text, so both zero spellings count, while an empty cell, such as a
// link text before the first refresh, does not.
TEST(CounterCells, ZeroCells) {
  EXPECT_TRUE(IsZeroCell("0"));
  EXPECT_TRUE(IsZeroCell("0.00"));
  EXPECT_FALSE(IsZeroCell("1"));
  EXPECT_FALSE(IsZeroCell("Link Up"));
  EXPECT_FALSE(IsZeroCell(""));
}

namespace {

// A failing ASSERT leaves only this helper, so the calling test carries on with its next step.
void ExpectInverse(const CounterRowTable& t) {
  for (int r = 0; r < kRowCount; ++r) ASSERT_EQ(t.GridRow(t.EntryAtGridRow(r)), r);
}

}  // namespace

TEST(CounterRowOrder, MovesKeepTheMapsInverse) {
  CounterRowTable t;
  ExpectInverse(t);
  // RowMoved takes grid rows, not entries. Here they agree because the table is still in its
  // default order.
  t.RowMoved(5, 20);  // entry 5 down: 6..20 move up by one
  EXPECT_EQ(t.GridRow(5), 20);
  EXPECT_EQ(t.GridRow(6), 5);
  EXPECT_EQ(t.GridRow(21), 21);
  // Moving a row up pushes the rows it passes down by one, so entry 1 goes from row 1 to row 2.
  t.RowMoved(59, 1);  // the empty row to the top of the counters
  EXPECT_EQ(t.EntryAtGridRow(1), 59);
  EXPECT_EQ(t.GridRow(1), 2);
  ExpectInverse(t);
  // The fixed seed makes a failure repeatable. Both ends are drawn from 1 to 59, which keeps the
  // title row 0 out of the moves and includes moves from a row to itself.
  std::mt19937 random(7);
  for (int i = 0; i < 500; ++i) {
    t.RowMoved(1 + static_cast<int>(random() % 59), 1 + static_cast<int>(random() % 59));
    ExpectInverse(t);
    ASSERT_EQ(t.GridRow(0), 0);
  }
}

// Lines claim rows first, then unclaimed entries fill the free rows in ascending order. With
// entries 4 and 5 both asking for row 10, entry 4 gets it; entries 1, 2, 3, 5, 6 then take rows 1
// to 5, which puts entry 5 at row 4. Entries 0 and 59 can't be placed by a line.
TEST(CounterRowOrder, PlannedPlaces) {
  std::array<int, kRowCount> identity;
  for (int i = 0; i < kRowCount; ++i) identity[static_cast<size_t>(i)] = i;
  const struct {
    const char* name;
    std::vector<RowLine> lines;
    std::vector<std::pair<int, int>> expect;  // (row, entry)
  } cases[] = {
      {"no lines", {}, {{0, 0}, {1, 1}, {59, 59}}},
      {"entry 0 at row 5 is ignored", {{0, 5, 1}, {5, 5, 1}}, {{0, 0}, {5, 5}}},
      {"another entry at row 0 is ignored", {{7, 0, 1}}, {{0, 0}, {7, 7}}},
      {"first claim of a position wins", {{4, 10, 1}, {5, 10, 1}}, {{10, 4}, {4, 5}, {5, 6}}},
      {"first claim of an entry wins", {{4, 10, 1}, {4, 11, 1}}, {{10, 4}, {11, 11}}},
      {"out of range ignored", {{59, 3, 1}, {-1, 3, 1}, {3, 60, 1}}, {{3, 3}}},
      {"free positions in entry order, empty row last",
       {{58, 1, 1}, {57, 2, 1}},
       {{1, 58}, {2, 57}, {3, 1}, {58, 56}, {59, 59}}},
  };
  for (const auto& c : cases) {
    const auto planned = PlannedEntryAtRow(c.lines);
    for (const auto& [row, entry] : c.expect)
      EXPECT_EQ(planned[static_cast<size_t>(row)], entry) << c.name << " row " << row;
    // The case lists name only a few rows, so the whole plan is also checked to be a permutation:
    // no entry lost and none placed twice.
    std::vector<int> sorted(planned.begin(), planned.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_TRUE(std::equal(sorted.begin(), sorted.end(), identity.begin())) << c.name;
  }
}

TEST(CounterRowOrder, MovesReachThePlan) {
  std::mt19937 random(11);
  for (int round = 0; round < 50; ++round) {
    CounterRowTable t;
    // Starting from a shuffled table shows that the moves depend on the current order and not on
    // the default one.
    for (int i = 0; i < 30; ++i)
      t.RowMoved(1 + static_cast<int>(random() % 59), 1 + static_cast<int>(random() % 59));
    std::vector<RowLine> lines;
    std::vector<int> rows(58);
    std::iota(rows.begin(), rows.end(), 1);
    std::shuffle(rows.begin(), rows.end(), random);
    for (int e = 1; e < 59; ++e) lines.push_back({e, rows[static_cast<size_t>(e - 1)], 1});
    const auto plan = PlannedEntryAtRow(lines);
    // The list of moves is computed once, before the first is applied. Each pair must therefore
    // already allow for the shifts caused by the moves before it, and they have to be applied in
    // the given order.
    for (const auto& [from, to] : MovesTo(t, plan)) t.RowMoved(from, to);
    for (int r = 0; r < kRowCount; ++r)
      ASSERT_EQ(t.EntryAtGridRow(r), plan[static_cast<size_t>(r)]);
  }
}

// The comparison is byte for byte, line ends and comments included, so the writer and the factory
// file have to change together.
TEST(CounterRowFile, WritesTheFactoryFileForTheDefaultOrder) {
  const CounterRowTable t;
  const std::string factory =
      ReadFile(fs::path(KORVEX_SOURCE_DIR) /
               "app/programdir/WorkSpace/default/Config/CounterSet/counterrow.cwr");
  EXPECT_EQ(RowFileText(t), factory);
}

TEST(CounterRowFile, WrittenFileReadsBack) {
  CounterRowTable t;
  t.RowMoved(3, 40);
  t.RowMoved(59, 2);
  // Height 0 is written as shown = 0. The two moves cancel out for entry 20, which goes up to row
  // 19 and back down to 20, so 20 is both its entry and its row here.
  t.SetHeight(20, 0);
  const RowFileContent back = ParseRowFile(RowFileText(t));
  ASSERT_FALSE(back.error);
  ASSERT_EQ(back.lines.size(), 59u);
  for (const RowLine& l : back.lines) {
    EXPECT_EQ(l.grid_row, t.GridRow(l.entry));
    EXPECT_EQ(l.shown, l.entry == 20 ? 0 : 1);
  }
}

// A line counts only if its first character is "(". The third field is taken as it is, so 5 and -1
// are kept. A bad field sets the error and ends the reading, but the lines before it stay in the
// result.
TEST(CounterRowFile, ReadingRules) {
  // The blanks fill the first piece to exactly 64 characters, so the next piece begins with "("
  // and is read as a line of its own.
  const std::string long_line = "(4,5,1)" + std::string(57, ' ') + "(6,7,0)";  // 64 + 7
  const struct {
    const char* name;
    std::string text;
    std::vector<std::array<int, 3>> lines;
    bool error;
  } cases[] = {
      {"CR LF and LF", "(1,2,1)\r\n(3,4,0)\n", {{1, 2, 1}, {3, 4, 0}}, false},
      {"comments and other lines skipped", "! comment\n\n x(1,1,1)\n(2,3,5)\n", {{2, 3, 5}}, false},
      {"end line stops", "(1,2,1)\n#END#\n(3,4,0)\n", {{1, 2, 1}}, false},
      {"only comments and end", "!a\n#END#\n", {}, false},
      {"long line read in pieces", long_line, {{4, 5, 1}, {6, 7, 0}}, false},
      {"third field runs to the line end", "(1,2,1\n", {{1, 2, 1}}, false},
      {"leading blanks and sign", "( 1,+2,-1)\n", {{1, 2, -1}}, false},
      {"bad field stops, earlier lines kept", "(1,2,1)\n(3,x,1)\n(4,4,1)\n", {{1, 2, 1}}, true},
      {"missing fields", "(1)\n", {}, true},
      {"empty field", "(,1,1)\n", {}, true},
      {"number past 32 bits", "(1,99999999999,1)\n", {}, true},
      {"empty", "", {}, false},
  };
  for (const auto& c : cases) {
    const RowFileContent got = ParseRowFile(c.text);
    // This has to be an ASSERT, because the loop below indexes got.lines by the expected count.
    ASSERT_EQ(got.lines.size(), c.lines.size()) << c.name;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(got.lines[i].entry, c.lines[i][0]) << c.name;
      EXPECT_EQ(got.lines[i].grid_row, c.lines[i][1]) << c.name;
      EXPECT_EQ(got.lines[i].shown, c.lines[i][2]) << c.name;
    }
    EXPECT_EQ(got.error.has_value(), c.error) << c.name;
  }
}

// Empty lines are items too, and a last line without a line end still counts. The end line must
// match exactly: with a blank in front it is just another item.
TEST(CounterSetFile, ItemsBeforeTheEndLine) {
  const struct {
    std::string text;
    std::vector<std::string> items;
  } cases[] = {
      {"A\r\n\r\nB\r\n#END#\r\nC\r\n", {"A", "", "B"}},
      {"#END#\r\n", {}},
      {"A\nB", {"A", "B"}},
      {"A\n #END#\nB\n", {"A", " #END#", "B"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CounterSetItems(c.text), c.items) << c.text;
}

// A line is the record number, 59 cells and the time stamp, 61 fields in all, so cell e stands in
// field e + 1.
TEST(StatisticsFile, HeaderNamesEveryFieldOfADataLine) {
  std::array<std::string, 59> cells;
  for (size_t e = 0; e < cells.size(); ++e) cells[e] = "v" + std::to_string(e);
  // The thousands commas must be dropped on writing; otherwise this one cell would split into
  // three fields and shift all those after it. The decimal point in cell 6 stays.
  cells[14] = "1,234,567";
  cells[6] = "99.99";
  const std::string line = StatisticsLine(1, cells, "2026/01/02 03:04:05");
  const auto header = Split(StatisticsHeader(), ',');
  const auto fields = Split(line, ',');
  ASSERT_EQ(header.size(), 61u);
  ASSERT_EQ(fields.size(), 61u);
  // Each field stands under the name of its own row.
  const struct {
    size_t field;
    const char* name;
    const char* value;
  } cases[] = {
      {0, "(Items)", "001"},
      {1, "(Post #)", "v0"},
      {4, "(Speed)", "v3"},
      {7, "(Rx Utilization)", "99.99"},
      {15, "(Rx Packets)", "1234567"},
      {18, "(Tx Bytes)", "v17"},
      {19, "(Filter 1)", "v18"},
      {23, "(Capture)", "v22"},
      {32, "(SerNum Error)", "v31"},
      {38, "(DIChksum Error)", "v37"},
      {39, "(BERT Error)", "v38"},
      {40, "(Undersize)", "v39"},
      {44, "(Short)", "v43"},
      {59, "(ICMP Request)", "v58"},
      {60, "(Time Stamp)", "2026/01/02 03:04:05;2026/01/02 03:04:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(header[c.field], c.name) << c.field;
    EXPECT_EQ(fields[c.field], c.value) << c.field;
  }
  EXPECT_EQ(StatisticsHeader().find("(TxQueue)"), std::string::npos);
  EXPECT_EQ(StatisticsHeader().find("(OAM)"), std::string::npos);
}

// The number is padded with zeros to three digits, and empty cells don't disturb it.
TEST(StatisticsFile, RecordNumberFormat) {
  std::array<std::string, 59> cells;
  EXPECT_TRUE(StatisticsLine(0, cells, "t").starts_with("000,"));
  EXPECT_TRUE(StatisticsLine(255, cells, "t").starts_with("255,"));
}

// The header goes only into a file that is new, even when later calls ask for it again. Every line
// written ends in CR LF.
TEST(StatisticsFile, AppendsAsTheRewriteWould) {
  testsupport::TempFolder dir;
  const fs::path file = dir.path() / "Statistics.txt";
  ASSERT_EQ(AppendStatistics(file, {"001,a", "001,b"}, true), AppendResult::Appended);
  EXPECT_EQ(ReadFile(file), StatisticsHeader() + "\r\n001,a\r\n001,b\r\n");
  ASSERT_EQ(AppendStatistics(file, {"002,a"}, true), AppendResult::Appended);
  EXPECT_EQ(ReadFile(file), StatisticsHeader() + "\r\n001,a\r\n001,b\r\n002,a\r\n");

  const fs::path plain = dir.path() / "no-header.txt";
  ASSERT_EQ(AppendStatistics(plain, {"001,a"}, false), AppendResult::Appended);
  EXPECT_EQ(ReadFile(plain), "001,a\r\n");

  // Existing text without a line end is closed with CR LF first, so that the new record doesn't
  // run on from it. No header is added after the old content.
  const fs::path open_end = dir.path() / "open-end.txt";
  appcoretest::WriteFile(open_end, "old line");
  ASSERT_EQ(AppendStatistics(open_end, {"001,a"}, true), AppendResult::Appended);
  EXPECT_EQ(ReadFile(open_end), "old line\r\n001,a\r\n");
}

// Opening a FIFO for writing normally blocks until a reader appears. No reader ever comes here, so
// an append that waited would hang the test instead of failing it.
TEST(StatisticsFile, FailsWithoutWaiting) {
  testsupport::TempFolder dir;
  const fs::path fifo = dir.path() / "pipe.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const fs::path cases[] = {"", dir.path(), dir.path() / "missing" / "s.txt", fifo};
  for (const fs::path& file : cases)
    EXPECT_EQ(AppendStatistics(file, {"001,a"}, true), AppendResult::Failed) << file;
}

// The result must fit an int. 35791 minutes are 2,147,460,000 ms, just under INT_MAX; 35792 would
// be 2,147,520,000 and falls back to 216,000,000, which is 3600 minutes. LLONG_MAX shows that the
// limit must hold even where the multiplication itself would overflow. Zero and negative minutes
// give 0.
TEST(StatisticsFile, Interval) {
  const struct {
    long long minutes;
    int ms;
  } cases[] = {
      {1, 60000},
      {0, 0},
      {-5, 0},
      {360, 21'600'000},
      {3600, 216'000'000},
      {35791, 2'147'460'000},
      {35792, 216'000'000},
      {LLONG_MAX, 216'000'000},
  };
  for (const auto& c : cases) EXPECT_EQ(StatisticsIntervalMs(c.minutes), c.ms) << c.minutes;
}

// ".xlsx" is added unless the file name already contains it anywhere, in lower case. So
// "a.xlsx.txt" stays as it is, "report.XLSX" gets a second ending, and a match in a folder name
// doesn't count.
TEST(CounterExport, FileNameRule) {
  const struct {
    const char* chosen;
    const char* final;
  } cases[] = {
      {"/d/report", "/d/report.xlsx"},         {"/d/report.XLSX", "/d/report.XLSX.xlsx"},
      {"/d/report.xls", "/d/report.xls.xlsx"}, {"/d/a.xlsx.txt", "/d/a.xlsx.txt"},
      {"/d/report.xlsx", "/d/report.xlsx"},    {"/d/my.xlsx.d/report", "/d/my.xlsx.d/report.xlsx"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExportFileName(c.chosen).string(), c.final) << c.chosen;
}
