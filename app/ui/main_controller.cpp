#include "app/ui/main_controller.h"

#include "app/core/adapter_properties.h"
#include "app/core/counter_dump.h"
#include "app/core/device_events.h"
#include "app/core/link_display.h"
#include "app/core/mode_switch.h"
#include "app/core/port_counters.h"
#include "app/core/program_state.h"
#include "app/core/shutdown_sequence.h"
#include "app/core/workspace_commands.h"
#include "app/settings/program_paths.h"
#include "app/ui/about_box.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_form.h"
#include "app/ui/pictures.h"
#include "app/ui/progress_bar_form.h"
#include "app/ui/save_file_dialog.h"
#include "app/ui/set_language_form.h"
#include "app/ui/sys_log_form.h"
#include "controls/address_book_form.h"
#include "counters/counter_panel.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include <filesystem>

namespace {
// Tool windows that a mode switch closes carry this property.
constexpr char kClosesOnModeSwitch[] = "closesOnModeSwitch";

// Shows a tool window, an existing one again, in front of the others.
void BringUp(QWidget* window) {
  if (!window) return;
  window->show();
  if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
    frame->show();
    frame->raise();
  }
}
}  // namespace

MainController::MainController(QObject* parent) : QObject(parent) {
  events_ = new DeviceEvents(this);
  main_ = new TMainForm();
  progress_ = new TFrmProgressBar();
  connect(events_, &DeviceEvents::linkStatusChanged, this, [this] { RefreshLinkStatus(); });
  connectMenus();
  main_->onClose = [this] { FormClose(); };
  connect(main_->Timer1, &QTimer::timeout, this, [this] { watchdog_.Tick(*this); });
  connect(main_->TimerCounterMonitor, &QTimer::timeout, this, [this] {
    if (counterWindowInUse && counterWindowInUse()) WriteCounterDump();
  });
}

MainController::~MainController() {
  delete frmCounterPanel;
  delete progress_;
  delete main_;
}

void MainController::connectMenus() {
  connect(main_->FileExitItem, &QAction::triggered, main_, &QWidget::close);
  connect(main_->midControlWindow, &QAction::triggered, this, [this] {
    if (dockable_) main_->LeftDockPanel->show();
  });
  connect(main_->DeviceInfo, &QAction::toggled, this, [this](bool on) { showDeviceInfo(on); });
  connect(main_->aLogWindow, &QAction::triggered, this, [this] { OpenLogWindow(); });
  connect(main_->miLanguage, &QAction::triggered, this, [this] { OpenLanguageWindow(); });
  connect(main_->AddressBook, &QAction::triggered, this, [this] { OpenAddressBookWindow(); });
  connect(main_->HelpAboutItem, &QAction::triggered, this, [this] { HelpAbout1Execute(); });
  connect(main_->FileSaveAs1, &QAction::triggered, this, [this] { FileSaveAs1Execute(); });
  connect(main_->miFileOpen, &QAction::triggered, this, [this] { btnLoadDWorkSpaceClick(); });
  connect(main_->btnLoadDWorkSpace, &QToolButton::clicked, this,
          [this] { btnLoadDWorkSpaceClick(); });
  connect(main_->ViewCounterWindow1, &QAction::triggered, this, [this] { ViewCounterWindow1Click(); });
  connect(main_->tbViewCounter, &QToolButton::clicked, this, [this] { ViewCounterWindow1Click(); });
}

TFrmSysLog* MainController::logWindow() const { return FrmSysLog; }

TFormSetLanguage* MainController::languageWindow() const { return FormSetLanguage; }

void MainController::CreateAboutBox() {
  if (!about_) about_ = new TAboutBox(main_);
}

void MainController::CreateAddressBookWindow() {
  if (FrmAddressBook) return;
  FrmAddressBook = new controls::TFrmAddressBook(
      [] { return std::filesystem::path(WorkSpaceDir.get()); }, main_);
  FrmAddressBook->hide();
}

void MainController::OpenAddressBookWindow() {
  // Placed only while hidden: a shown window is left where the user put it.
  if (!FrmAddressBook || FrmAddressBook->isVisible()) return;
  QMdiSubWindow* frame = main_->mdiArea->addSubWindow(FrmAddressBook);
  frame->setWindowTitle("Address Book");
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

void MainController::HelpAbout1Execute() {
  if (about_) about_->exec();
}

void MainController::FileSaveAs1Execute() {
  SaveFileRequest request;
  request.title = "Save WorkSpace As...";
  request.folder = QString::fromStdString(settings::workspace_root(AppDir.get()).string());
  request.filter = "Config (*.cfg)";
  request.default_suffix = "cfg";
  const QString file = ChooseSaveFile(main_, request);
  if (file.isEmpty()) return;
  if (const auto caption = SaveWorkSpaceAs(file.toStdString()))
    main_->setWindowTitle(QString::fromStdString(*caption));
}

void MainController::btnLoadDWorkSpaceClick() { LoadDefaultWorkSpace(*this); }

void MainController::FormCreate() {
  main_->setWindowState(Qt::WindowMaximized);
  main_->setWindowTitle(QString::fromStdString(PrepareProgramState()));
  main_->Timer1->start();
  main_->TimerCounterMonitor->start();
}

bool MainController::FormShow() {
  if (!ConnectTester()) return false;
  FinishConnection(*this, *this);
  main_->showMinimized();
  main_->showMaximized();
  return true;
}

void MainController::FormClose() { RunShutdownSequence(*this); }

QMdiSubWindow* MainController::AddToolWindow(QWidget* window, bool closes_on_mode_switch) {
  window->setAttribute(Qt::WA_DeleteOnClose, closes_on_mode_switch);
  QMdiSubWindow* frame = main_->mdiArea->addSubWindow(window);
  frame->setProperty(kClosesOnModeSwitch, closes_on_mode_switch);
  frame->move(25, 25);
  return frame;
}

void MainController::ShowProgress(int maximum) {
  if (!progress_frame_) {
    progress_frame_ = main_->mdiArea->addSubWindow(progress_);
    progress_frame_->setAttribute(Qt::WA_DeleteOnClose, false);
    // Set on the frame itself: the flags handed to addSubWindow gain a system menu, and with it
    // a close box.
    progress_frame_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint |
                                    Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
  }
  progress_->ProgressBar1->setRange(0, maximum);
  progress_->ProgressBar1->setValue(0);
  // Whatever the user made of it during the last sequence, it starts normal at its place.
  progress_frame_->setWindowState(Qt::WindowNoState);
  progress_frame_->setGeometry(25, 225, 423, 52);
  progress_frame_->show();
  progress_frame_->raise();
}

void MainController::SetProgressPosition(int position) { progress_->ProgressBar1->setValue(position); }

void MainController::SetProgressCaption(const std::string& caption) {
  progress_->setWindowTitle(QString::fromStdString(caption));
}

void MainController::HideProgress() {
  if (progress_frame_) progress_frame_->hide();
}

void MainController::SelectModePanel(uint8_t mode) {
  if (dockable_) dockable_->SelectModePanel(mode);
}

void MainController::ApplyMenuState(const ModeMenuState& s) {
  TMainForm& m = *main_;
  m.MatrixSetup->menuAction()->setEnabled(s.MatrixSetup);
  m.DTrailer->menuAction()->setEnabled(s.DTrailer);
  m.FlowControl->menuAction()->setEnabled(s.FlowControl);
  m.RxBERT1->menuAction()->setEnabled(s.RxBERT1);
  m.ViewCapturePG->menuAction()->setVisible(s.ViewCapturePG_visible);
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
  main_->tlbEnableXtrailerPadding->repaint();
}

void MainController::SetStatusModeText(const std::string& text) {
  main_->StatusPanel[1]->setText(QString::fromStdString(text));
}

void MainController::CloseToolWindows() {
  // Its close runs also while it is hidden and outside any frame.
  if (frmCounterPanel) frmCounterPanel->CloseWindow();
  for (QMdiSubWindow* frame : main_->mdiArea->subWindowList())
    if (frame->property(kClosesOnModeSwitch).toBool()) frame->close();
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

void MainController::ShowAdapterName() { main_->StatusPanel[2]->setText("Korvex Ethernet Adapter"); }

void MainController::CreateControlWindow() {
  if (dockable_) return;
  dockable_ = new TDockableForm();
  dockable_->onPanelClick = [this](uint8_t mode) { SwitchToMode(*this, mode); };
  dockable_->onPictureClick = [this](uint8_t mode) { ConfirmModeSwitch(*this, mode); };
  main_->LeftDockPanel->setWindowTitle("Control Window");
  main_->LeftDockPanel->setWidget(dockable_);
  main_->LeftDockPanel->show();
  dockable_->BuildAdapterTree();
}

void MainController::RefreshLinkStatus() {
  const uint16_t codes[2] = {PortLinkCode[0], PortLinkCode[1]};
  if (dockable_) dockable_->ShowLinkCodes(codes[0], codes[1]);
  QToolButton* buttons[2] = {main_->tbPortA, main_->tbPortB};
  for (int i = 0; i < 2; ++i) {
    const LinkDisplay d = LinkDisplayFor(i + 1, codes[i]);
    buttons[i]->setIcon(LinkIcon(d.tool_button_picture));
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
    dockable_->ShowProperties({});
    return;
  }
  RavikDeviceInfo_T info;
  QStringList lines;
  if (ReadAdapterInfo(info))
    for (const std::string& line : AdapterPropertyLines(info)) lines << QString::fromStdString(line);
  dockable_->ShowProperties(lines);
}
