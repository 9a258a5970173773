// Showing the capture setup frame's model in its widgets, and taking open cell edits back.
#include "portsetup/capture_setup_frame_parts.h"
#include "portsetup/capture_setup_frame_widget.h"

#include "controls/design_font.h"
#include "controls/vm_grid.h"
#include "controls/widget_text.h"
#include "controls/vm_ip_editor.h"
#include "portsetup/station_wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QScrollBar>
#include <QTableWidget>

#include <vector>

namespace portsetup {
namespace {

using namespace frame_widget;

// Writes only on a difference, because setText moves the cursor to the end and drops the selection
// and undo history. ShowModel runs after each click, so an edit that already agrees with the model
// keeps its state.
void SetText(QLineEdit* edit, const std::string& text) {
  if (edit->text() != controls::ToQString(text)) edit->setText(controls::ToQString(text));
}

// setChecked emits toggled but not clicked, and Connect listens to clicked, so showing a button
// does not run the model's rules again. Auto-exclusion must be off: Qt ignores setChecked(false)
// on the checked button of an exclusive group.
void ShowRadio(QRadioButton* widget, const RadioButton& model) {
  widget->setChecked(model.Checked());
  widget->setText(controls::ToQString(model.Caption));
  widget->setHidden(!model.Visible);
  widget->setEnabled(model.Enabled);
}

// Leaves the text as it was built, since a check box model is shown here by its tick, visibility
// and enabled state alone.
void ShowCheck(QCheckBox* widget, const CheckBox& model) {
  widget->setChecked(model.Checked());
  widget->setHidden(!model.Visible);
  widget->setEnabled(model.Enabled);
}

void ShowIp(controls::TVMIPEditor* widget, const IpEditor& model) {
  const QSignalBlocker blocker(widget);  // a box's change would read the others not yet shown
  for (int i = 0; i < 4; ++i) SetText(widget->Field(i), model.Fields[static_cast<size_t>(i)]);
  widget->setEnabled(model.Enabled);
}

// Shows the model's active page when its tab can be seen, and every tab as the model has it.
void ShowPages(QTabWidget* pages, const std::vector<std::pair<QWidget*, const TabSheet*>>& sheets,
               const PageControl& model) {
  // Visibility comes first, because hiding the current tab makes the tab widget move to another
  // one by itself. The second loop then puts the selection where the model wants it.
  for (const auto& [page, sheet] : sheets)
    pages->setTabVisible(pages->indexOf(page), sheet->TabVisible);
  // If the active page's tab is hidden, nothing is selected here and the tab widget stays on the
  // page it chose. Callers block its signals, so the model's ActivePage is kept for when the tab
  // returns.
  for (const auto& [page, sheet] : sheets)
    if (sheet == model.ActivePage && sheet->TabVisible) pages->setCurrentWidget(page);
}

// Trigger and mask hold up to six hex pairs, shown whole in the font in use; the grid shows
// every column.
void FitPatternColumns(controls::TVMGrid& grid) {
  QTableWidget* table = grid.Table();
  // item() gives null for a cell that holds no item; the table's font then stands in for the
  // cell's.
  const QTableWidgetItem* cell = table->item(0, ColTrigger);
  const QFont font = cell ? cell->font() : table->font();
  // Both samples are measured because either digits or letters may be the wider ones in a given
  // font.
  for (int col : {ColTrigger, ColMask})
    controls::FitColumnToTexts(
        table, col, {QStringLiteral("00 00 00 00 00 00 "), QStringLiteral("FF FF FF FF FF FF ")},
        font);
  // Summed after the fit, so the new trigger and mask widths count.
  int columns = 0;
  for (int col = 0; col < table->columnCount(); ++col) columns += table->columnWidth(col);
  // Room for the scroll bar is reserved even while it is not shown. With columns of 45, 50, 50,
  // 50, 130 and 130, a frame of 1 and a bar of 16, the width asked for is 455 + 2 + 16 = 473.
  controls::WidenTo(
      &grid, columns + 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width());
}

}  // namespace

// Brings the model level with what the user sees, including text still in an open cell editor.
// Every text cell of both filters is copied, so the caller need not know which one is open.
void TFrmRavik_CaptureSetup::TakeOpenEdits() {
  for (int filter = 1; filter <= 2; ++filter) {
    const controls::TVMGrid* grid = Filters[static_cast<size_t>(filter - 1)].AdvString;
    PatternGrid& rows = *model_.Filter(filter).AdvString;
    // Grid rows 1 to 6 map to Rows[0] to Rows[5]. The columns start at ColLength because
    // PatternCell returns null for the check box column, and the result is dereferenced unchecked.
    for (int row = 1; row <= 6; ++row)
      for (int col = ColLength; col <= ColMask; ++col)
        *PatternCell(rows.Rows[static_cast<size_t>(row - 1)], col) =
            controls::ToText(grid->LiveCell(col, row));
  }
  // Both layers' grids are read, the hidden one too. The loops stay within the two filter rows and
  // three columns, as WizardCell's result is dereferenced without a test.
  for (auto [grid, pairs] : {std::pair{AdvStringGridWizard, &model_.AdvStringGridWizard},
                             std::pair{AdvStringGridWizardL3, &model_.AdvStringGridWizardL3}})
    for (int row = 1; row <= 2; ++row)
      for (int col = 1; col <= 3; ++col)
        *WizardCell(*pairs, col, row) = controls::ToText(grid->LiveCell(col, row));
}

// Can run alone for one filter, as ClampLengths does, or for both from ShowModel. m holds pointers
// into the model, so it shows the current values and copies none.
void TFrmRavik_CaptureSetup::ShowFilter(int filter) {
  FilterWidgets& f = Filters[static_cast<size_t>(filter - 1)];
  const FilterControls m = model_.Filter(filter);
  for (size_t k = 0; k < f.rbTemplate.size(); ++k) ShowRadio(f.rbTemplate[k], *m.rbTemplate[k]);
  ShowRadio(f.rbAllUserDefined, *m.rbAllUserDefined);
  for (auto [widget, box] :
       {std::pair{f.chkSIP, m.chkSIP}, std::pair{f.chkDIP, m.chkDIP},
        std::pair{f.chkTCPSrcPort, m.chkTCPSrcPort}, std::pair{f.chkTCPDstPort, m.chkTCPDstPort},
        std::pair{f.chkVLAN, m.chkVLAN}})
    ShowCheck(widget, *box);
  ShowIp(f.VMIPedtSIP, *m.VMIPedtSIP);
  ShowIp(f.VMIPedtDIP, *m.VMIPedtDIP);
  for (auto [widget, edit] :
       {std::pair{f.edtTCPSrcPort, m.edtTCPSrcPort}, std::pair{f.edtTCPDstPort, m.edtTCPDstPort}}) {
    // The edit's signal is not blocked: a changed text comes back through textChanged and is
    // stored in the model once more.
    SetText(widget, edit->Text);
    widget->setEnabled(edit->Enabled);
  }
  {
    // Setting tabs can emit currentChanged, whose handler would overwrite the very ActivePage that
    // is being shown.
    const QSignalBlocker pages(f.Pages);
    ShowPages(f.Pages, {{f.tbsTemplate, m.tbsTemplate}, {f.tbsSetup, m.tbsSetup}}, *m.Pages);
  }
  // Keeps the grid's CellChanged handler from writing into the model rows while they are being
  // read.
  const QSignalBlocker grid(f.AdvString);
  for (int row = 1; row <= 6; ++row) {
    PatternRow& cells = m.AdvString->Rows[static_cast<size_t>(row - 1)];
    f.AdvString->SetCheckBoxCell(ColSelect, row, cells.Select);
    // Compared with the live text, so an open editor that already shows the model's value is left
    // alone.
    for (int col = ColLength; col <= ColMask; ++col)
      if (f.AdvString->LiveCell(col, row) != controls::ToQString(*PatternCell(cells, col)))
        f.AdvString->SetLiveCell(col, row, controls::ToQString(*PatternCell(cells, col)));
  }
  const QSignalBlocker logic(f.cbLogicCtrl);
  f.cbLogicCtrl->setCurrentIndex(m.cbLogicCtrl->ItemIndex());
  FitPatternColumns(*f.AdvString);
}

// The column count is set first, because widths and cells are addressed by column and the count
// differs between layers.
void TFrmRavik_CaptureSetup::ShowStationList() {
  const StationListGrid& list = model_.AdvStringGridMAC;
  AdvStringGridMAC->SetColCount(list.ColCount());
  for (int col = 0; col < list.ColCount(); ++col)
    AdvStringGridMAC->SetColWidth(col, list.ColWidths[static_cast<size_t>(col)]);
  // Empty cells are written as well, so no entry of a longer former list stays behind.
  for (int row = 0; row < StationListGrid::RowCount; ++row)
    for (int col = 0; col < list.ColCount(); ++col)
      AdvStringGridMAC->SetCells(col, row, controls::ToQString(list.Cell(col, row)));
  // Each column as wide as its header and its widest value (a row number, an address, a tally),
  // and the list as wide as its columns: none lies past the visible area.
  const bool layer3 = list.ColCount() == 3;
  QTableWidget* table = AdvStringGridMAC->Table();
  int columns = 0;
  // Three columns mean IP addresses; with another count, column 1 is measured for six hex pairs.
  // Columns from 2 on get ten digits, as many as 4294967295 has.
  for (int col = 0; col < list.ColCount(); ++col) {
    const QString widest = col == 0   ? QStringLiteral("0000")
                           : col == 1 ? QString(layer3 ? "255.255.255.255" : "00 00 00 00 00 00 ")
                                      : QStringLiteral("0000000000");
    controls::FitColumnToTexts(table, col, {widest});
    columns += table->columnWidth(col);
  }
  controls::WidenTo(AdvStringGridMAC, columns + 2 * table->frameWidth() +
                                          table->verticalScrollBar()->sizeHint().width());
  // The constructor comes here before the frame is visible, and then no window is refitted.
  if (isVisible()) controls::FitTextsOf(controls::WindowHolding(this));
}

// Copies the whole model into the widgets, since one rule may change several controls. The station
// list is left out unless asked for, because it rewrites all its rows and refits its columns.
void TFrmRavik_CaptureSetup::ShowModel(bool stationList) {
  // Silences only this widget's own signals; children keep emitting, so those whose handlers would
  // write back get their own blockers below.
  const QSignalBlocker blocker(this);
  ShowRadio(rbCaptureAll, model_.rbCaptureAll);
  ShowRadio(rbWizard, model_.rbWizard);
  ShowRadio(rbAdvanced, model_.rbAdvanced);
  ShowRadio(rbCap_Size, model_.rbCap_Size);
  gbAdvancedSetup->setHidden(!model_.gbAdvancedSetup.Visible);
  for (auto [widget, box] :
       {std::pair{chkFilter1, &model_.chkFilter1}, std::pair{chkFilter2, &model_.chkFilter2},
        std::pair{chkCap_CRC, &model_.chkCap_CRC}, std::pair{chkCap_Align, &model_.chkCap_Align},
        std::pair{chkCap_Dribble, &model_.chkCap_Dribble},
        std::pair{chkCap_SerNum, &model_.chkCap_SerNum}, std::pair{chkCap_DI, &model_.chkCap_DI}})
    ShowCheck(widget, *box);
  gbCap_Size->setHidden(!model_.gbCap_Size.Visible);
  ShowRadio(rbCapSize_SmallLower, model_.rbCapSize_SmallLower);
  ShowRadio(rbCapSize_BiggerUpper, model_.rbCapSize_BiggerUpper);
  ShowRadio(rbCapSize_BtwLowerUpper, model_.rbCapSize_BtwLowerUpper);
  SetText(edtCapSize_Lower, model_.edtCapSize_Lower.Text);
  SetText(edtCapSize_Upper, model_.edtCapSize_Upper.Text);
  gbTrafficDirection->setHidden(!model_.gbTrafficDirection.Visible);
  QPixmap picture;
  const std::vector<uint8_t>& bytes = model_.imgTrafficDirection.Bytes;
  // The pixmap stays null when there are no bytes or they cannot be decoded, and setting it then
  // removes the former picture.
  if (!bytes.empty()) picture.loadFromData(bytes.data(), static_cast<uint>(bytes.size()));
  imgTrafficDirection->setPixmap(picture);
  imgTrafficDirection->setHidden(!model_.imgTrafficDirection.Visible);
  SetText(edtFile, model_.edtFile.Text);
  SetText(edtFilename, model_.edtFilename.Text);
  {
    const QSignalBlocker pages(PageControl1);
    ShowPages(PageControl1,
              {{TabSheet1, &model_.TabSheet1},
               {tbsUDF1, &model_.tbsUDF1},
               {tbsUDF2, &model_.tbsUDF2},
               {tbsWizard, &model_.tbsWizard},
               {tbsBuffer, &model_.tbsBuffer}},
              model_.PageControl1);
  }
  ShowFilter(1);
  ShowFilter(2);
  {
    // Otherwise a changed index would run the layer handler, which refills the station list and
    // calls ShowModel again from within this call.
    const QSignalBlocker layer(cbWizard_Layer);
    cbWizard_Layer->setCurrentIndex(model_.cbWizard_Layer.ItemIndex());
  }
  for (auto [grid, pairs] : {std::pair{AdvStringGridWizard, &model_.AdvStringGridWizard},
                             std::pair{AdvStringGridWizardL3, &model_.AdvStringGridWizardL3}}) {
    const QSignalBlocker cells(grid);
    for (int row = 1; row <= 2; ++row)
      for (int col = 1; col <= 3; ++col)
        if (grid->LiveCell(col, row) != controls::ToQString(*WizardCell(*pairs, col, row)))
          grid->SetLiveCell(col, row, controls::ToQString(*WizardCell(*pairs, col, row)));
    // Both grids occupy the same place on the page, so the model's Visible flags decide which one
    // is seen.
    grid->setHidden(!pairs->Visible);
  }
  if (stationList) ShowStationList();
}

}  // namespace portsetup
