#pragma once
// Ties the main window to the program: start-up, the Control Window, the mode switches, the
// main window's timers and the shut-down. Implements the views the headless sequences drive.

#include "controls/file_chooser.h"
#include "core/link_watchdog.h"
#include "core/sequence_view.h"
#include "core/startup_sequence.h"
#include "counters/meter_dashboard.h"

#include <QObject>
#include <QPointer>

#include <functional>

class DeviceEvents;
class QMdiSubWindow;
namespace controls {
class TFrmAddressBook;
}
namespace counters {
class TfrmCounterPanel;
}
namespace capture {
class TFrmCapturedOption;
class TFrmShowCaptured;
}  // namespace capture
namespace txgen {
class TfrmIFGConverter;
class TfrmMatrix;
}  // namespace txgen
class TAboutBox;
class TDockableForm;
class TFormSetLanguage;
class TFrmFPGADownlad;
class TFrmProgressBar;
class TFrmRxCapture;
class TFrmSetFlowControl;
class TFrmSetMediaType;
class TFrmTxXTrailer;
class TFrm_Password;
class TFrm_SetRxBERT;
class TFrmSysLog;
class TMainForm;

class MainController : public QObject, public SequenceView, public StartupView {
  Q_OBJECT

 public:
  explicit MainController(QObject* parent = nullptr);
  ~MainController() override;

  TMainForm* mainForm() const { return main_; }
  TDockableForm* controlWindow() const { return dockable_; }
  TFrmProgressBar* progressWindow() const { return progress_; }
  TAboutBox* aboutBox() const { return about_; }
  // The log and language windows while they exist, else nullptr.
  TFrmSysLog* logWindow() const;
  TFormSetLanguage* languageWindow() const;

  // The main window's creation; its caption comes from the workspace.
  void FormCreate();
  // Connects the tester and puts it into TAP mode; false when the program must end, with
  // startupStatus() the status it ends with.
  bool FormShow();
  int startupStatus() const { return startup_status_; }
  // Shows a tool window as an MDI child; a mode switch closes it unless it is kept.
  QMdiSubWindow* AddToolWindow(QWidget* window, bool closes_on_mode_switch);
  // The about box, made once at start after the main window and kept for the run.
  void CreateAboutBox();
  // The address book window lives as long as the program; its opener has no visible menu entry.
  void CreateAddressBookWindow();
  // The packet editor window the matrix windows open for a row's frame; it lives until the
  // main window goes.
  void CreatePacketEditWindow();
  void OpenAddressBookWindow();
  controls::TFrmAddressBook* addressBookWindow() const { return FrmAddressBook; }
  // The counter window, made hidden at start after the address book window; it lives as long
  // as the program and its close only hides it.
  void CreateCounterWindow();
  counters::TfrmCounterPanel* counterWindow() const { return frmCounterPanel; }
  // The "Counter Window" command and the "View Counter" button.
  void ViewCounterWindow1Click();

  // Commands of the main window.
  void OpenLogWindow();
  void OpenLanguageWindow();
  // The Threshold command: the one threshold window, its grid reloaded from threshold.trs.
  void ThreshholdClick();
  // The dashboard commands (menu, tool button and the hidden "Meters" item), only while connected.
  void DashBoardClick();
  // The one dashboard, made hidden on first use, by the dashboard commands or Apply.
  counters::TfrmMeters* EnsureDashboard();
  void AlarmInfoClick();
  // "Load Monitor Log": a meter log viewer for the chosen file.
  void mniLoadLogClick();
  controls::FileChooser chooseLogFile = controls::ChooseFileWithDialog;
  void HelpAbout1Execute();
  void FileSaveAs1Execute();
  void btnLoadDWorkSpaceClick();
  // Tools > "IFG Converter": one window, made at first use; its close only hides it.
  void IFGConverterClick();
  txgen::TfrmIFGConverter* ifgConverterWindow() const { return frmIFGConverter; }
  // The FPGA download: only through its access lock, one lock at a time.
  void FPGADownload1Click();
  // The lock and the download window while they exist, else nullptr.
  TFrm_Password* accessLock() const;
  TFrmFPGADownlad* fpgaDownloadWindow() const;

  // The per-port setting windows (port 1 or 2), only while connected: each is made once and
  // then shown with the port's records from PortSettings.
  void OpenCaptureSetupWindow(int port);
  // The capture window's way to a port's capture setup.
  void CaptureSetupPortAClick() { OpenCaptureSetupWindow(1); }
  void CaptureSetupPortBClick() { OpenCaptureSetupWindow(2); }
  void OpenMediaTypeWindow(int port);
  void OpenXTrailerWindow(int port);
  void OpenFlowControlWindow(int port);
  void OpenRxBertWindow(int port);
  // PG > "Matrix Setup": the port's transmit matrix window, made when missing, only while
  // connected; every opening reloads the port's matrix file.
  void OpenMatrixWindow(int port);
  txgen::TfrmMatrix* matrixWindow(int port) const;

  // The capture window of the current mode (TAP: one for both ports, port ignored), only while
  // connected: made once, then shown again. A mode switch closes it.
  void OpenCaptureWindow(int port);
  // The window of a mode and port while it exists, else nullptr.
  capture::TFrmShowCaptured* captureWindow(uint8_t mode, int port) const;
  // "Capture Option": made when missing, reading the workspace's option file first.
  void OpenCaptureOptionWindow();
  capture::TFrmCapturedOption* captureOptionWindow() const;

  // True while the counter window is shown with its refresh running: the counter dump runs then.
  std::function<bool()> counterWindowInUse;

  // SequenceView
  void ShowProgress(int maximum) override;
  void SetProgressPosition(int position) override;
  void SetProgressCaption(const std::string& caption) override;
  void HideProgress() override;
  void SelectModePanel(uint8_t mode) override;
  void ApplyMenuState(const ModeMenuState& state) override;
  void SetPaddingButtonEnabled(bool enabled) override;
  void SetStatusModeText(const std::string& text) override;
  void CloseToolWindows() override;
  void RefreshCounterGrid() override;
  void ControlWindowResize() override;
  void SetWatchdogTimerRunning(bool running) override;

  // StartupView
  void ShowAdapterName() override;
  void CreateControlWindow() override;
  void RefreshLinkStatus() override;

 private:
  void connectMenus();
  void showDeviceInfo(bool shown);
  void FormClose();
  void OpenFpgaDownloadWindow();
  template <typename Window, typename Initial>
  Window* openPortWindow(QPointer<Window>& slot, int port, const QString& caption, int width,
                         int height, Initial initial);

  TMainForm* main_ = nullptr;
  TDockableForm* dockable_ = nullptr;
  TFrmProgressBar* progress_ = nullptr;
  TAboutBox* about_ = nullptr;
  controls::TFrmAddressBook* FrmAddressBook = nullptr;
  counters::TfrmCounterPanel* frmCounterPanel = nullptr;
  counters::DashboardThresholdApply threshold_apply_{[this] { return EnsureDashboard(); }};
  txgen::TfrmIFGConverter* frmIFGConverter = nullptr;
  // Made on first use; they free themselves when closed and stay open over mode switches.
  QPointer<TFrmSysLog> FrmSysLog;
  QPointer<TFormSetLanguage> FormSetLanguage;
  // Free themselves when closed; a mode switch closes them.
  QPointer<TFrm_Password> Frm_Password;
  QPointer<TFrmFPGADownlad> FrmFPGADownlad;
  // PortWindows: one slot a port (index port - 1); each window frees itself when closed.
  QPointer<TFrmRxCapture> FrmRxCapture[2];
  QPointer<TFrmSetMediaType> FrmSetMediaType[2];
  QPointer<TFrmTxXTrailer> FrmTxXTrailer[2];
  QPointer<TFrmSetFlowControl> FrmSetFlowControl[2];
  QPointer<TFrm_SetRxBERT> Frm_SetRxBERT[2];
  QPointer<txgen::TfrmMatrix> frmMatrix[2];
  // Capture windows: each clears its own pointer when it closes.
  QPointer<capture::TFrmShowCaptured> frmTapShowCaptured;
  QPointer<capture::TFrmShowCaptured> frmPgShowCaptured[2];
  QPointer<capture::TFrmShowCaptured> frmNicShowCaptured[2];
  QPointer<capture::TFrmCapturedOption> FrmCapturedOption;
  QPointer<capture::TFrmShowCaptured>& captureSlot(uint8_t mode, int port);
  // Until a port's window first opens in this run, it shows the start-up settings.
  bool media_type_first_open_[2] = {true, true};
  bool xtrailer_first_open_[2] = {true, true};
  QPointer<QMdiSubWindow> progress_frame_;
  int startup_status_ = 0;
  DeviceEvents* events_ = nullptr;
  LinkWatchdog watchdog_;
};
