/*
 * Turns the text of a station tally file into numbered list rows and applies the rules for putting
 * text into the two wizard grids. A load flushes the tallies, reads the file and hands its text to
 * a fill function, which parses it line by line and writes the accepted stations from row 1 down.
 * Clicks and drops both end in DropOnWizardCell, where the cell is checked before it is written.
 * Nothing is kept between calls: the grids and the frame passed in hold all the state.
 */
#include "portsetup/station_wizard.h"

#include "classify/pktinfo.h"
#include "controls/convert_error.h"
#include "core/settings/program_paths.h"
#include "core/station_tallies.h"
#include "core/station_tally_lines.h"
#include "portsetup/capture_patterns.h"
#include "portsetup/capture_setup_component.h"
#include "util/hex_digit.h"

namespace portsetup {
namespace {

// Row 0 is the caption row, so this is both the number of station rows and the index of the last
// one.
constexpr int kStationRows = StationListGrid::RowCount - 1;
constexpr size_t kMacPairs = 6;
constexpr size_t kIpPairs = 4;

// "AB CD " ...: exactly `pairs` hex pairs, each followed by one blank.
bool IsPairKey(std::string_view key, size_t pairs) {
  // Checked first, so the loop can read key[i + 1] and key[i + 2] without passing the end: 18
  // characters for a MAC key, 12 for an IP key.
  if (key.size() != pairs * 3) return false;
  for (size_t i = 0; i < key.size(); i += 3) {
    if (!hexdigit::IsDigit(key[i]) || !hexdigit::IsDigit(key[i + 1]) || key[i + 2] != ' ') {
      return false;
    }
  }
  return true;
}

void NumberStationRows(StationListGrid& list) {
  for (int row = 1; row <= kStationRows; ++row) list.SetCell(0, row, std::to_string(row));
}

// The first nine characters are the first three hex pairs with their blanks, "AB CD EF " of a MAC
// key. An answer of "0" is shown as "Unknown".
std::string VendorOf(const std::string& key) {
  std::string name;
  QueryManufCode(key.substr(0, 9), name);
  return name == "0" ? "Unknown" : name;
}

std::string DottedOf(std::string_view key) {
  std::string dotted;
  for (size_t i = 0; i < key.size(); i += 3) {
    if (!dotted.empty()) dotted += '.';
    dotted += std::to_string(hexdigit::UncheckedValue(key[i]) * 16 +
                             hexdigit::UncheckedValue(key[i + 1]));
  }
  return dotted;
}

template <typename Row>
void FillStations(StationListGrid& list, std::string_view fileText, size_t pairs, Row row) {
  NumberStationRows(list);
  // Moves on only for an accepted line, so skipped lines leave no gaps between the stations.
  int next = 1;
  for (const TallyLine& line : ParseTallyLines(fileText)) {
    if (next > kStationRows) break;
    if (!line.counted || !IsPairKey(line.key, pairs)) continue;
    row(next++, line);
  }
}

void LoadStations(StationListGrid& list, const char* fileName,
                  void (*fill)(StationListGrid&, std::string_view)) {
  // The tallies are counted in memory; the files hold every count only once flushed.
  FlushStationTallies();
  const std::string path =
      (settings::record_filter_dir(CaptureSetupWorkspaceFolder) / fileName).string();
  std::string bytes;
  // Any result but Read empties the text, so nothing from a failed read is shown; the fill still
  // runs and numbers the rows.
  if (ReadTallyFile(path, bytes) != TallyFileRead::Read) bytes.clear();
  fill(list, bytes);
}

}  // namespace

void FillMacStationList(StationListGrid& list, std::string_view fileText) {
  FillStations(list, fileText, kMacPairs, [&list](int row, const TallyLine& line) {
    list.SetCell(1, row, line.key);
    list.SetCell(2, row, VendorOf(line.key));
    list.SetCell(3, row, std::to_string(line.count));
  });
}

void FillIpStationList(StationListGrid& list, std::string_view fileText) {
  FillStations(list, fileText, kIpPairs, [&list](int row, const TallyLine& line) {
    list.SetCell(1, row, DottedOf(line.key));
    list.SetCell(2, row, std::to_string(line.count));
  });
}

void LoadMacStationList(StationListGrid& list) {
  LoadStations(list, "MAC.txt", FillMacStationList);
}
void LoadIpStationList(StationListGrid& list) { LoadStations(list, "IP.txt", FillIpStationList); }

StationListLoaders TallyFileStationLoaders() { return {LoadMacStationList, LoadIpStationList}; }

bool IsStationCell(int col, int row) { return (col == 1 || col == 3) && (row == 1 || row == 2); }

std::string* WizardCell(WizardGrid& grid, int col, int row) {
  if (row < 1 || row > 2) return nullptr;
  StationPair& pair = grid.Pairs[static_cast<size_t>(row - 1)];
  switch (col) {
    case 1: return &pair.Station1;
    case 2: return &pair.Direction;
    case 3: return &pair.Station2;
    default: return nullptr;
  }
}

// Only index 0 gives AdvStringGridWizard; any other value gives AdvStringGridWizardL3.
WizardGrid& ChosenWizardGrid(CaptureSetupFrame& frame) {
  return frame.cbWizard_Layer.ItemIndex() != 0 ? frame.AdvStringGridWizardL3
                                               : frame.AdvStringGridWizard;
}

void btnAnyClick(CaptureSetupFrame& frame, int col, int row) {
  DropOnWizardCell(ChosenWizardGrid(frame), col, row, "Any");
}

void DropOnWizardCell(WizardGrid& grid, int col, int row, const std::string& text) {
  // The station check is narrower than WizardCell, which would also hand out the Direction cell in
  // column 2.
  if (std::string* cell = IsStationCell(col, row) ? WizardCell(grid, col, row) : nullptr)
    *cell = text;
}

std::optional<std::string> StationListDragText(const StationListGrid& list, int col, int row) {
  // Row 0 holds the column's caption, not an address.
  if (col != 1 || row < 1) return std::nullopt;
  return list.Cell(1, row);
}

char BoundEditKey(char key) { return (key >= '0' && key <= '9') || key == '\b' ? key : 0; }

char Layer2WizardKey(char key, int col) {
  // Column 2 holds the direction, not an address, so its keys pass unfiltered. Elsewhere 'b' goes
  // in as 'B'.
  if (col == 2) return key;
  if (key >= 'a' && key <= 'f') return static_cast<char>(key - 'a' + 'A');
  return hexdigit::IsDigit(key) || key == '\b' ? key : 0;
}

char Layer3WizardKey(char key) { return (key >= '0' && key <= '9') || key == '.' ? key : 0; }

// A length of 9 becomes 6 in row 1 and 4 in row 3. When a length is no number the exception leaves
// at that row, with the rows above already clamped.
void ClampPatternLengths(PatternGrid& grid) {
  for (int row = 1; row <= static_cast<int>(grid.Rows.size()); ++row) {
    std::string& length = grid.Rows[static_cast<size_t>(row - 1)].Length;
    const auto width = static_cast<int64_t>(RowWidth(row));
    // A cleared cell waits for a number.
    if (!length.empty() && controls::decimal_int_or_throw(length) > width)
      length = std::to_string(width);
  }
}

}  // namespace portsetup
