#pragma once
// The station wizard of a capture setup frame without widgets: the station list read from the
// workspace's tally files, and the rules of typing, "Any" and dropping into the wizard grids.

#include "portsetup/capture_setup_controls.h"
#include "portsetup/capture_setup_frame.h"

#include <optional>
#include <string>
#include <string_view>

namespace portsetup {

// Rows 1 to 2000 numbered 1 to 2000 in column 0, then one row a well-formed line of the
// file's text, in file order, at most 2000. A line that is not a station of the file's form
// (no "=" and count, a key that is not 6 (MAC) or 4 (IP) hex pairs each followed by a blank)
// is left out. MAC rows: address, vendor ("Unknown" when the classifier knows none), count;
// IP rows: dotted address, count.
void FillMacStationList(StationListGrid& list, std::string_view fileText);
void FillIpStationList(StationListGrid& list, std::string_view fileText);

// The same from MAC.txt / IP.txt of CaptureSetupWorkspaceFolder's record folder, read after the
// tallies are flushed. A missing or refused file leaves only the row numbers.
void LoadMacStationList(StationListGrid& list);
void LoadIpStationList(StationListGrid& list);
StationListLoaders TallyFileStationLoaders();

// A "Station 1" or "Station 2" cell of rows 1 and 2: the cells that take "Any" and drops.
bool IsStationCell(int col, int row);
// Column 1..3 of row 1..2, or nullptr.
std::string* WizardCell(WizardGrid& grid, int col, int row);
// The wizard grid of the chosen layer.
WizardGrid& ChosenWizardGrid(CaptureSetupFrame& frame);
// "Any" into the chosen grid's current cell when it is a station cell.
void btnAnyClick(CaptureSetupFrame& frame, int col, int row);
// A drop's text goes into a station cell unchanged; elsewhere nothing happens.
void DropOnWizardCell(WizardGrid& grid, int col, int row, const std::string& text);
// What a drag from the station list carries: its current row's address, only when the current
// cell is in column 1 of a station row (not the header).
std::optional<std::string> StationListDragText(const StationListGrid& list, int col, int row);

// Key filters: the key as it goes in, or 0 when it is dropped ('\b' is backspace).
char BoundEditKey(char key);
char Layer2WizardKey(char key, int col);
char Layer3WizardKey(char key);

// A row's "Length" above its byte width (6 in rows 1-2, 4 in rows 3-6) becomes that width;
// an empty cell stays; EConvertError when a length is no decimal number.
void ClampPatternLengths(PatternGrid& grid);

}  // namespace portsetup
