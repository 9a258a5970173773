#pragma once
// The transmit matrix of one port without its window: the grid's cells (rows 0..129, columns
// 0..11, texts and the cells' own check boxes), the transmit mode, count and TxBERT, the Select
// All boxes and every editing rule. The matrix window is a view over it: it shows what the model
// holds and calls the model when the user acts; tests drive the model alone.
//
// Rows 1..128 are the frame slots, row 0 the headers, row 129 the hidden spare row. The matrix
// rows are the rows above the first empty Pattern cell; N is their count.

#include "device/KorvexAPI.h"
#include "platform/damage_report.h"
#include "platform/message_box.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct EncFrame_T;

namespace txgen {

enum MatrixColumn : int {
  kColNo = 0,
  kColSelect = 1,
  kColPreamble = 2,
  kColLength = 3,
  kColPattern = 4,
  kColGap = 5,
  kColAppendCrc = 6,
  kColCrcError = 7,
  kColAlignError = 8,
  kColDribbleError = 9,
  kColIpChecksumError = 10,
  kColIpHeaderOffset = 11,
};
inline constexpr int kMatrixCols = 12;
inline constexpr int kMatrixFrameRows = 128;
inline constexpr int kMatrixSpareRow = 129;
inline constexpr int kMatrixGridRows = 130;

// The Select All boxes, one a flag column, in the window's order.
enum class FlagBox { Select, AppendCrc, CrcError, AlignError, DribbleError, IpChecksumError };
inline constexpr int kFlagBoxes = 6;
inline constexpr std::array<int, kFlagBoxes> kFlagColumns = {
    kColSelect, kColAppendCrc, kColCrcError, kColAlignError, kColDribbleError, kColIpChecksumError};
int FlagColumn(FlagBox box);
std::optional<FlagBox> FlagBoxOfColumn(int col);
bool IsFlagColumn(int col);

// The 60-byte frame of a new row as its 180-character Pattern text.
extern const char* const kDefaultPattern;

// The header of a column in the program's language.
std::string MatrixColumnHeader(int col);

// A modal box with one OK button.
using MatrixMessage = platform::BoxMessage;

enum class TxMode { Continuous, SetCounter };

struct MatrixCell {
  std::string text;
  bool has_box = false;
  bool checked = false;
};

// "Changed since last applied", per port (index port - 1), shared by both ports' windows.
int MatrixModified(int port);
void SetMatrixModified(int port, int value);

// Groups of two non-blank characters and a blank; the empty text passes; hex is not tested.
bool IsPatternText(std::string_view text);

// The cell correction of a committed edit, for the columns that have one (2, 3, 5). `pattern`
// is the row's Pattern text; a length correction fits it to the corrected length.
struct CellCorrection {
  std::string text;                    // the cell's corrected text
  std::optional<std::string> pattern;  // the row's fitted pattern (column 3 only)
};
// Throws controls::EConvertError when the text is no integer (the edit then stays as typed).
CellCorrection CorrectCellText(int col, const std::string& text, const std::string& pattern);

// The range the grid holds a column to (preamble, length, gap) and what an empty cell becomes.
struct CellLimits {
  int64_t lowest;
  int64_t highest;
  const char* replacement;
};
std::optional<CellLimits> LimitsOfColumn(int col);
// Whether the text is one the cell correction leaves as it is: a row typed in the grid always
// is, one read from a file or pasted may not be.
bool WithinCellLimits(int col, const std::string& text);

// A cell of a matrix row that the grid would not have let through.
struct CellBreach {
  int row = 0;
  int col = 0;
  std::string text;
};

// The editor a cell gets when its edit begins.
enum class MatrixEditorKind {
  PatternButton,  // edit-button editor that swallows every key; its button opens the packet editor
  GridDefault,    // the grid's own editor (Pattern cell below the matrix rows)
  Text,           // plain text editor
};

// What a click on a cell does to the window besides the model.
struct CellClickEffect {
  bool row_chosen = false;           // selection shown, row selected, the four pop-up items on
  std::optional<MatrixMessage> box;  // the "not an IP packet" note
};

// The matrix file without its patterns: the mode line, then the head of each frame line (row,
// flags and numbers), each of which the Pattern cell of its row completes.
struct MatrixFileLines {
  std::string heads;
  size_t mode_end = 0;                        // the mode line, its CR LF included
  std::vector<std::pair<size_t, int>> lines;  // each frame line: end of its head, its row
};

// The outcome of Apply's check, which runs before anything is sent: the box that refuses, or
// what the blocks and the file take.
struct ApplyCheck {
  std::optional<MatrixMessage> refusal;  // set: nothing to send
  bool conversion_error = false;         // the refusal is a conversion error
  int total = 0;                         // the blocks to send ("Total selected")
  uint32_t count = 0;                    // the transmit count word
  MatrixFileLines file;                  // the matrix file Apply writes at its end
};

// What Apply calls outside the model. `send` is Ravik_LC_FillTxPkt (true: the tester took the
// block); `progress` gets the block just sent (0 before the first, with the total);
// `debug_line` is empty while the log is off, else it takes each log line without its time (an
// empty text: the empty line, no time).
struct ApplyHooks {
  std::function<bool(const Ravik_FillTxPkt_T&)> send;
  std::function<void(int block, int total)> progress;
  std::function<void(const std::string&)> debug_line;
};

enum class ApplyResult {
  Completed,        // blocks sent, file written or its failure in `message`, MatrixModified 0
  Refused,          // transmitting, no frames or none selected: nothing sent
  ConversionError,  // a cell is no number or outside the grid's limits: nothing sent,
                    // MatrixModified unchanged
  DeviceRefused,    // the tester refused a block: the blocks after it not sent, no file
                    // written, MatrixModified unchanged
};
struct ApplyOutcome {
  ApplyResult result = ApplyResult::Refused;
  std::optional<MatrixMessage> message;
};

// What Start does after its Apply: whether to start at all (not after a conversion error).
struct StartPlan {
  bool start = true;
  bool press_start_button = false;  // continuous: the button down and TxRunning 1
};

enum class LoadResult { Loaded, Missing, Refused };
struct LoadOutcome {
  LoadResult result = LoadResult::Missing;
  // Refused: the box naming the file and the reason; Loaded: what the load left out or took
  // otherwise than the file says, when anything.
  std::optional<MatrixMessage> message;
};

// The box of a load's remarks, each completed with `file`; none when there are none.
std::optional<MatrixMessage> LoadRemarksBox(const std::filesystem::path& file,
                                            std::vector<platform::FileDamage> remarks);
// The remark of frame rows a file holds beyond the 128 the matrix takes, the first of them at
// `place`.
platform::FileDamage RowsBeyondRemark(std::string place, int64_t rows);

// Averages over the selected rows (rounded down), for the rate box.
struct SelectedAverages {
  int64_t preamble = 0;
  int64_t length = 0;
  int64_t gap = 0;
  int count = 0;
};

// The capture file library's reader (LoadFromSnifferEnc), replaceable in tests.
using CaptureLoader = std::function<int32_t(EncFrame_T* records, int32_t* count, std::string file)>;

// Largest matrix file read.
inline constexpr std::uintmax_t kMaxMatrixFileBytes = 4u << 20;

class MatrixModel {
 public:
  explicit MatrixModel(int port);  // 1 port A, 2 port B

  int port() const { return port_; }
  char port_letter() const { return port_ == 1 ? 'A' : 'B'; }

  // ---- Cells (rows 0..129, columns 0..11; outside: empty, writes ignored) -------------------
  const MatrixCell& Cell(int col, int row) const;
  const std::string& Text(int col, int row) const;
  void SetText(int col, int row, std::string text);
  bool HasBox(int col, int row) const;
  bool Checked(int col, int row) const;
  void SetBox(int col, int row, bool checked);  // puts a box into the cell
  void ClearCell(int col, int row);             // text and box removed
  void ClearRow(int row);
  // A new row's content in `row`: unchecked boxes, "8", "60", the default pattern, "96", "0".
  void FillNewRow(int row);
  // Numbers "1".."128" in column 0, row 129's number cell emptied.
  void RenumberRows();

  int CountMatrixRows() const;
  // The cells of the matrix rows (only the selected ones when `selected_only`) outside the
  // grid's limits, in row and column order.
  std::vector<CellBreach> CellBreaches(bool selected_only) const;

  // ---- Transmit mode, count, TxBERT (the window's controls) ---------------------------------
  TxMode tx_mode() const { return tx_mode_; }
  void SetTxMode(TxMode mode) { tx_mode_ = mode; }
  const std::string& counter_text() const { return counter_text_; }
  void SetCounterText(std::string text) { counter_text_ = std::move(text); }
  bool tx_bert() const { return tx_bert_; }
  void SetTxBert(bool on) { tx_bert_ = on; }
  bool transmitting() const { return transmitting_; }
  void SetTransmitting(bool on) { transmitting_ = on; }

  // ---- Select All boxes, "Total selected" and the "Selected Entries" group -----------------
  bool SelectAllChecked(FlagBox box) const { return select_all_[static_cast<int>(box)]; }
  int total_selected() const { return total_selected_; }
  bool info_enabled() const { return info_enabled_; }
  // The boxes and the total recomputed from the matrix rows (all checked when N = 0).
  void SyncSelectAllBoxes();
  // The user set a Select All box to `checked`: its column and the coupled boxes follow.
  void ClickSelectAll(FlagBox box, bool checked);
  // The user toggled the grid's box at (col, row), now `checked`.
  void ClickCellBox(int col, int row, bool checked);

  // ---- Editing --------------------------------------------------------------------------------
  int selected_row() const { return selected_row_; }
  int edit_col() const { return edit_col_; }
  int edit_row() const { return edit_row_; }
  CellClickEffect ClickCell(int col, int row);
  MatrixEditorKind EditorFor(int col, int row) const;
  // None: the grid's own answer. Column 10 of a matrix row: only with an IP header offset.
  std::optional<bool> CanEditCell(int col, int row) const;
  // Whether a character typed (or pasted) into the editor of (col, row) passes; '\b' Backspace.
  bool KeyPasses(int col, int row, char key) const;
  // An edit of (col, row) committed with `text`: below the matrix rows the text is removed,
  // columns 2, 3 and 5 are corrected. A text that is no number gives the conversion error box
  // and stays as typed.
  std::optional<MatrixMessage> CommitEdit(int col, int row, std::string text);
  // On leaving the pattern editor of `row`: "Invalid pattern format!" when its Pattern fails.
  std::optional<MatrixMessage> CheckPatternEdit(int row) const;

  // ---- Rows -----------------------------------------------------------------------------------
  // Insert Row: a new row before the chosen row; the last frame row moves into the spare row.
  void InsertRow();
  // Delete Row: the chosen row removed, the rows below move up, the spare row is emptied.
  void DeleteRow();
  // A row dragged from `from` to `to`; a row dropped below the matrix rows joins them at N + 1.
  void MoveRow(int from, int to);
  // Clear all (after Yes): every cell of rows 1..129.
  void ClearAll();
  // Add frames: none when N < 128 (then ask with AddFramesPrompt), else the refusal.
  std::optional<MatrixMessage> AddFramesRefusal() const;
  std::string AddFramesPrompt() const;
  // The input box's answer: appends that many new rows, or the box that refuses it.
  std::optional<MatrixMessage> AddFrames(const std::string& answer);

  // ---- Clipboard ------------------------------------------------------------------------------
  // "Can't copy an empty row!" when the chosen row has no number.
  std::optional<MatrixMessage> CopyRefusal() const;
  // The cells of the rectangle in the grid's text form: tab between cells, CR LF after each
  // row, a box cell without text as "Y"/"N".
  std::string CopyText(int left, int top, int right, int bottom) const;
  // Pastes the text form with its first cell at (left, top), only into rows 1..128, columns
  // 0..11; in every row written, a "Y"/"N" in a flag column becomes a box and an empty number
  // cell gets the row's number; then the Select All boxes are recomputed.
  void Paste(int left, int top, std::string_view text);

  // ---- Apply, Start, Stop (the window runs them inside its SequenceGuard) --------------------
  // Checks every cell Apply converts, of every selected row and of the file, and holds the
  // selected rows to the grid's limits, without building a block.
  ApplyCheck CheckApply() const;
  // The block of selected matrix row `row`, number `block`, after CheckApply passed.
  void FillApplyRecord(int row, uint32_t block, const ApplyCheck& check,
                       Ravik_FillTxPkt_T& record) const;
  // The whole Apply: plan, send, save the port's matrix file at `file`, clear MatrixModified.
  ApplyOutcome Apply(const ApplyHooks& hooks, const std::filesystem::path& file);
  // Start's own steps after its Apply (`apply` none when MatrixModified was 0).
  StartPlan PlanStart(const std::optional<ApplyOutcome>& apply);
  // Stop: the transmission no longer counts as running.
  void Stop() { transmitting_ = false; }

  // ---- Rate box -------------------------------------------------------------------------------
  // None when N = 0 or no row is selected; throws controls::EConvertError for a cell no number.
  std::optional<SelectedAverages> AveragesOfSelectedRows() const;
  // The gap written into column 5 of every selected row; marks the port modified.
  void SetGapOfSelectedRows(int64_t gap);

  // ---- Files ----------------------------------------------------------------------------------
  // The matrix file's lines, or the conversion error box (row and column named).
  std::optional<MatrixFileLines> FileLines(std::optional<MatrixMessage>* error) const;
  // Writes them with their patterns through a temporary file renamed into place; the box when
  // that failed.
  std::optional<MatrixMessage> WriteFileLines(const std::filesystem::path& path,
                                              const MatrixFileLines& file) const;
  // Writes the matrix file through a temporary file renamed into place; the box when it failed.
  std::optional<MatrixMessage> SaveMatrixFile(const std::filesystem::path& file) const;
  // Reads a matrix file: checked whole before anything changes.
  LoadOutcome LoadMatrixFile(const std::filesystem::path& file);
  // Applies a matrix file's text (what LoadMatrixFile reads); the reason on refusal. What it
  // left out or took otherwise than the file says goes to `remarks`, each without its file.
  std::optional<std::string> LoadMatrixText(std::string_view text,
                                            std::vector<platform::FileDamage>* remarks = nullptr);
  // "Load from file..." with the spreadsheet filter: the first sheet of a workbook.
  LoadOutcome ImportWorkbook(const std::filesystem::path& file);
  // "Load from .dts file": the frames of the .enc capture file beside the chosen .dts.
  LoadOutcome ImportCapture(const std::filesystem::path& dts);
  LoadOutcome ImportCapture(const std::filesystem::path& dts, const CaptureLoader& load);
  // The text a cell takes in the workbook export: "Y"/"N" for a flag cell of a matrix row.
  std::string ExportText(int col, int row) const;

 private:
  MatrixCell& At(int col, int row);
  void MarkModified();
  void SetColumnOfMatrixRows(int col, bool checked);
  int CountChecked(int col, int n) const;
  void ClearFrameRows(int last_row);
  void UncheckSelectAllBoxes();
  // After a load: the rows after the first empty Pattern cell are emptied, since neither Apply
  // nor the file would take them, and said so; every matrix row outside the grid's limits is
  // named. `place` names a row as its file does.
  using RowPlace = std::function<std::string(int row)>;
  void EndAtFirstEmptyPattern(const RowPlace& place, std::vector<platform::FileDamage>& remarks);
  void NameCellBreaches(const RowPlace& place, std::vector<platform::FileDamage>& remarks) const;

  int port_;
  std::array<std::array<MatrixCell, kMatrixCols>, kMatrixGridRows> cells_{};
  TxMode tx_mode_ = TxMode::Continuous;
  std::string counter_text_ = "1";
  bool tx_bert_ = false;
  bool transmitting_ = false;
  std::array<bool, kFlagBoxes> select_all_{};
  int total_selected_ = 0;
  bool info_enabled_ = true;
  int selected_row_ = 0;
  int edit_col_ = 0;
  int edit_row_ = 0;
};

}  // namespace txgen
