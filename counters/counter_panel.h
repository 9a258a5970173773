#pragma once
// The counter window: both ports' link state, rates, utilization and totals side by side, with
// a third column adding the two ports up. Created hidden at start-up, it lives for the run;
// closing only hides it. Each refresh takes one snapshot per port and sends nothing.

#include "controls/file_chooser.h"
#include "controls/vm_grid.h"
#include "counters/counter_row_table.h"

#include <QFont>
#include <QWidget>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

namespace counters {

class TfrmCounterPanelSelect;
class TfrmWriteStatisticsToFile;

class TfrmCounterPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmCounterPanel(QWidget* parent = nullptr);
  ~TfrmCounterPanel() override;

  QToolBar* tbrFunction;
  QToolButton *tbnExcel, *tbnFont, *tbnClearCounter, *tbnStart, *tbnStop, *tbnSendAll, *tbnStopAll,
      *tbnAdjustColumnWidth, *tbnAdjustRowHeight, *tbShowItem, *tbHideZero;
  QComboBox* cboCounterSetTemplate;
  controls::TVMGrid* strGrid;
  QMenu* PopupMenu1;
  QAction *mnuCaption, *ClearCounterCurrentPort1, *ClearAllCounter1, *StartWriteStatisticstofile1,
      *StopWriteStatisticstofile1, *ExporttoExcel1;
  QTimer *TimerRefreshCounter, *TimerWriteStatisticsToFile, *TimerCheat;

  // Where each entry stands and whether it is shown (RowTable, EntryAtGridRow).
  CounterRowTable Rows;
  int SelectedColumn = 0;
  // Written by the link refresh, index 0 port A.
  std::string LinkText[2], DuplexText[2], SpeedText[2];
  int SpeedMbps[2] = {0, 0};
  bool HideZeroRows = false;
  uint8_t StatisticsRecordNo = 0;

  TfrmCounterPanelSelect* frmCounterPanelSelect = nullptr;
  TfrmWriteStatisticsToFile* frmWriteStatisticsToFile = nullptr;

  // The dialogs, replaceable by tests.
  controls::FileChooser chooseFile = controls::ChooseFileWithDialog;
  std::function<std::optional<QFont>(const QFont& current, QWidget* parent)> chooseFont;

  // The main window's "Counter Window" command: starts both ports' counters, shows the window
  // at 25,25 in the area and starts the refresh.
  void Open(QMdiArea* area);
  // Closes the window as its close box does, also while it is hidden.
  void CloseWindow();

  void RefreshCounterGrid();
  void HighlightSelection(int oldCol, int oldRow, int newCol, int newRow, bool on);
  // The counterrow.cwr of the current workspace.
  std::filesystem::path CounterRowFile() const;
  // The texts of a port column (1 or 2) of entries 0 to 58 as the last refresh made them, in
  // English whatever the grid shows: the statistics file records them.
  std::array<std::string, 59> PortColumnTexts(int col) const;
  bool IsPortColumn(int col) const;
  bool IsTotalColumn(int col) const;

  // Commands.
  void strGridMouseDown(int col, int row);
  void strGridRowMoved(int from, int to);
  void tbnStartClick();
  void tbnStopClick();
  void tbnSendAllClick();
  void tbnStopAllClick();
  void ClearCounterCurrentPort1Click();
  void acClearAllSelectedCounterExecute();
  void acExportToExcelExecute();
  void tbnFontClick();
  void tbnAdjustColumnWidthClick();
  void tbnAdjustRowHeightClick();
  void tbShowItemClick();
  void tbHideZeroClick();

  // The statistics writer.
  void StartWriteStatisticstofile1Click();
  void StopWriteStatisticstofile1Click();
  void TimerWriteStatisticsToFileTimer();
  // OK of the options window: the interval of the ticks; 0 turns the writer on without ticks.
  void StartStatisticsTimer(int interval_ms);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void buildToolBar();
  void buildMenu();
  void buildGrid();
  void FormClose();
  void FormShow();
  void PaintTotalColumn();
  void PaintCell(int col, int row, const QColor& color);
  void StartOrStopCurrentPort(bool start);
  // The size typed into an input box that shows `current`; nothing after an empty or bad text,
  // whose box has been shown.
  std::optional<int> AskSize(const char* title, const char* prompt, int current);
  void ApplyStatisticsMenuState();
  // Shows the grid's selection colours again however the export ends.
  void ExportGrid();

  std::array<std::array<std::string, kNamedRows>, 2> port_texts_;
  int current_col_ = -1;
  int current_row_ = -1;
  int statistics_interval_ms_ = 0;
  bool statistics_tick_running_ = false;
  bool statistics_failure_shown_ = false;
};

}  // namespace counters
