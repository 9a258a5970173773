#pragma once
// The transmit matrix window of one port: up to 128 frames in a grid with their preamble,
// length, pattern, gap and error flags, the transmit mode, count and TxBERT, the rate box, and
// the commands that load the rows into the tester, start and stop them and keep them in files.
// The window takes its port from the 19th character of its caption ("A" port A, else port B).

#include "controls/file_chooser.h"
#include "txgen/matrix_model.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolBar;
class QToolButton;

namespace controls {
class TVMGrid;
}

namespace txgen {

class MatrixPatternRow;
class TVMIFGConverter;

class TfrmMatrix : public QWidget {
  Q_OBJECT

 public:
  // The window of port 1 (A) or 2 (B); its caption names the port.
  explicit TfrmMatrix(int port, QWidget* parent = nullptr);
  ~TfrmMatrix() override;

  QToolBar* ToolBar1;
  QAction *tlbtnDefault, *tlbtnOpen, *tbnLoadENC, *tlbtnXls, *tlbtnMtx, *tlbtnClear, *tlbtnAdd,
      *tlbtnSetWidth;
  QToolButton *tlbtnStart, *tlbtnStop;
  QGroupBox* gbInformation;
  controls::TVMGrid* AdvStringGrid1;
  QPushButton* btnOkay;
  QGroupBox* gbTx_Mode;
  QRadioButton *rbContinuous, *rbSetCounter;
  QLineEdit* edt_counter;
  QGroupBox* gbInfo;
  QLineEdit* EdtSelected;
  QPushButton* btnViewUtilization;
  QGroupBox* gbUtilization;
  TVMIFGConverter* VMIFGConverter1;
  QLabel* lblSpeed;
  QPushButton* btnSet;
  QGroupBox* gbSelectAll;
  QCheckBox *chkSelected, *chkCRC_Bit, *chkCRC_Error, *chkAlign_Error, *chkDribble_Error,
      *chkIPChksum_Error;
  QGroupBox* gbTxBERT;
  QCheckBox* chkTxBERT;
  QProgressBar* ProgressBar1;
  QMenu* PopupMenu1;
  QAction *Copyselectedcells1, *Pastselectedcells1, *InsertRow1, *DeleteRow1;
  QMenu* HideColumn1;  // invisible

  // The port's link code as the tester last reported it.
  uint32_t LinkCode = 0;
  // While a transmission started by Start counts as running, Apply refuses.
  bool Transmitting() const { return model_.transmitting(); }
  // The tester reported the end of the port's counted transmission.
  void TransmissionDone() { model_.SetTransmitting(false); }

  MatrixModel& model() { return model_; }
  // The port from the caption: 1 (A) or 2 (B).
  int Port() const;
  char PortLetter() const;
  // Puts what the model holds on the grid and the controls.
  void ShowModel();

  // The workspace folder the file commands and Apply use; none: the program's WorkSpaceDir.
  std::function<std::string()> workspaceDir;
  // The file dialogs; tests answer them.
  controls::FileChooser chooseFile = controls::ChooseFileWithDialog;
  // The Pattern cell's button: edits the row's frame in the packet editor window; tests put a
  // stand-in here.
  std::function<void(MatrixPatternRow& row, std::string& cell)> editRowPattern;

  void ShowSpeedMode();
  int CountMatrixRows() const;
  void SyncSelectAllBoxes();
  bool LoadMatrixFile(const std::string& path);
  bool SaveMatrixFile(const std::string& path);
  // Closes the window as part of a sequence already running (a mode switch, the shut-down):
  // its Stop runs inside that sequence. A window whose own command runs closes after it.
  void CloseInSequence();

  // Handlers.
  void btnOkayClick();
  void tlbtnStartClick();
  void tlbtnStopClick();
  void rbContinuousClick();
  void rbSetCounterClick();
  void edt_counterExit();
  void btnViewUtilizationClick();
  void btnSetClick();
  void tlbtnDefaultClick();
  void tlbtnOpenClick();
  void tbnLoadENCClick();
  void tlbtnXlsClick();
  void tlbtnMtxClick();
  void tlbtnClearClick();
  void tlbtnAddClick();
  void tlbtnSetWidthClick();
  void Copyselectedcells1Click();
  void Pastselectedcells1Click();
  void InsertRow1Click();
  void DeleteRow1Click();
  void HideColumnClick(int col);  // the "Hide Column" items

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildHideColumnMenu();
  void BuildGrid();
  void ConnectControls();
  void ConnectGrid();
  void ShowCells();
  // The Select All boxes, the total and the transmit controls, without the cells.
  void ShowControls();
  void ShowRow(int row);
  void ShowSelectAllBoxes();
  void ShowTxControls();
  void RestoreLayout();
  void SetRowItemsEnabled(bool enabled);
  // Runs a command as one device sequence; refused while another runs or this window's own
  // command runs.
  bool RunSequence(const std::function<void()>& work);
  // Apply's work inside a running sequence.
  ApplyOutcome ApplyRows();
  void StopWork();
  void SetPortModified();
  uint8_t SpeedIndex() const;
  std::string WorkspaceFolder() const;
  std::string MatrixFolder() const;
  std::string PortMatrixFile() const;
  void ShowLoadOutcome(const LoadOutcome& outcome);
  // A file dialog of the window starting in `folder` with one filter or more.
  std::optional<controls::FileDialogChoice> ChooseFile(controls::FileDialogRequest::Mode mode,
                                                       const std::string& folder,
                                                       const QStringList& filters,
                                                       const QString& suffix);
  void OpenPacketEditor(int row);
  // Grid handlers.
  void GridClickCell(int col, int row);
  void GridCheckBoxClick(int col, int row, bool checked);
  void GridEditCommitted(int col, int row);
  void GridEditorClosed(int col, int row);
  void GridKeyPress(QChar& key);
  void GridRowInserted(int row);
  void GridRowDeleted(int row);
  void GridRowCommand(int row, const std::function<void()>& command);
  void GridRowMoved(int from, int to);
  void SelectAllClick(FlagBox box, bool checked);
  void ChooseRow(int row);
  // The log window's line taker while the log is on, else none.
  static std::function<void(const std::string&)> DebugLine();

  MatrixModel model_;
  QCheckBox* select_all_boxes_[kFlagBoxes] = {};
  int running_ = 0;
  bool close_pending_ = false;
  bool closing_in_sequence_ = false;
  bool closed_ = false;
  bool showing_ = false;
};

}  // namespace txgen
