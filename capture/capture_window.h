#pragma once
// The capture window: starts and stops a capture in the mode it was made for, pages through the
// capture's chunk files in its grid and decodes the frame of a clicked row in the decode view
// under it; exports the page as a workbook and hands its capture file to an analyzer.

#include "capture/capture_page_files.h"
#include "core/capture_store.h"
#include "capture/capture_session.h"
#include "controls/file_chooser.h"

#include <QWidget>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QSplitter;
class QTimer;
class QToolButton;
namespace controls {
class TVMGrid;
}

namespace capture {

class TVMPacketView2;

class TFrmShowCaptured : public QWidget {
  Q_OBJECT

 public:
  // caption: "Capture Window_Port A & B" (TAP) or "Capture Window_Port A"/"_Port B".
  TFrmShowCaptured(CaptureTarget target, const QString& caption, QWidget* parent = nullptr);
  ~TFrmShowCaptured() override;

  QToolButton *tblPrevious, *tbsNext, *tlbtnStartCap, *tlbtnStopCap, *tlbtnExcel, *tblEthereal,
      *tblWireShark, *tlbtnENC;
  QLineEdit *edtPktReceived, *edtPktDropped, *edtPage;
  controls::TVMGrid* AdvStringGrid1;
  TVMPacketView2* VMPacketView_Captured;
  QSplitter* Splitter1;
  QTimer* TimerRefreshTapCap;

  const CaptureTarget& target() const { return target_; }

  // The main window's ways in and out: the capture setup of a port (the Start question's
  // Cancel) and the window's end (it clears its pointer there).
  std::function<void(int port)> openCaptureSetup;
  std::function<void()> formClosed;
  controls::FileChooser chooseFile = controls::ChooseFileWithDialog;

  void tlbtnStartCapClick();
  void tlbtnStopCapClick();
  void tblPreviousClick() { ShowPage(-1); }
  void tbsNextClick() { ShowPage(+1); }
  void tlbtnENCClick();
  void tlbtnExcelClick();
  void AnalyzerClick(bool ethereal);
  void AdvStringGrid1ClickCell(int col, int row);
  void HeaderClick(int col);
  void TimerRefreshTapCapTimer();
  // The store stopped taking the capture's frames: the capture is stopped and the user told.
  void CaptureHalted();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Runs a step whose device calls pump window messages: none while another of the program's
  // sequences runs, Start and Stop disabled meanwhile, a close that comes in between done after.
  template <typename Step>
  void DeviceStep(Step step);
  void ClearGrid();
  void ShowPage(int step);
  // Fills the grid from a page's files; the grid is sized for the .enc frames first. A damaged
  // .enc file is reported. What the .enc file was found to be, nothing when it is missing.
  std::optional<EncPageState> LoadPage(const std::filesystem::path& dts,
                                       const std::filesystem::path& enc,
                                       const std::filesystem::path* typ);
  void DecodeRow(int row);
  std::filesystem::path RecordFolder() const;
  // After the store's stop: the capture's drop count, a log line, and the message of a halted
  // capture once.
  void ShowCaptureEnd();
  // The halt message, once a capture.
  void TellHalt(const CaptureEnd& end);

  CaptureTarget target_;
  bool device_step_running_ = false;
  bool close_pending_ = false;
  bool shown_once_ = false;
  bool stop_pending_ = false;  // a halt came during a device step
  bool halt_told_ = false;     // the running or last capture's halt message was shown
  uint64_t link_losses_at_start_ = 0;
};

}  // namespace capture
