/*
 * Lets the user edit thresholds in a grid and moves them between its cells, a threshold file, a
 * file of defaults and a value record. Loading and both reset buttons take the same path,
 * ReadLines and then FillRows, which accept any text; only GetThresholdValue insists on integers.
 * Grid row r, counted from 1 below the headings, belongs to line and value r - 1 throughout. File
 * errors travel as ThresholdFileError: the button handler shows them itself, while loading and
 * saving leave them to the caller.
 */
#include "counters/threshold_config_frame.h"

#include "controls/convert_error.h"
#include "controls/design_font.h"
#include "controls/vm_grid.h"
#include "controls/widget_text.h"
#include "core/settings/program_paths.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"
#include "counters/tool_window.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace counters {
namespace {
constexpr int kValueCol = 2;

}  // namespace

void ShowThresholdError(const std::exception& error) {
  platform::message_box(error.what(), KorvexText::tr("Error"), platform::Buttons::Ok,
                        platform::Icon::Error);
}

TfrmThresholdConfig::TfrmThresholdConfig(QWidget* parent)
    : QWidget(parent),
      sgThresholdSet(new controls::TVMGrid(this)),
      btnReset(new QPushButton(KorvexText::tr("Reset"), this)),
      btnResetAll(new QPushButton(KorvexText::tr("Reset All"), this)),
      Label1(new QLabel(KorvexText::tr("Sampling Rate:"), this)),
      edtSampling(new QLineEdit("0", this)) {
  resize(413, 448);
  sgThresholdSet->setGeometry(0, 0, 321, 447);
  sgThresholdSet->SetColCount(3);
  sgThresholdSet->SetRowCount(row_count_ + 1);
  sgThresholdSet->SetDefaultRowHeight(21);
  const int widths[] = {32, 167, 117};
  for (int col = 0; col < 3; ++col) sgThresholdSet->SetColWidth(col, widths[col]);
  sgThresholdSet->SetCells(1, 0, KorvexText::tr("Name"));
  sgThresholdSet->SetCells(2, 0, KorvexText::tr("Threshold"));
  for (int r = 1; r <= row_count_; ++r) {
    sgThresholdSet->SetCells(0, r, QString::number(r));
    sgThresholdSet->SetCells(
        1, r,
        QString::fromUtf8(KorvexText::tr(kThresholdRowLabels[static_cast<std::size_t>(r - 1)])));
  }
  // Has to follow the cell texts above, because it measures the names in the grid.
  FitGridToItsTexts();
  sgThresholdSet->SetColumnEditable(kValueCol, true);
  // Only digits and Backspace may be typed; loaded text is taken as it is.
  connect(sgThresholdSet, &controls::TVMGrid::KeyPress, this, [](QChar& key) {
    // The signal passes the key by reference, so a refused key is handed back as a null character.
    if (key != QChar('\b') && (key < QChar('0') || key > QChar('9'))) key = QChar();
  });
  // btnResetClick tells the buttons apart by these names, so they must match the strings it
  // compares.
  btnReset->setObjectName("btnReset");
  btnResetAll->setObjectName("btnResetAll");
  btnReset->setGeometry(328, 8, 75, 25);
  btnResetAll->setGeometry(328, 40, 75, 25);
  Label1->move(328, 96);
  edtSampling->setGeometry(328, 112, 73, 21);
  for (QPushButton* button : {btnReset, btnResetAll})
    connect(button, &QPushButton::clicked, this, [this, button] {
      // Exceptions must not leave a slot into Qt's event handling, so a file error ends here in a
      // message box.
      try {
        btnResetClick(button);
      } catch (const ThresholdFileError& error) {
        ShowThresholdError(error);
      }
    });
}

// Sizes the number column for the highest row number, the name column for the names present, and
// the value column for a ten-digit number, as its cells are still empty when the constructor calls
// this.
void TfrmThresholdConfig::FitGridToItsTexts() {
  QTableWidget* table = sgThresholdSet->Table();
  QStringList names;
  for (int r = 1; r <= row_count_; ++r) names << sgThresholdSet->Cells(1, r);
  controls::FitColumnToTexts(table, 0, {QString::number(row_count_)});
  controls::FitColumnToTexts(table, 1, names);
  controls::FitColumnToTexts(table, 2, {QStringLiteral("4294967295")});
  // Every column in view beside the vertical scroll bar: nothing scrolls sideways, so the row
  // numbers stay in view whichever cell an error selects.
  int columns = 0;
  for (int col = 0; col < 3; ++col) columns += table->columnWidth(col);
  // The extra width covers the frame on both sides and the vertical scroll bar. With that room
  // reserved, the horizontal bar can be switched off without hiding a column.
  controls::WidenTo(sgThresholdSet, columns + 2 * table->frameWidth() +
                                        table->verticalScrollBar()->sizeHint().width());
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

bool TfrmThresholdConfig::SetSourcePath(const QString& workspace_folder) {
  if (workspace_folder.size() < 3) return false;
  workspace_ = std::filesystem::path(workspace_folder.toStdString());
  return true;
}

// Without a workspace the bare name is returned, a path relative to the process's current folder.
std::filesystem::path TfrmThresholdConfig::FileInFolder(const char* name) const {
  if (workspace_.empty()) return name;
  return settings::join_under(workspace_, std::string("Config\\monitor\\") + name);
}

std::vector<std::string> TfrmThresholdConfig::ReadLines(const std::filesystem::path& file) const {
  // Checked before the read, so a refused file is reported with its own reason rather than as a
  // failed open.
  if (const std::optional<std::string> refusal = ThresholdFileRefusal(file))
    throw ThresholdFileError(*refusal);
  const std::optional<std::string> bytes = ReadFileText(file);
  if (!bytes) throw ThresholdFileError(FileOpenErrorText(file));
  return ParseThresholdLines(*bytes);
}

void TfrmThresholdConfig::FillRows(const std::filesystem::path& file,
                                   const std::vector<std::string>& lines, int first, int last) {
  for (int r = first; r <= last; ++r) {
    // Checked row by row, not up front: with 3 lines for rows 1 to 5, rows 1 to 3 are filled and
    // row 4 throws with index 3.
    if (static_cast<std::size_t>(r - 1) >= lines.size())
      throw ThresholdFileError(ShortThresholdFileText(file, r - 1, first));
    sgThresholdSet->SetLiveCell(kValueCol, r,
                                controls::ToQString(lines[static_cast<std::size_t>(r - 1)]));
  }
  // Runs once after the whole range is filled, so several bad lines give one message box. A
  // missing line throws earlier and skips this.
  if (const std::optional<std::string> damage = ThresholdValueDamage(file, lines, first, last))
    platform::message_box(*damage, KorvexText::tr("Error"), platform::Buttons::Ok,
                          platform::Icon::Error);
}

bool TfrmThresholdConfig::LoadThresholdConfig() {
  const std::filesystem::path file = ThresholdFile();
  // Read in full before any cell changes, so an unreadable file leaves the grid as it was.
  const std::vector<std::string> lines = ReadLines(file);
  FillRows(file, lines, 1, row_count_);
  // FillRows has already shown the damage but returns nothing; the check is repeated only for the
  // result and opens no second box.
  return !ThresholdValueDamage(file, lines, 1, row_count_);
}

// Writes the cell texts without checking that they are numbers. Failure is reported by the
// exception alone; the result is never false.
bool TfrmThresholdConfig::SaveThresholdConfig() {
  std::vector<std::string> lines;
  for (int r = 1; r <= row_count_; ++r)
    lines.push_back(controls::ToText(sgThresholdSet->LiveCell(kValueCol, r)));
  const std::filesystem::path file = ThresholdFile();
  if (!platform::write_whole_file(file.string(), ThresholdFileText(lines)))
    throw ThresholdFileError(FileCreateErrorText(file));
  return true;
}

bool TfrmThresholdConfig::GetThresholdValue(T_COUNTERTHRESHOLD_Ravik* out) {
  // Collected in a local record and copied out after the last row, so a bad cell in row 5 cannot
  // leave the caller with four new values among old ones.
  T_COUNTERTHRESHOLD_Ravik values{};
  for (int r = 1; r <= row_count_; ++r) {
    try {
      values.Value[r - 1] =
          controls::decimal_int_or_throw(sgThresholdSet->LiveCell(kValueCol, r).toStdString());
    } catch (const controls::EConvertError&) {
      // Selects the offending cell before the same exception goes on to the caller, so the user
      // can find it.
      sgThresholdSet->SetCurrentCell(kValueCol, r);
      throw;
    }
  }
  *out = values;
  return true;
}

// An interval of 0 is shown as 1; other values appear unchanged.
void TfrmThresholdConfig::SetSampleingInterval(const int32_t* interval) {
  edtSampling->setText(*interval == 0 ? QString("1") : QString::number(*interval));
}

// An empty edit gives 1 and a text that does not parse, such as "abc", gives 10. Neither is
// reported: the result is true in every case.
bool TfrmThresholdConfig::GetSampleingInterval(int32_t* interval) {
  const QString text = edtSampling->text();
  if (text.isEmpty()) {
    *interval = 1;
    return true;
  }
  *interval = controls::parse_decimal_int(text.toStdString()).value_or(10);
  return true;
}

// Refills the current row or all rows from the defaults file. Only the grid changes; the threshold
// file keeps its values until SaveThresholdConfig. A null sender has an empty name and does
// nothing.
void TfrmThresholdConfig::btnResetClick(QObject* sender) {
  const QString name = sender ? sender->objectName() : QString();
  if (name != "btnReset" && name != "btnResetAll") return;
  const std::filesystem::path file = DefaultFile();
  // Read before the current row is looked at, so a missing defaults file is reported even when no
  // threshold row is selected.
  const std::vector<std::string> lines = ReadLines(file);
  if (name == "btnResetAll") {
    FillRows(file, lines, 1, sgThresholdSet->RowCount() - 1);
    return;
  }
  const int r = sgThresholdSet->CurrentRow();
  // The heading row, or no current row, resets nothing. For row 3 the file needs only its first
  // three lines, and only the third is checked for damage.
  if (r >= 1 && r <= row_count_) FillRows(file, lines, r, r);
}

TVMRavik_ThresholdConfig::TVMRavik_ThresholdConfig(QWidget* parent)
    : QWidget(parent), frmThresholdConfig(new TfrmThresholdConfig(this)) {
  // No layout manages the frame, so it keeps its own size when this component is resized.
  frmThresholdConfig->move(0, 0);
}

}  // namespace counters
