/*
 * Ties the main window to the rest of the program: it creates the windows, connects menus, tool
 * buttons, timers and tester events to them, and hands itself to the mode switch, connection and
 * shutdown sequences as their access to the screen. FormCreate prepares the program state and
 * starts the timers; FormShow then connects the tester and reports whether that worked. Tool
 * windows sit in MDI frames, and a property on the frame decides whether a mode switch closes
 * them. Port settings are shared through PortSettings, where port 1 is element 0 and port 2
 * element 1.
 */
#include "app/ui/main_controller.h"

#include "controls/design_font.h"

#include "app/ui/about_box.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_form.h"
#include "app/ui/pictures.h"
#include "app/ui/program_pictures.h"
#include "app/ui/progress_bar_form.h"
#include "app/ui/save_file_dialog.h"
#include "app/ui/set_language_form.h"
#include "app/ui/sys_log_form.h"
#include "capture/capture_window.h"
#include "capture/captured_option_form.h"
#include "controls/address_book_form.h"
#include "controls/design_font.h"
#include "core/adapter_properties.h"
#include "core/counter_dump.h"
#include "core/device_events.h"
#include "core/exit_status.h"
#include "core/link_display.h"
#include "core/mode_switch.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/settings/capture_option_file.h"
#include "core/settings/media_type_file.h"
#include "core/settings/program_paths.h"
#include "core/shutdown_sequence.h"
#include "core/tester_contact.h"
#include "core/tester_contact_watch.h"
#include "core/workspace_commands.h"
#include "counters/counter_panel.h"
#include "counters/load_meter_log_form.h"
#include "counters/meter_alarm_log_form.h"
#include "counters/meter_dashboard.h"
#include "counters/meter_threshold_form.h"
#include "counters/meter_tool_windows.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"
#include "portsetup/fpga_access_codes.h"
#include "portsetup/fpga_download_form.h"
#include "portsetup/password_form.h"
#include "portsetup/port_apply.h"
#include "portsetup/port_setting_windows.h"
#include "txgen/ifg_converter_window.h"
#include "txgen/matrix_window.h"
#include "txgen/packet_edit_window.h"

#include <QAction>
#include <QCheckBox>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <iterator>
#include <utility>

namespace {
// Tool windows that a mode switch closes carry this property.
constexpr char kClosesOnModeSwitch[] = "closesOnModeSwitch";

// Shows a tool window, an existing one again, in front of the others.
void BringUp(QWidget* window) {
  // Lets callers pass a slot that may be empty.
  if (!window) return;
  // Window and frame each have a hidden state of their own, so both must be shown. Raising is done
  // on the frame, because the frames are what overlap in the MDI area.
  window->show();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->show();
    frame->raise();
  }
  controls::FitTextsOf(window);
}

// A system menu and a minimise box; no maximise box.
void SystemMenuAndMinimiseOnly(QMdiSubWindow* frame) {
  // CustomizeWindowHint switches off the default title bar buttons, so just the hints listed here
  // apply; leaving out the maximise hint is what removes that box.
  frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
}

QString PortCaption(const char* title, int port) {
  // "Capture Setup" and port 2 give "Capture Setup_Port B". Every number but 1 counts as port B,
  // so callers check the port first.
  return QString(title) + (port == 1 ? KorvexText::tr("_Port A") : KorvexText::tr("_Port B"));
}
}  // namespace

MainController::MainController(QObject* parent) : QObject(parent) {
  // Owned by this controller as its child. The main and progress windows get no parent here and
  // are deleted in the destructor.
  events_ = new DeviceEvents(this);
  main_ = new TMainForm();
  controls::KeepChildWindowsInside(main_->mdiArea);
  progress_ = new TFrmProgressBar();
  connect(events_, &DeviceEvents::linkStatusChanged, this, [this](int port, int link_code) {
    // Redraws the displays of both ports, whichever one changed; the matrix window below gets its
    // own port's code alone.
    RefreshLinkStatus();
    // Null for an unknown port or when that port's window is not open, so an event without a
    // window is dropped.
    if (txgen::TfrmMatrix* matrix = matrixWindow(port)) {
      matrix->LinkCode = static_cast<uint32_t>(link_code);
      matrix->ShowSpeedMode();
    }
  });
  connect(events_, &DeviceEvents::transmissionDone, this, [this](int port) {
    if (txgen::TfrmMatrix* matrix = matrixWindow(port)) matrix->TransmissionDone();
  });
  connectMenus();
  main_->onClose = [this] { FormClose(); };
  // The watchdog and the contact watch share this timer, so SetWatchdogTimerRunning(false) pauses
  // both.
  connect(main_->Timer1, &QTimer::timeout, this, [this] {
    watchdog_.Tick(*this);
    WatchTesterContact(*this, *this);
  });
  connect(main_->TimerCounterMonitor, &QTimer::timeout, this, [this] {
    // The query is empty until CreateCounterWindow has set it, hence the first test. The tests
    // stop at the first false one, so no dump is written while the counter window is not in use.
    if (counterWindowInUse && counterWindowInUse() && !WriteCounterDump())
      platform::message_box(platform::fill_text(KorvexText::tr("Cannot write the counter dump %1."),
                                                {CounterDumpPath()}),
                            KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
  });
}

MainController::~MainController() {
  // ShowProgress puts the progress window into an MDI frame, which makes it a descendant of main_.
  // Deleting it before main_ takes it out of that tree, so main_ does not delete it too.
  delete frmCounterPanel;
  delete progress_;
  delete main_;
}

void MainController::connectMenus() {
  connect(main_->FileExitItem, &QAction::triggered, main_, &QWidget::close);
  connect(main_->midControlWindow, &QAction::triggered, this, [this] {
    // The dock panel has no content until CreateControlWindow has run.
    if (dockable_) main_->LeftDockPanel->show();
  });
  // Connected to toggled, not triggered, so the properties follow the check mark also when code
  // changes it.
  connect(main_->DeviceInfo, &QAction::toggled, this, [this](bool on) { showDeviceInfo(on); });
  connect(main_->aLogWindow, &QAction::triggered, this, [this] { OpenLogWindow(); });
  connect(main_->miLanguage, &QAction::triggered, this, [this] { OpenLanguageWindow(); });
  connect(main_->Threshhold, &QAction::triggered, this, [this] { ThreshholdClick(); });
  connect(main_->DashBoard, &QAction::triggered, this, [this] { DashBoardClick(); });
  connect(main_->btDashboard, &QToolButton::clicked, this, [this] { DashBoardClick(); });
  connect(main_->miMeters, &QAction::triggered, this, [this] { DashBoardClick(); });
  connect(main_->AlarmInfo, &QAction::triggered, this, [this] { AlarmInfoClick(); });
  connect(main_->tbAlarmInfo, &QToolButton::clicked, this, [this] { AlarmInfoClick(); });
  connect(main_->mniLoadLog, &QAction::triggered, this, [this] { mniLoadLogClick(); });
  connect(main_->AddressBook, &QAction::triggered, this, [this] { OpenAddressBookWindow(); });
  connect(main_->HelpAboutItem, &QAction::triggered, this, [this] { HelpAbout1Execute(); });
  connect(main_->FileSaveAs1, &QAction::triggered, this, [this] { FileSaveAs1Execute(); });
  connect(main_->miFileOpen, &QAction::triggered, this, [this] { btnLoadDWorkSpaceClick(); });
  connect(main_->btnLoadDWorkSpace, &QToolButton::clicked, this,
          [this] { btnLoadDWorkSpaceClick(); });
  connect(main_->ViewCounterWindow1, &QAction::triggered, this,
          [this] { ViewCounterWindow1Click(); });
  connect(main_->IFGConverter, &QAction::triggered, this, [this] { IFGConverterClick(); });
  connect(main_->tbViewCounter, &QToolButton::clicked, this, [this] { ViewCounterWindow1Click(); });
  connect(main_->FPGADownload1, &QAction::triggered, this, [this] { FPGADownload1Click(); });
  connect(main_->CaptureSetupPortA, &QAction::triggered, this,
          [this] { CaptureSetupPortAClick(); });
  connect(main_->CaptureSetupPortB, &QAction::triggered, this,
          [this] { CaptureSetupPortBClick(); });
  // The selected port is read at the click, not when the connection is made.
  connect(main_->btCaptureSetup, &QToolButton::clicked, this,
          [this] { OpenCaptureSetupWindow(main_->SelectedPort()); });
  // In TAP mode the single media type item is port A's window, which edits both ports.
  connect(main_->miSetMediaTypeTAP, &QAction::triggered, this, [this] { OpenMediaTypeWindow(1); });
  // Each entry opens one kind of window for the port it is given, so the port A and port B items
  // share one function.
  const std::pair<QAction*, std::function<void(int)>> per_port[] = {
      {main_->SetMediaTypePortA, [this](int p) { OpenMediaTypeWindow(p); }},
      {main_->DTrailerPortA, [this](int p) { OpenXTrailerWindow(p); }},
      {main_->FlowControlPortA, [this](int p) { OpenFlowControlWindow(p); }},
      {main_->RxBERTPortA, [this](int p) { OpenRxBertWindow(p); }},
  };
  // Must keep the order of per_port: the loop pairs the two lists by index, and a moved or missing
  // entry would make a port B item open the wrong window.
  QAction* const port_b_items[] = {main_->SetMediaTypePortB, main_->DTrailerPortB,
                                   main_->FlowControlPortB, main_->RxBERTPortB};
  for (size_t i = 0; i < std::size(per_port); ++i) {
    const auto& open = per_port[i].second;
    // The function is captured by copy, as per_port is gone by the time the item is clicked.
    connect(per_port[i].first, &QAction::triggered, this, [open] { open(1); });
    connect(port_b_items[i], &QAction::triggered, this, [open] { open(2); });
  }
  connect(main_->MatrixSetupPortA, &QAction::triggered, this, [this] { OpenMatrixWindow(1); });
  connect(main_->MatrixSetupPortB, &QAction::triggered, this, [this] { OpenMatrixWindow(2); });
  connect(main_->ViewCaptureWindowTAP, &QAction::triggered, this, [this] { OpenCaptureWindow(1); });
  connect(main_->ViewCapturePortA, &QAction::triggered, this, [this] { OpenCaptureWindow(1); });
  connect(main_->ViewCapturePortB, &QAction::triggered, this, [this] { OpenCaptureWindow(2); });
  connect(main_->tbViewCaptureWindow, &QToolButton::clicked, this, [this] {
    // In the two NIC modes the mode itself names the port, 1 for NIC A and 2 for NIC B; otherwise
    // the selected port button decides.
    const uint8_t mode = CurrentMode;
    OpenCaptureWindow(mode == ModeNicA ? 1 : mode == ModeNicB ? 2 : main_->SelectedPort());
  });
  connect(main_->miCaptureOption, &QAction::triggered, this, [this] { OpenCaptureOptionWindow(); });
  connect(main_->tlbEnableXtrailerPadding, &QToolButton::clicked, this,
          [this] { OpenXTrailerWindow(main_->SelectedPort()); });
}

// Makes a per-port window once, in its slot, for its port, with its caption and size; shows it
// every time.
template <typename Window, typename Initial>
Window* MainController::openPortWindow(QPointer<Window>& slot, int port, const QString& caption,
                                       int width, int height, Initial initial) {
  // Port windows are deleted when closed, which empties the QPointer, so the next opening builds a
  // new window and runs initial again. While the window lives, initial is skipped; callers
  // therefore copy the current settings in after this call and not inside initial.
  Window* window = slot;
  if (!window) {
    window = new Window(port);
    window->setWindowTitle(caption);
    initial(*window);
    AddToolWindow(window, true)->resize(width, height);
    slot = window;
  }
  BringUp(window);
  return window;
}

void MainController::OpenCaptureSetupWindow(int port) {
  // The port is checked before it serves as an index: slots and settings are read at port - 1, so
  // a port of 0 would reach in front of the arrays.
  if (!DeviceConnected || !IsPort(port)) return;
  TFrmRxCapture* window = openPortWindow(
      FrmRxCapture[port - 1], port, PortCaption(KorvexText::tr("Capture Setup"), port), 717, 375,
      [this, port](TFrmRxCapture& w) {
        // The address book is looked up once, when the window is built; a window built before
        // CreateAddressBookWindow has run is given null.
        w.VMLavik_CaptureSetup1->Initial(
            static_cast<uint8_t>(port - 1), AppDir.get(), WorkSpaceDir.get(),
            FrmAddressBook ? FrmAddressBook->VMRavik_AddressBook1 : nullptr);
      });
  // Done on every opening and ahead of SyncParameter, which takes the port's records as they stand
  // at that moment.
  portsetup::RefreshCaptureSetupRecords(port, platform::show_box);
  const T_OPRavik_Template& s = PortSettings[port - 1];
  window->VMLavik_CaptureSetup1->SyncParameter(s.RxCapture, s.RxCaptureGUI);
  controls::FitTextsOf(window);  // the station list's columns are set by now
}

QPointer<capture::TFrmShowCaptured>& MainController::captureSlot(uint8_t mode, int port) {
  // TAP mode has one window for both ports. The other modes have one per port, and both NIC modes
  // share a pair: PG with port 2 gives frmPgShowCaptured[1]. The slot is returned by reference so
  // that OpenCaptureWindow can fill it.
  const int i = port == 2 ? 1 : 0;
  if (mode == ModeTap) return frmTapShowCaptured;
  return mode == ModePg ? frmPgShowCaptured[i] : frmNicShowCaptured[i];
}

capture::TFrmShowCaptured* MainController::captureWindow(uint8_t mode, int port) const {
  // The cast only allows the slot choice to be reused; the slot is read and not changed.
  return const_cast<MainController*>(this)->captureSlot(mode, port);
}

void MainController::OpenCaptureWindow(int port) {
  const uint8_t mode = CurrentMode;
  if (!DeviceConnected || !IsPort(port) || mode == ModeNotSet) return;
  // The TAP window covers both ports and is always made as port 1, even when port B's button is
  // the selected one.
  if (mode == ModeTap) port = 1;
  QPointer<capture::TFrmShowCaptured>& slot = captureSlot(mode, port);
  if (!slot) {
    const QString caption = mode == ModeTap ? QString(KorvexText::tr("Capture Window_Port A & B"))
                                            : PortCaption(KorvexText::tr("Capture Window"), port);
    auto* window = new capture::TFrmShowCaptured({mode, port}, caption);
    window->openCaptureSetup = [this](int p) { OpenCaptureSetupWindow(p); };
    // Empties the slot as soon as the window reports its closing. Deletion on close happens later,
    // from the event loop, and an opening in between would otherwise bring up the dying window.
    // The slot is a member of this controller, so the captured reference outlives the call.
    window->formClosed = [&slot] { slot = nullptr; };
    AddToolWindow(window, true)->resize(617, 444);
    slot = window;
  }
  BringUp(slot);
}

capture::TFrmCapturedOption* MainController::captureOptionWindow() const {
  return FrmCapturedOption;
}

void MainController::OpenCaptureOptionWindow() {
  if (!DeviceConnected) return;
  if (!FrmCapturedOption) {
    const auto file = settings::capture_option_file(WorkSpaceDir.get());
    auto* window = new capture::TFrmCapturedOption(file);
    window->formClosed = [this] { FrmCapturedOption = nullptr; };
    // A mode switch leaves it open; it is freed when it closes.
    QMdiSubWindow* frame = AddToolWindow(window, false);
    // AddToolWindow was given false to keep the window out of the mode switch, which also turned
    // deletion on close off. It is turned on again here, so this has to come after that call.
    window->setAttribute(Qt::WA_DeleteOnClose);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    SystemMenuAndMinimiseOnly(frame);
    frame->resize(294, 208);
    // The load works on a local copy that starts with the current option. CaptureOption is written
    // afterwards, whether or not a message had to be shown.
    int32_t option = CaptureOption;
    if (auto load = settings::LoadCaptureOption(file, option); load.box)
      platform::show_box(*load.box);
    CaptureOption = option;
    FrmCapturedOption = window;
  }
  BringUp(FrmCapturedOption);
}

void MainController::OpenMediaTypeWindow(int port) {
  if (!DeviceConnected || !IsPort(port)) return;
  // The caption is used only when the window is built. That is enough, because a mode switch
  // closes the window and the next opening builds it with the new mode's caption.
  const QString caption = CurrentMode == ModeTap
                              ? QString(KorvexText::tr("Media Type Setup_Port A & B"))
                              : PortCaption(KorvexText::tr("Media Type Setup"), port);
  TFrmSetMediaType* window = openPortWindow(
      FrmSetMediaType[port - 1], port, caption, 310, 237, [port](TFrmSetMediaType& w) {
        w.VMRavik_MediaType1->Initial(static_cast<uint8_t>(port - 1), w.VMRavik_MediaType1);
      });
  // A reference, so the load below writes straight into the shared settings of this port.
  Ravik_SetMediaType_T& record = PortSettings[port - 1].MediaType;
  record.Port = static_cast<uint8_t>(port);
  if (auto load = settings::LoadMediaTypeConfig(settings::media_type_file(WorkSpaceDir.get(), port),
                                                &record);
      load.box)
    platform::show_box(*load.box);
  // The flag is read and cleared in one step, so these values replace what the file gave just once
  // per port. It must stay after the load, which would otherwise overwrite them; later openings
  // show the file's values.
  if (std::exchange(media_type_first_open_[port - 1], false)) {
    record.MediaType = 7;
    record.Ability = 0x0F;
  }
  window->VMRavik_MediaType1->SyncParameter(record, {});
}

void MainController::OpenXTrailerWindow(int port) {
  if (!DeviceConnected || !IsPort(port)) return;
  TFrmTxXTrailer* window = openPortWindow(
      FrmTxXTrailer[port - 1], port, PortCaption(KorvexText::tr("XTrailer Setup"), port), 445, 290,
      [port](TFrmTxXTrailer& w) {
        const auto index = static_cast<uint8_t>(port - 1);
        w.VMRavik_TxXTrailerSetup1->Initial(index, w.VMRavik_TxXTrailerSetup1);
        w.VMRavik_RxDTrailerSetup1->Initial(index, w.VMRavik_RxDTrailerSetup1);
      });
  T_OPRavik_Template& s = PortSettings[port - 1];
  // Clears the named fields of both records once per port. Later openings leave them alone and
  // show what the settings hold by then.
  if (std::exchange(xtrailer_first_open_[port - 1], false)) {
    s.TxXTrailer.DIOffset = s.TxXTrailer.Enable = 0;
    s.TxXTrailer.ResetSerialNumber = s.TxXTrailer.AppendTimeStamp = 0;
    s.RxXTrailer.DIOffset = s.RxXTrailer.Enable = 0;
  }
  // The record carries the port number, 1 or 2, while the controls were given the index, 0 or 1.
  s.TxXTrailer.Port = static_cast<uint16_t>(port);
  window->VMRavik_TxXTrailerSetup1->SyncParameter(s.TxXTrailer, {});
  s.RxXTrailer.Port = static_cast<uint16_t>(port);
  window->VMRavik_RxDTrailerSetup1->SyncParameter(s.RxXTrailer, {});
}

void MainController::OpenFlowControlWindow(int port) {
  if (!DeviceConnected || !IsPort(port)) return;
  TFrmSetFlowControl* window = openPortWindow(
      FrmSetFlowControl[port - 1], port, PortCaption(KorvexText::tr("Flow Control Setup"), port),
      315, 140, [port](TFrmSetFlowControl& w) {
        w.VMRavik_FlowControl1->Initial(static_cast<uint8_t>(port - 1), w.VMRavik_FlowControl1);
      });
  Ravik_FlowControl_T& record = PortSettings[port - 1].FlowControl;
  record.Port = static_cast<uint8_t>(port);
  // Runs on each opening, so a window that was already open also takes over the port's current
  // record.
  window->VMRavik_FlowControl1->SyncParameter(record, {});
}

void MainController::OpenRxBertWindow(int port) {
  if (!DeviceConnected || !IsPort(port)) return;
  // This window needs no setup of its own, so the function run at its creation is empty.
  TFrm_SetRxBERT* window = openPortWindow(Frm_SetRxBERT[port - 1], port,
                                          PortCaption(KorvexText::tr("Rx BERT Setup"), port), 270,
                                          140, [](TFrm_SetRxBERT&) {});
  // Any value other than 0 shows as checked.
  window->chkRxBERT->setChecked(PortSettings[port - 1].RxBERT.Enable != 0);
}

txgen::TfrmMatrix* MainController::matrixWindow(int port) const {
  return IsPort(port) ? frmMatrix[port - 1].data() : nullptr;
}

void MainController::OpenMatrixWindow(int port) {
  if (!DeviceConnected || !IsPort(port)) return;
  const char letter = port == 1 ? 'A' : 'B';
  // For port 1 the path ends in Config/Matrix/Matrix_PortA.mtx below the workspace folder. It is
  // put together on each opening and so follows a change of workspace.
  const std::string file = (std::filesystem::path(WorkSpaceDir.get()) / "Config" / "Matrix" /
                            (std::string("Matrix_Port") + letter + ".mtx"))
                               .string();
  QPointer<txgen::TfrmMatrix>& slot = frmMatrix[port - 1];
  if (!slot) {
    slot = new txgen::TfrmMatrix(port);
    AddToolWindow(slot, true);
  }
  txgen::TfrmMatrix* window = slot;
  // The code has to be in place before ShowSpeedMode runs, as in the link event's handler. It is
  // set here too because a new window has missed the events that came before it.
  window->LinkCode = PortLinkCode[port - 1];
  window->ShowSpeedMode();
  // The file is read again on every opening, also when the window is already there.
  window->LoadMatrixFile(file);
  BringUp(window);
  // The running state is kept outside the window, so a window opened during a transmission still
  // shows its start button pressed.
  window->tlbtnStart->setChecked(TxRunning[port - 1] != 0);
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    // Whatever state the frame was in, it ends up normal, so the size set below applies to it. The
    // texts are fitted once more because BringUp did so at the earlier size.
    frame->showMinimized();
    frame->showNormal();
    frame->resize(796, 440);
    controls::FitTextsOf(window);
  }
}

TFrmSysLog* MainController::logWindow() const { return FrmSysLog; }

TFormSetLanguage* MainController::languageWindow() const { return FormSetLanguage; }

TFrm_Password* MainController::accessLock() const { return Frm_Password; }

TFrmFPGADownlad* MainController::fpgaDownloadWindow() const { return FrmFPGADownlad; }

void MainController::CreateAboutBox() {
  // As a child of main_ the box is deleted together with it.
  if (!about_) about_ = new TAboutBox(main_);
}

void MainController::CreateAddressBookWindow() {
  if (FrmAddressBook) return;
  // The folder is passed as a function, so the address book asks for the workspace when it needs
  // it and is not tied to the one in use now.
  FrmAddressBook = new controls::TFrmAddressBook(
      [] { return std::filesystem::path(WorkSpaceDir.get()); }, main_);
  // A child widget that was never hidden would appear by itself together with its parent.
  FrmAddressBook->hide();
}

void MainController::CreatePacketEditWindow() {
  if (!txgen::frmMatrix_PktEdit) txgen::frmMatrix_PktEdit = new txgen::TfrmMatrix_PktEdit(main_);
}

void MainController::OpenAddressBookWindow() {
  // Placed only while hidden: a shown window is left where the user put it.
  if (!FrmAddressBook || FrmAddressBook->isVisible()) return;
  // AddToolWindow is not used here, since with a true flag it would delete the address book on
  // closing, while capture setup windows are handed a pointer to its control.
  QMdiSubWindow* frame = main_->mdiArea->addSubWindow(FrmAddressBook);
  frame->setWindowTitle(KorvexText::tr("Address Book"));
  frame->setGeometry(3, 25, 746, 324);
  // A mode switch closes its frame; the window itself only hides (it leaves the frame then).
  frame->setProperty(kClosesOnModeSwitch, true);
  FrmAddressBook->show();  // a closed window stays hidden in a new frame unless shown itself
  frame->show();
}

void MainController::CreateCounterWindow() {
  if (frmCounterPanel) return;
  frmCounterPanel = new counters::TfrmCounterPanel();
  frmCounterPanel->hide();
  // In use means that the refresh timer runs, whether or not the window can be seen. The counter
  // dump timer asks this; the dashboard's query asks for visibility instead.
  counterWindowInUse = [this] {
    return frmCounterPanel && frmCounterPanel->TimerRefreshCounter->isActive();
  };
}

void MainController::ViewCounterWindow1Click() {
  if (frmCounterPanel) frmCounterPanel->Open(main_->mdiArea);
}

void MainController::OpenLogWindow() {
  if (!FrmSysLog) {
    FrmSysLog = new TFrmSysLog();
    QMdiSubWindow* frame = AddToolWindow(FrmSysLog, false);
    // Placed by the main window's width: at 1920 the frame starts at x = 1470 and ends at 1620.
    // This happens only at creation, so a log window that still exists stays where the user moved
    // it.
    frame->setGeometry(main_->width() - 450, 20, 150, 180);
  }
  BringUp(FrmSysLog);
}

void MainController::OpenLanguageWindow() {
  if (!DeviceConnected) return;
  if (!FormSetLanguage) {
    FormSetLanguage = new TFormSetLanguage();
    AddToolWindow(FormSetLanguage, false)->resize(307, 208);
  }
  BringUp(FormSetLanguage);
}

void MainController::ThreshholdClick() {
  if (!DeviceConnected) return;
  using counters::frmMeterThreshold;
  // Makes the window if there is none yet; the lines below use frmMeterThreshold without testing
  // it and depend on this call. The target is set on each opening, for an existing window too.
  counters::EnsureThresholdWindow(main_->mdiArea)->SetApplyTarget(&threshold_apply_);
  counters::PlaceToolFrame(frmMeterThreshold, QPoint(25, 25), QSize(440, 491));
  // When the preparation returns false, the window is not brought up.
  if (!frmMeterThreshold->PrepareOpening(QString::fromStdString(WorkSpaceDir.get()))) return;
  BringUp(frmMeterThreshold);
}

counters::TfrmMeters* MainController::EnsureDashboard() {
  using counters::frmMeters;
  if (frmMeters) return frmMeters;
  frmMeters = new counters::TfrmMeters(main_->mdiArea, QString::fromStdString(WorkSpaceDir.get()));
  // Asked whenever the dashboard wants to know, so it also holds for a counter window created
  // later; without one the answer is false.
  frmMeters->SetCounterWindowQuery(
      [this] { return frmCounterPanel && frmCounterPanel->isVisible(); });
  QMdiSubWindow* frame = main_->mdiArea->addSubWindow(frmMeters);
  // Creating the dashboard shows nothing by itself: frame and window are both hidden until
  // DashBoardClick brings them up.
  frame->hide();
  frmMeters->hide();
  if (counters::frmMeterThreshold) counters::frmMeterThreshold->SetApplyTarget(&threshold_apply_);
  return frmMeters;
}

void MainController::DashBoardClick() {
  if (!DeviceConnected) return;
  counters::TfrmMeters* dashboard = EnsureDashboard();
  const uint8_t kind = CurrentMode == ModePg ? 2 : 6;
  counters::PlaceToolFrame(dashboard, QPoint(25, 25), QSize(714, 597));
  dashboard->StartMeters(QString::fromStdString(WorkSpaceDir.get()), kind, true);
  // Reports are started for both ports, whichever one is selected.
  StartCounterReports(1);
  StartCounterReports(2);
  BringUp(dashboard);
}

void MainController::AlarmInfoClick() {
  if (!DeviceConnected) return;
  counters::ShowToolFrame(counters::EnsureAlarmLogWindow(main_->mdiArea), QPoint(25, 25),
                          QSize(720, 480));
}

void MainController::mniLoadLogClick() {
  controls::FileDialogRequest request;
  request.parent = main_;
  request.folder =
      std::filesystem::path(AppDir.get()) / "WorkSpace" / "user" / "Record" / "Monitor";
  request.filters = {"csv (*.csv)"};
  request.default_suffix = "csv";
  const std::optional<controls::FileDialogChoice> choice = chooseLogFile(request);
  // No choice, as after a cancelled dialog, opens nothing.
  if (choice) counters::OpenMeterLogViewer(main_->mdiArea, choice->file);
}

void MainController::HelpAbout1Execute() {
  // Blocks here until the box is closed or hidden; before CreateAboutBox has run the menu item
  // does nothing.
  if (about_) about_->exec();
}

void MainController::FileSaveAs1Execute() {
  SaveFileRequest request;
  request.title = KorvexText::tr("Save WorkSpace As...");
  request.folder = QString::fromStdString(settings::workspace_root(AppDir.get()).string());
  request.filter = QString(KorvexText::tr("Config")) + " (*.cfg)";
  request.default_suffix = "cfg";
  const QString file = ChooseSaveFile(main_, request);
  // An empty name means that no file was chosen, so nothing is saved.
  if (file.isEmpty()) return;
  const WorkSpaceSaveOutcome saved = SaveWorkSpaceAs(file.toStdString());
  // Message and caption are independent: either may be absent, and the title changes only when a
  // caption came back.
  if (saved.message) platform::show_box(*saved.message);
  if (saved.caption) main_->setWindowTitle(QString::fromStdString(*saved.caption));
}

void MainController::btnLoadDWorkSpaceClick() { LoadDefaultWorkSpace(*this); }

void MainController::IFGConverterClick() {
  if (!frmIFGConverter) {
    frmIFGConverter = new txgen::TfrmIFGConverter();
    QMdiSubWindow* frame = AddToolWindow(frmIFGConverter, true);
    // Closing the frame, by the user or a mode switch, only hides it with its values.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    SystemMenuAndMinimiseOnly(frame);
    frame->setWindowTitle(KorvexText::tr("IFG Converter"));
    frame->setGeometry(25, 25, 414, 214);
  }
  BringUp(frmIFGConverter);
}

void MainController::FPGADownload1Click() {
  if (!DeviceConnected) return;
  if (!Frm_Password) {
    auto* lock = new TFrm_Password(portsetup::FpgaAccessFile());
    lock->setWindowTitle(KorvexText::tr("FPGA Download"));
    // The menu item opens just the password window; the download window follows when that one
    // calls onAccepted.
    lock->onAccepted = [this] { OpenFpgaDownloadWindow(); };
    AddToolWindow(lock, true)->resize(230, 148);
    Frm_Password = lock;
  }
  BringUp(Frm_Password);
}

void MainController::OpenFpgaDownloadWindow() {
  TFrmFPGADownlad* window = FrmFPGADownlad;
  if (!window) {
    window = new TFrmFPGADownlad(std::filesystem::path(AppDir.get()) / "FPGA");
    QMdiSubWindow* frame = AddToolWindow(window, true);
    SystemMenuAndMinimiseOnly(frame);
    frame->setGeometry(100, 100, 370, 180);
    FrmFPGADownlad = window;
  }
  // A window left minimised or maximised goes back to normal before it is shown.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    frame->setWindowState(Qt::WindowNoState);
  BringUp(window);
}

void MainController::FormCreate() {
  // Every window without an icon of its own, the tool windows' frames too, shows the program's.
  QApplication::setWindowIcon(ProgramIcon());
  // Without a window manager nothing maximises the window: its own geometry fills the screen.
  if (const QScreen* screen = main_->screen()) main_->setGeometry(screen->availableGeometry());
  main_->setWindowState(Qt::WindowMaximized);
  // The function returns the window title. It runs before the timers start, so their first ticks
  // find the program state prepared.
  main_->setWindowTitle(QString::fromStdString(PrepareProgramState(platform::show_box)));
  main_->Timer1->start();
  main_->TimerCounterMonitor->start();
}

bool MainController::FormShow() {
  // The status is kept in a member because the return value says only whether it worked. On
  // failure the connection is not finished and the window is not brought to the front.
  startup_status_ = ConnectTester();
  if (startup_status_ != kExitStarted) return false;
  FinishConnection(*this, *this);
  // Brought to the front maximised once the tester is connected. Minimising first, as a
  // repaint trick, races with the window manager, which may carry out the minimise last.
  main_->showMaximized();
  main_->raise();
  main_->activateWindow();
  return true;
}

void MainController::FormClose() { RunShutdownSequence(*this); }

QMdiSubWindow* MainController::AddToolWindow(QWidget* window, bool closes_on_mode_switch) {
  // The one flag decides two things: whether closing deletes the window, and whether
  // CloseToolWindows closes its frame. A window that needs them to differ changes the attribute
  // after this call.
  window->setAttribute(Qt::WA_DeleteOnClose, closes_on_mode_switch);
  QMdiSubWindow* frame = main_->mdiArea->addSubWindow(window);
  frame->setProperty(kClosesOnModeSwitch, closes_on_mode_switch);
  // A default place; callers that set a geometry of their own override it.
  frame->move(25, 25);
  return frame;
}

void MainController::ShowProgress(int maximum) {
  if (!progress_frame_) {
    progress_frame_ = main_->mdiArea->addSubWindow(progress_);
    // Closing the frame must not delete it, because it and the progress window inside are used
    // again by the next sequence.
    progress_frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set on the frame itself: the flags handed to addSubWindow gain a system menu, and with it
    // a close box.
    progress_frame_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                    Qt::WindowMinMaxButtonsHint);
  }
  // The range comes first, so that 0 is a valid position in the new one. With a maximum of 0 the
  // bar shows a busy indicator in place of a percentage.
  progress_->ProgressBar1->setRange(0, maximum);
  progress_->ProgressBar1->setValue(0);
  // Whatever the user made of it during the last sequence, it starts normal at its place.
  progress_frame_->setWindowState(Qt::WindowNoState);
  progress_frame_->setGeometry(25, 225, 423, 52);
  progress_frame_->show();
  progress_frame_->raise();
}

void MainController::SetProgressPosition(int position) {
  // Works without a frame too, since the bar exists from the constructor on. A position outside
  // the range is ignored by the bar.
  progress_->ProgressBar1->setValue(position);
}

void MainController::SetProgressCaption(const std::string& caption) {
  progress_->setWindowTitle(QString::fromStdString(caption));
}

void MainController::HideProgress() {
  // There is no frame until the first ShowProgress.
  if (progress_frame_) progress_frame_->hide();
}

void MainController::SelectModePanel(uint8_t mode) {
  if (dockable_) dockable_->SelectModePanel(mode);
}

void MainController::ApplyMenuState(const ModeMenuState& s) {
  TMainForm& m = *main_;
  // A submenu is switched through its menuAction, which greys or hides its entry in the parent
  // menu.
  m.MatrixSetup->menuAction()->setEnabled(s.MatrixSetup);
  m.DTrailer->menuAction()->setEnabled(s.DTrailer);
  m.FlowControl->menuAction()->setEnabled(s.FlowControl);
  m.RxBERT1->menuAction()->setEnabled(s.RxBERT1);
  m.ViewCapturePG->menuAction()->setVisible(s.ViewCapturePG_visible);
  // Optional fields are applied only when they hold a value; an empty one leaves the item as it
  // is. The plain fields are written every time.
  if (s.ViewCapturePortA) m.ViewCapturePortA->setEnabled(*s.ViewCapturePortA);
  if (s.ViewCapturePortB) m.ViewCapturePortB->setEnabled(*s.ViewCapturePortB);
  m.ViewCaptureWindowTAP->setVisible(s.ViewCaptureWindowTAP_visible);
  m.CaptureSetupPortA->setEnabled(s.CaptureSetup);
  m.CaptureSetupPortB->setEnabled(s.CaptureSetup);
  m.miSetMediaTypeTAP->setVisible(s.miSetMediaTypeTAP_visible);
  m.miSetMediaTypeTAP->setEnabled(s.miSetMediaTypeTAP_enabled);
  m.miSetMediaTypePG->menuAction()->setVisible(s.miSetMediaTypePG_visible);
  m.tbPortA->setEnabled(s.tbPortA_enabled);
  m.tbPortB->setEnabled(s.tbPortB_enabled);
  if (s.tbPortA_down) m.tbPortA->setChecked(*s.tbPortA_down);
  if (s.tbPortB_down) m.tbPortB->setChecked(*s.tbPortB_down);
  m.tlbEnableXtrailerPadding->setEnabled(s.padding_enabled);
}

void MainController::SetPaddingButtonEnabled(bool enabled) {
  main_->tlbEnableXtrailerPadding->setEnabled(enabled);
  // Paints at once; a normal update would wait for the event loop, which a running sequence may be
  // holding up.
  main_->tlbEnableXtrailerPadding->repaint();
}

void MainController::SetStatusModeText(const std::string& text) {
  // Panel 1 holds the mode text, panel 2 the adapter name.
  main_->StatusPanel[1]->setText(QString::fromStdString(text));
}

void MainController::CloseToolWindows() {
  // These windows exist only once they have been opened, hence the tests. They are closed by their
  // own CloseWindow, ahead of the general pass over the marked frames.
  if (counters::frmMeterAlarmLog) counters::frmMeterAlarmLog->CloseWindow();
  if (counters::frmMeters) counters::frmMeters->CloseWindow();
  if (counters::frmMeterThreshold) counters::frmMeterThreshold->CloseWindow();
  // Its close runs also while it is hidden and outside any frame.
  if (frmCounterPanel) frmCounterPanel->CloseWindow();
  // Their Stop is part of the sequence that closes them.
  for (const QPointer<txgen::TfrmMatrix>& matrix : frmMatrix)
    if (matrix) matrix->CloseInSequence();
  // The list is a copy, so closing frames inside the loop does not disturb it. Frames marked
  // false, such as the log's and the language window's, stay open.
  for (QMdiSubWindow* frame : main_->mdiArea->subWindowList())
    if (frame->property(kClosesOnModeSwitch).toBool()) frame->close();
  // Hiding the dialog also ends its exec, so HelpAbout1Execute returns.
  if (about_) about_->hide();
}

void MainController::RefreshCounterGrid() {
  if (frmCounterPanel) frmCounterPanel->RefreshCounterGrid();
}

void MainController::ControlWindowResize() {
  if (dockable_) dockable_->update();
}

void MainController::SetWatchdogTimerRunning(bool running) {
  if (running)
    main_->Timer1->start();
  else
    main_->Timer1->stop();
}

void MainController::ShowAdapterName() {
  main_->StatusPanel[2]->setText(KorvexText::tr("Korvex Ethernet Adapter"));
}

void MainController::CreateControlWindow() {
  if (dockable_) return;
  dockable_ = new TDockableForm();
  // A click on a frame switches straight away, while one on a picture goes through
  // ConfirmModeSwitch.
  dockable_->onPanelClick = [this](uint8_t mode) { SwitchToMode(*this, mode); };
  dockable_->onPictureClick = [this](uint8_t mode) { ConfirmModeSwitch(*this, mode); };
  main_->LeftDockPanel->setWindowTitle(KorvexText::tr("Control Window"));
  // The dock panel takes ownership, which is why the destructor does not delete this window.
  main_->LeftDockPanel->setWidget(dockable_);
  main_->LeftDockPanel->show();
  dockable_->BuildAdapterTree();
}

void MainController::RefreshLinkStatus() {
  // Copied once, so the tree, the buttons and the counter window agree even if a code changes
  // during the refresh.
  const uint16_t codes[2] = {PortLinkCode[0], PortLinkCode[1]};
  if (dockable_) dockable_->ShowLinkCodes(codes[0], codes[1]);
  QToolButton* buttons[2] = {main_->tbPortA, main_->tbPortB};
  for (int i = 0; i < 2; ++i) {
    const LinkDisplay d = LinkDisplayFor(i + 1, codes[i], TesterAnswering());
    buttons[i]->setIcon(LinkIcon(d.tool_button_picture));
    // Only the window's own texts need the counter window; the speed text below is set for both
    // ports without it as well.
    if (frmCounterPanel) {
      frmCounterPanel->LinkText[i] = d.LinkText;
      frmCounterPanel->DuplexText[i] = d.DuplexText;
      frmCounterPanel->SpeedText[i] = d.SpeedText;
      frmCounterPanel->SpeedMbps[i] = d.SpeedMbps;
    }
    // The counter window's speed text sets the port's rate limits.
    SetCounterSpeedText(i + 1, d.SpeedText);
  }
}

void MainController::showDeviceInfo(bool shown) {
  if (!dockable_) return;
  if (!shown) {
    // Unchecking the item blanks the memo and reads nothing from the adapter.
    dockable_->ShowProperties({});
    return;
  }
  RavikDeviceInfo_T info;
  QStringList lines;
  // The info is used only after a successful read. When the read fails the list stays empty, and
  // the memo is blanked instead of keeping old properties.
  if (ReadAdapterInfo(info))
    for (const std::string& line : AdapterPropertyLines(info))
      lines << QString::fromStdString(line);
  dockable_->ShowProperties(lines);
}
