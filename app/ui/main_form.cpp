/*
 * Builds the frame of the main window: an MDI area in the centre, a left dock that starts hidden,
 * the menus, two rows of tool buttons, three status labels and two timers that are set up but not
 * started. The constructor creates the menus before the tool bars, because a tool bar reuses
 * actions the menus made. Apart from the edit commands, tiling and the port buttons, the actions
 * get no handler here; their owner connects them through the public pointers. Hover hints are
 * routed to the first status label, and a request to close goes to onClose instead of closing the
 * window.
 */
#include "app/ui/main_form.h"

#include "app/ui/edit_commands.h"
#include "app/ui/pictures.h"
#include "app/ui/tile_windows.h"
#include "platform/ui_text.h"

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

// The menu owns the new action. The object name lets code find it with findChild, which matters
// for the items whose return value is dropped below.
QAction* item(QMenu* menu, const QString& caption, const QString& object_name,
              const QKeySequence& shortcut = {}) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(object_name);
  if (!shortcut.isEmpty()) a->setShortcut(shortcut);
  return a;
}

// Returns the action so that a caller can go on to disable it too. An item disabled explicitly
// stays disabled even if it is made visible later, while one that is merely hidden comes back
// enabled.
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
  // A shortcut fires only for an action attached to a widget; being the window's child is not
  // enough, so without this call the key would do nothing.
  window->addAction(a);
  return a;
}

QMenu* submenu(QMenu* parent, const QString& caption, const QString& object_name) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(object_name);
  // The menu and the action that stands for it in the parent menu are two objects. Both get the
  // name, so a lookup by type finds either one.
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
  // The dock has no content yet, so it starts hidden; whoever puts a widget into it must also show
  // it.
  LeftDockPanel->hide();

  // The menus must come first: buildToolBars puts CutItem, CopyItem and PasteItem on a tool bar,
  // and those pointers have no initial value until buildMenus sets them.
  buildMenus();
  buildToolBars();
  buildStatusBar();
  // The product picture stays in the top right corner whatever the window's width.
  pnlIcon = new QLabel(this);
  pnlIcon->setObjectName("pnlIcon");
  pnlIcon->setPixmap(LinkIcon(18).pixmap(18, 18));
  // The right margin of 18 pixels keeps the picture off the window's edge.
  pnlIcon->setContentsMargins(0, 0, 18, 0);
  menuBar()->setCornerWidget(pnlIcon, Qt::TopRightCorner);

  // Both timers get just an interval here and stay stopped: 1000 ms is one second, 300000 ms is
  // five minutes. Starting them and connecting their timeouts is left to the owner.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  TimerCounterMonitor = new QTimer(this);
  TimerCounterMonitor->setObjectName("TimerCounterMonitor");
  TimerCounterMonitor->setInterval(300000);
}

// Fills in the action and menu pointers the header declares without initial values, so each of
// them must be assigned here before anyone reads it. The order of the calls is the order on
// screen.
void TMainForm::buildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu(KorvexText::tr("&File"));
  hidden_item(file, KorvexText::tr("&New"), "FileNew1", QKeySequence("Ctrl+N"))->setEnabled(false);
  miFileOpen =
      item(file, KorvexText::tr("&Load Default WorkSpace"), "miFileOpen", QKeySequence("Ctrl+L"));
  hidden_item(file, KorvexText::tr("&Save"), "FileSave1", QKeySequence("Ctrl+S"))
      ->setEnabled(false);
  hidden_item(file, KorvexText::tr("Save &As..."), "miSaveAs");
  // Carries the shortcut in place of the hidden miSaveAs item, which has none. Giving both the
  // same key would make it ambiguous once the item is shown.
  FileSaveAs1 = window_action(this, "FileSaveAs1", QKeySequence("Ctrl+A"));
  mniLoadLog = item(file, KorvexText::tr("Load Monitor Log"), "mniLoadLog");
  file->addSeparator();
  FileExitItem = item(file, KorvexText::tr("E&xit"), "FileExitItem");

  QMenu* edit = bar->addMenu(KorvexText::tr("&Edit"));
  CutItem = item(edit, KorvexText::tr("Cu&t"), "CutItem", QKeySequence::Cut);
  CopyItem = item(edit, KorvexText::tr("&Copy"), "CopyItem", QKeySequence::Copy);
  PasteItem = item(edit, KorvexText::tr("&Paste"), "PasteItem", QKeySequence::Paste);
  // The tool bar shows these same action objects, so one connection serves the menu item, the
  // shortcut and the button.
  connect(CutItem, &QAction::triggered, this, [] { RunEditCommand(EditCommand::Cut); });
  connect(CopyItem, &QAction::triggered, this, [] { RunEditCommand(EditCommand::Copy); });
  connect(PasteItem, &QAction::triggered, this, [] { RunEditCommand(EditCommand::Paste); });

  QMenu* view = bar->addMenu(KorvexText::tr("View"));
  AlarmInfo = item(view, KorvexText::tr("Alarm Info"), "AlarmInfo");
  midControlWindow = item(view, KorvexText::tr("Control Window"), "midControlWindow");
  hidden_item(view, KorvexText::tr("Log Window"), "miLogWindow");
  aLogWindow = window_action(this, "aLogWindow", QKeySequence("Ctrl+Shift+L"));

  QMenu* capture = bar->addMenu(KorvexText::tr("Capture"));
  QMenu* setup = submenu(capture, KorvexText::tr("Capture Setup"), "CaptureSetup");
  CaptureSetupPortA = item(setup, KorvexText::tr("Port A"), "CaptureSetupPortA");
  CaptureSetupPortB = item(setup, KorvexText::tr("Port B"), "CaptureSetupPortB");
  // Two entries share this caption: a submenu with an item for each port, and a single item
  // without a port choice. They are separate objects, so each has to be shown or hidden by itself.
  ViewCapturePG = submenu(capture, KorvexText::tr("Capture Window"), "ViewCapturePG");
  ViewCapturePortA = item(ViewCapturePG, KorvexText::tr("Port A "), "ViewCapturePortA");
  ViewCapturePortB = item(ViewCapturePG, KorvexText::tr("Port B "), "ViewCapturePortB");
  ViewCaptureWindowTAP = item(capture, KorvexText::tr("Capture Window"), "ViewCaptureWindowTAP");
  miCaptureOption = item(capture, KorvexText::tr("Capture Option"), "miCaptureOption");

  QMenu* media = bar->addMenu(KorvexText::tr("Media Type"));
  // The same pairing as for the capture window: a plain item and a submenu by port under one
  // caption.
  miSetMediaTypeTAP = item(media, KorvexText::tr("Set Media Type"), "miSetMediaTypeTAP");
  miSetMediaTypePG = submenu(media, KorvexText::tr("Set Media Type"), "miSetMediaTypePG");
  SetMediaTypePortA = item(miSetMediaTypePG, KorvexText::tr("Port A"), "SetMediaTypePortA");
  SetMediaTypePortB = item(miSetMediaTypePG, KorvexText::tr("Port B"), "SetMediaTypePortB");

  QMenu* statistics = bar->addMenu(KorvexText::tr("Statistics"));
  QMenu* meter = submenu(statistics, KorvexText::tr("Meter"), "Meter");
  DashBoard = item(meter, KorvexText::tr("DashBoard"), "DashBoard");
  Threshhold = item(meter, KorvexText::tr("Threshold"), "Threshhold");
  ViewCounterWindow1 = item(statistics, KorvexText::tr("Counter Window"), "ViewCounterWindow1");
  QMenu* counter = submenu(statistics, KorvexText::tr("Counter"), "Counter");
  // A submenu is taken out of its parent through its menuAction; hiding the QMenu itself would
  // affect just the popup.
  counter->menuAction()->setVisible(false);
  item(counter, KorvexText::tr("Port A"), "CounterPortA");
  item(counter, KorvexText::tr("Port B "), "CounterPortB");

  QMenu* pg = bar->addMenu("PG");
  MatrixSetup = submenu(pg, KorvexText::tr("Matrix Setup"), "MatrixSetup");
  MatrixSetupPortA = item(MatrixSetup, KorvexText::tr("Port A"), "MatrixSetupPortA");
  MatrixSetupPortB = item(MatrixSetup, KorvexText::tr("Port B"), "MatrixSetupPortB");
  // QMenu collapses neighbouring separators by default, so this pair shows as one line.
  pg->addSeparator();
  pg->addSeparator();
  DTrailer = submenu(pg, KorvexText::tr("X-Trailer"), "DTrailer");
  DTrailerPortA = item(DTrailer, KorvexText::tr("Port A"), "DTrailerPortA");
  DTrailerPortB = item(DTrailer, KorvexText::tr("Port B"), "DTrailerPortB");
  pg->addSeparator();
  FlowControl = submenu(pg, KorvexText::tr("Flow Control"), "FlowControl");
  FlowControlPortA = item(FlowControl, KorvexText::tr("Port A"), "FlowControlPortA");
  FlowControlPortB = item(FlowControl, KorvexText::tr("Port B"), "FlowControlPortB");
  pg->addSeparator();
  RxBERT1 = submenu(pg, KorvexText::tr("Rx BERT"), "RxBERT1");
  RxBERTPortA = item(RxBERT1, KorvexText::tr("Port A"), "RxBERTPortA");
  RxBERTPortB = item(RxBERT1, KorvexText::tr("Port B"), "RxBERTPortB");

  QMenu* tools = bar->addMenu(KorvexText::tr("Tools"));
  IFGConverter = item(tools, KorvexText::tr("IFG Converter"), "IFGConverter");
  DeviceInfo = item(tools, KorvexText::tr("Device Info"), "DeviceInfo");
  // Being checkable, the item flips its check mark on each trigger, and the triggered signal
  // carries the new state.
  DeviceInfo->setCheckable(true);
  AddressBook = hidden_item(tools, KorvexText::tr("Address Book"), "AddressBook");
  hidden_item(tools, KorvexText::tr("Device Discovery"), "DeviceDiscovery");
  tools->addSeparator();
  FPGADownload1 = item(tools, KorvexText::tr("FPGA Download"), "FPGADownload1");
  tools->addSeparator();
  miLanguage = item(tools, KorvexText::tr("Language"), "miLanguage");

  QMenu* monitor = bar->addMenu(KorvexText::tr("Monitor"));
  // Hides the whole menu from the bar; miMeters itself is not marked hidden.
  monitor->menuAction()->setVisible(false);
  miMeters = item(monitor, KorvexText::tr("Meters"), "miMeters");

  Window1 = bar->addMenu(KorvexText::tr("&Window"));
  Window1->setObjectName("Window1");
  Window1->menuAction()->setVisible(false);
  item(Window1, KorvexText::tr("&Cascade"), "WindowCascade");
  item(Window1, KorvexText::tr("Tile &Horizontally"), "WindowTileHorizontal");
  item(Window1, KorvexText::tr("Tile &Vertically"), "WindowTileVertical");
  item(Window1, KorvexText::tr("&Minimize All"), "WindowMinimizeAll");
  hidden_item(Window1, KorvexText::tr("&Arrange All"), "WindowArrangeAll");

  QMenu* help = bar->addMenu(KorvexText::tr("&Help"));
  // The online help is not shipped: its item stays hidden and disabled and opens nothing.
  Help2 = hidden_item(help, KorvexText::tr("Help"), "Help2");
  Help2->setEnabled(false);
  HelpAboutItem = item(help, KorvexText::tr("&About..."), "HelpAboutItem");
}

// Makes a button owned by the bar. The hint serves as tool tip and as status tip, and the latter
// reaches StatusPanel[0] through event() while the mouse is over the button.
QToolButton* TMainForm::addToolButton(QToolBar* bar, const QString& name, const QString& hint,
                                      const QIcon& icon) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setToolTip(hint);
  b->setStatusTip(hint);
  b->setIcon(icon);
  b->setAutoRaise(true);
  // QToolBar wraps the widget in an action of its own, which is not returned here. Showing or
  // hiding the button later has to go through that action, not through the button.
  bar->addWidget(b);
  return b;
}

void TMainForm::buildToolBars() {
  QToolBar* bar2 = addToolBar("ToolBar2");
  bar2->setObjectName("ToolBar2");
  bar2->setMovable(false);
  btnLoadDWorkSpace =
      addToolButton(bar2, "btnLoadDWorkSpace", KorvexText::tr("Load Default WorkSpace"),
                    ToolIcon(ToolPicture::LoadWorkspace));
  bar2->addSeparator();
  bar2->addAction(CutItem);
  bar2->addAction(CopyItem);
  bar2->addAction(PasteItem);
  bar2->addSeparator();
  QAction* tile = bar2->addAction(ToolIcon(ToolPicture::Tile), KorvexText::tr("Tile Horizontally"));
  tile->setObjectName("ToolButton8");
  connect(tile, &QAction::triggered, this, [this] { TileHorizontally(*mdiArea); });
  bar2->addSeparator();

  // The break has to come before ToolBar1 is added; it puts that bar on a second row.
  addToolBarBreak();
  QToolBar* bar1 = addToolBar("ToolBar1");
  bar1->setObjectName("ToolBar1");
  bar1->setMovable(false);
  bar1->addSeparator();
  tbPortA = addToolButton(bar1, "tbPortA", KorvexText::tr("Port A"), LinkIcon(26));
  tbPortB = addToolButton(bar1, "tbPortB", KorvexText::tr("Port B"), LinkIcon(26));
  for (QToolButton* b : {tbPortA, tbPortB}) {
    b->setCheckable(true);
    b->setText(b == tbPortA ? "A" : "B");
    // Tool buttons show just their icon by default; without this style the letters A and B would
    // not appear, and both ports have the same picture.
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  }
  // One port must be down from the start, so SelectedPort() gives 1 before any click.
  tbPortA->setChecked(true);
  // Pressing one port button releases the other.
  connect(tbPortA, &QToolButton::clicked, this, [this] {
    // A checkable button has already toggled itself when clicked arrives. With A down, a second
    // click on A releases it; this line presses it again, so the selection stays on port 1 instead
    // of leaving both buttons up. setChecked does not emit clicked, so the two handlers cannot
    // trigger each other.
    tbPortA->setChecked(true);
    tbPortB->setChecked(false);
  });
  connect(tbPortB, &QToolButton::clicked, this, [this] {
    tbPortB->setChecked(true);
    tbPortA->setChecked(false);
  });
  bar1->addSeparator();
  btCaptureSetup = addToolButton(bar1, "btCaptureSetup", KorvexText::tr("Capture Setup"),
                                 ToolIcon(ToolPicture::CaptureSetup));
  tbViewCaptureWindow =
      addToolButton(bar1, "tbViewCaptureWindow", KorvexText::tr("View Capture Window"),
                    ToolIcon(ToolPicture::CaptureWindow));
  tlbEnableXtrailerPadding =
      addToolButton(bar1, "tlbEnableXtrailerPadding", "", ToolIcon(ToolPicture::XTrailer));
  tlbEnableXtrailerPadding->setEnabled(false);
  bar1->addSeparator();
  tbViewCounter = addToolButton(bar1, "tbViewCounter", KorvexText::tr("View Counter"),
                                ToolIcon(ToolPicture::Counter));
  btDashboard = addToolButton(bar1, "btDashboard", KorvexText::tr("View Dashboard"),
                              ToolIcon(ToolPicture::Dashboard));
  tbAlarmInfo = addToolButton(bar1, "tbAlarmInfo", KorvexText::tr("View Alarm Info"),
                              ToolIcon(ToolPicture::Alarm));
  bar1->addSeparator();
}

void TMainForm::buildStatusBar() {
  // Minimum widths in pixels. The last label gets stretch 1 and the others 0, so it takes the
  // width left over when the window grows.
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
    // The type test above makes this cast valid. When the mouse leaves, Qt sends an empty tip,
    // which clears the panel.
    StatusPanel[0]->setText(static_cast<QStatusTipEvent*>(event)->tip());
    // Returning here keeps the event from QMainWindow, which would show the tip as a status bar
    // message.
    return true;
  }
  return QMainWindow::event(event);
}

// Reading tbPortA alone is enough because the click handlers keep the two buttons opposite. Code
// that sets one button directly must set the other too.
int TMainForm::SelectedPort() const { return tbPortA->isChecked() ? 1 : 2; }

// The event is refused before onClose runs, since that call may not return. If onClose is not set,
// the window simply stays open.
void TMainForm::closeEvent(QCloseEvent* event) {
  // The shut-down sequence ends the process itself; a close that returns is refused.
  event->ignore();
  if (onClose) onClose();
}
