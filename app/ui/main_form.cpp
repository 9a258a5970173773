#include "app/ui/main_form.h"

#include "app/ui/edit_commands.h"
#include "app/ui/pictures.h"
#include "app/ui/tile_windows.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

QAction* item(QMenu* menu, const QString& caption, const QString& object_name,
              const QKeySequence& shortcut = {}) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(object_name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  return a;
}

QAction* hidden_item(QMenu* menu, const QString& caption, const QString& object_name,
                     const QKeySequence& shortcut = {}) {
  QAction* a = item(menu, caption, object_name, shortcut);
  a->setVisible(false);
  return a;
}

// An action of the window itself, in no menu: its shortcut works while the menu item that stands
// for it stays hidden (a hidden action is a disabled one).
QAction* window_action(QWidget* window, const QString& object_name, const QKeySequence& shortcut) {
  auto* a = new QAction(window);
  a->setObjectName(object_name);
  a->setShortcut(shortcut);
  window->addAction(a);
  return a;
}

QMenu* submenu(QMenu* parent, const QString& caption, const QString& object_name) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(object_name);
  m->menuAction()->setObjectName(object_name);
  return m;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  mdiArea = new QMdiArea(this);
  mdiArea->setObjectName("mdiArea");
  setCentralWidget(mdiArea);

  LeftDockPanel = new QDockWidget(this);
  LeftDockPanel->setObjectName("LeftDockPanel");
  // The Control Window stays docked at the left: it can be neither moved nor floated.
  LeftDockPanel->setFeatures(QDockWidget::DockWidgetClosable);
  LeftDockPanel->setAllowedAreas(Qt::LeftDockWidgetArea);
  addDockWidget(Qt::LeftDockWidgetArea, LeftDockPanel);
  LeftDockPanel->hide();

  buildMenus();
  buildToolBars();
  buildStatusBar();
  // The product picture stays in the top right corner whatever the window's width.
  pnlIcon = new QLabel(this);
  pnlIcon->setObjectName("pnlIcon");
  pnlIcon->setPixmap(LinkIcon(18).pixmap(18, 18));
  pnlIcon->setContentsMargins(0, 0, 18, 0);
  menuBar()->setCornerWidget(pnlIcon, Qt::TopRightCorner);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  TimerCounterMonitor = new QTimer(this);
  TimerCounterMonitor->setObjectName("TimerCounterMonitor");
  TimerCounterMonitor->setInterval(300000);
}

void TMainForm::buildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu("&File");
  hidden_item(file, "&New", "FileNew1", QKeySequence("Ctrl+N"))->setEnabled(false);
  miFileOpen = item(file, "&Load Default WorkSpace", "miFileOpen", QKeySequence("Ctrl+L"));
  hidden_item(file, "&Save", "FileSave1", QKeySequence("Ctrl+S"))->setEnabled(false);
  hidden_item(file, "Save &As...", "miSaveAs");
  FileSaveAs1 = window_action(this, "FileSaveAs1", QKeySequence("Ctrl+A"));
  mniLoadLog = item(file, "Load Monitor Log", "mniLoadLog");
  file->addSeparator();
  FileExitItem = item(file, "E&xit", "FileExitItem");

  QMenu* edit = bar->addMenu("&Edit");
  CutItem = item(edit, "Cu&t", "CutItem", QKeySequence::Cut);
  CopyItem = item(edit, "&Copy", "CopyItem", QKeySequence::Copy);
  PasteItem = item(edit, "&Paste", "PasteItem", QKeySequence::Paste);
  connect(CutItem, &QAction::triggered, this, [] { RunEditCommand(EditCommand::Cut); });
  connect(CopyItem, &QAction::triggered, this, [] { RunEditCommand(EditCommand::Copy); });
  connect(PasteItem, &QAction::triggered, this, [] { RunEditCommand(EditCommand::Paste); });

  QMenu* view = bar->addMenu("View");
  AlarmInfo = item(view, "Alarm Info", "AlarmInfo");
  midControlWindow = item(view, "Control Window", "midControlWindow");
  hidden_item(view, "Log Window", "miLogWindow");
  aLogWindow = window_action(this, "aLogWindow", QKeySequence("Ctrl+Shift+L"));

  QMenu* capture = bar->addMenu("Capture");
  QMenu* setup = submenu(capture, "Capture Setup", "CaptureSetup");
  CaptureSetupPortA = item(setup, "Port A", "CaptureSetupPortA");
  CaptureSetupPortB = item(setup, "Port B", "CaptureSetupPortB");
  ViewCapturePG = submenu(capture, "Capture Window", "ViewCapturePG");
  ViewCapturePortA = item(ViewCapturePG, "Port A ", "ViewCapturePortA");
  ViewCapturePortB = item(ViewCapturePG, "Port B ", "ViewCapturePortB");
  ViewCaptureWindowTAP = item(capture, "Capture Window", "ViewCaptureWindowTAP");
  miCaptureOption = item(capture, "Capture Option", "miCaptureOption");

  QMenu* media = bar->addMenu("Media Type");
  miSetMediaTypeTAP = item(media, "Set Media Type", "miSetMediaTypeTAP");
  miSetMediaTypePG = submenu(media, "Set Media Type", "miSetMediaTypePG");
  SetMediaTypePortA = item(miSetMediaTypePG, "Port A", "SetMediaTypePortA");
  SetMediaTypePortB = item(miSetMediaTypePG, "Port B", "SetMediaTypePortB");

  QMenu* statistics = bar->addMenu("Statistics");
  QMenu* meter = submenu(statistics, "Meter", "Meter");
  DashBoard = item(meter, "DashBoard", "DashBoard");
  Threshhold = item(meter, "Threshold", "Threshhold");
  ViewCounterWindow1 = item(statistics, "Counter Window", "ViewCounterWindow1");
  QMenu* counter = submenu(statistics, "Counter", "Counter");
  counter->menuAction()->setVisible(false);
  item(counter, "Port A", "CounterPortA");
  item(counter, "Port B ", "CounterPortB");

  QMenu* pg = bar->addMenu("PG");
  MatrixSetup = submenu(pg, "Matrix Setup", "MatrixSetup");
  MatrixSetupPortA = item(MatrixSetup, "Port A", "MatrixSetupPortA");
  MatrixSetupPortB = item(MatrixSetup, "Port B", "MatrixSetupPortB");
  pg->addSeparator();
  pg->addSeparator();
  DTrailer = submenu(pg, "X-Trailer", "DTrailer");
  DTrailerPortA = item(DTrailer, "Port A", "DTrailerPortA");
  DTrailerPortB = item(DTrailer, "Port B", "DTrailerPortB");
  pg->addSeparator();
  FlowControl = submenu(pg, "Flow Control", "FlowControl");
  FlowControlPortA = item(FlowControl, "Port A", "FlowControlPortA");
  FlowControlPortB = item(FlowControl, "Port B", "FlowControlPortB");
  pg->addSeparator();
  RxBERT1 = submenu(pg, "Rx BERT", "RxBERT1");
  RxBERTPortA = item(RxBERT1, "Port A", "RxBERTPortA");
  RxBERTPortB = item(RxBERT1, "Port B", "RxBERTPortB");

  QMenu* tools = bar->addMenu("Tools");
  IFGConverter = item(tools, "IFG Converter", "IFGConverter");
  DeviceInfo = item(tools, "Device Info", "DeviceInfo");
  DeviceInfo->setCheckable(true);
  AddressBook = hidden_item(tools, "Address Book", "AddressBook");
  hidden_item(tools, "Device Discovery", "DeviceDiscovery");
  tools->addSeparator();
  FPGADownload1 = item(tools, "FPGA Download", "FPGADownload1");
  tools->addSeparator();
  miLanguage = item(tools, "Language", "miLanguage");

  QMenu* monitor = bar->addMenu("Monitor");
  monitor->menuAction()->setVisible(false);
  miMeters = item(monitor, "Meters", "miMeters");

  Window1 = bar->addMenu("&Window");
  Window1->setObjectName("Window1");
  Window1->menuAction()->setVisible(false);
  item(Window1, "&Cascade", "WindowCascade");
  item(Window1, "Tile &Horizontally", "WindowTileHorizontal");
  item(Window1, "Tile &Vertically", "WindowTileVertical");
  item(Window1, "&Minimize All", "WindowMinimizeAll");
  hidden_item(Window1, "&Arrange All", "WindowArrangeAll");

  QMenu* help = bar->addMenu("&Help");
  // The online help is not shipped: its item stays hidden and disabled and opens nothing.
  Help2 = hidden_item(help, "Help", "Help2");
  Help2->setEnabled(false);
  HelpAboutItem = item(help, "&About...", "HelpAboutItem");
}

QToolButton* TMainForm::addToolButton(QToolBar* bar, const QString& name, const QString& hint,
                                      const QIcon& icon) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setIcon(icon);
  b->setAutoRaise(true);
  bar->addWidget(b);
  return b;
}

void TMainForm::buildToolBars() {
  QToolBar* bar2 = addToolBar("ToolBar2");
  bar2->setObjectName("ToolBar2");
  bar2->setMovable(false);
  btnLoadDWorkSpace = addToolButton(bar2, "btnLoadDWorkSpace", "Load Default WorkSpace",
                                    ToolIcon(ToolPicture::LoadWorkspace));
  bar2->addSeparator();
  bar2->addAction(CutItem);
  bar2->addAction(CopyItem);
  bar2->addAction(PasteItem);
  bar2->addSeparator();
  QAction* tile = bar2->addAction(ToolIcon(ToolPicture::Tile), "Tile Horizontally");
  tile->setObjectName("ToolButton8");
  connect(tile, &QAction::triggered, this, [this] { TileHorizontally(*mdiArea); });
  bar2->addSeparator();

  addToolBarBreak();
  QToolBar* bar1 = addToolBar("ToolBar1");
  bar1->setObjectName("ToolBar1");
  bar1->setMovable(false);
  bar1->addSeparator();
  tbPortA = addToolButton(bar1, "tbPortA", "Port A", LinkIcon(26));
  tbPortB = addToolButton(bar1, "tbPortB", "Port B", LinkIcon(26));
  for (QToolButton* b : {tbPortA, tbPortB}) {
    b->setCheckable(true);
    b->setText(b == tbPortA ? "A" : "B");
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  tbPortA->setChecked(true);
  // Pressing one port button releases the other.
  connect(tbPortA, &QToolButton::clicked, this, [this] {
    tbPortA->setChecked(true);
    tbPortB->setChecked(false);
  });
  connect(tbPortB, &QToolButton::clicked, this, [this] {
    tbPortB->setChecked(true);
    tbPortA->setChecked(false);
  });
  bar1->addSeparator();
  btCaptureSetup = addToolButton(bar1, "btCaptureSetup", "Capture Setup",
                                 ToolIcon(ToolPicture::CaptureSetup));
  tbViewCaptureWindow = addToolButton(bar1, "tbViewCaptureWindow", "View Capture Window",
                                      ToolIcon(ToolPicture::CaptureWindow));
  tlbEnableXtrailerPadding = addToolButton(bar1, "tlbEnableXtrailerPadding", "",
                                           ToolIcon(ToolPicture::XTrailer));
  tlbEnableXtrailerPadding->setEnabled(false);
  bar1->addSeparator();
  tbViewCounter = addToolButton(bar1, "tbViewCounter", "View Counter",
                                ToolIcon(ToolPicture::Counter));
  btDashboard = addToolButton(bar1, "btDashboard", "View Dashboard",
                              ToolIcon(ToolPicture::Dashboard));
  tbAlarmInfo = addToolButton(bar1, "tbAlarmInfo", "View Alarm Info",
                              ToolIcon(ToolPicture::Alarm));
  bar1->addSeparator();
}

void TMainForm::buildStatusBar() {
  const int widths[3] = {500, 150, 50};
  for (int i = 0; i < 3; ++i) {
    StatusPanel[i] = new QLabel(this);
    StatusPanel[i]->setObjectName(QString("StatusPanel%1").arg(i));
    StatusPanel[i]->setMinimumWidth(widths[i]);
    statusBar()->addWidget(StatusPanel[i], i == 2 ? 1 : 0);
  }
}

bool TMainForm::event(QEvent* event) {
  // Hints go to panel 0 alone; shown as the status bar's own message they would cover the mode
  // and adapter panels.
  if (event->type() == QEvent::StatusTip) {
    StatusPanel[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

int TMainForm::SelectedPort() const { return tbPortA->isChecked() ? 1 : 2; }

void TMainForm::closeEvent(QCloseEvent* event) {
  // The shut-down sequence ends the process itself; a close that returns is refused.
  event->ignore();
  if (onClose) onClose();
}
