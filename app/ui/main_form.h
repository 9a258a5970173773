#pragma once
// The main window: the MDI frame every tool window opens in, its menus, tool bars, status bar,
// dock site for the Control Window and its two timers.

#include <QMainWindow>

#include <functional>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolButton;

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);

  QMdiArea* mdiArea = nullptr;
  QDockWidget* LeftDockPanel = nullptr;

  // Menu items, named as the commands they carry.
  QAction *miFileOpen, *mniLoadLog, *FileExitItem, *CutItem, *CopyItem, *PasteItem;
  QAction *AlarmInfo, *midControlWindow, *miMeters;
  QAction *CaptureSetupPortA, *CaptureSetupPortB, *ViewCapturePortA, *ViewCapturePortB;
  QAction *ViewCaptureWindowTAP, *miCaptureOption;
  QAction *miSetMediaTypeTAP, *SetMediaTypePortA, *SetMediaTypePortB;
  QAction *DashBoard, *Threshhold, *ViewCounterWindow1;
  QAction *MatrixSetupPortA, *MatrixSetupPortB, *DTrailerPortA, *DTrailerPortB;
  QAction *FlowControlPortA, *FlowControlPortB, *RxBERTPortA, *RxBERTPortB;
  QAction *AddressBook, *IFGConverter, *DeviceInfo, *FPGADownload1, *miLanguage, *HelpAboutItem,
      *Help2;
  QMenu *MatrixSetup, *DTrailer, *FlowControl, *RxBERT1, *ViewCapturePG, *miSetMediaTypePG;
  QMenu* Window1;

  // Actions whose shortcuts work while their menu items are hidden.
  QAction *FileSaveAs1, *aLogWindow;

  // Tool bars.
  QToolButton *btnLoadDWorkSpace, *tbPortA, *tbPortB, *btCaptureSetup, *tbViewCaptureWindow;
  QToolButton *tlbEnableXtrailerPadding, *tbViewCounter, *btDashboard, *tbAlarmInfo;

  QLabel* pnlIcon = nullptr;

  // Status bar panels 0, 1 and 2.
  QLabel* StatusPanel[3] = {};

  QTimer* Timer1 = nullptr;
  QTimer* TimerCounterMonitor = nullptr;

  // The port the port tool buttons select: 1 while tbPortA is down, else 2.
  int SelectedPort() const;

  // Called when the main window is asked to close; it does not return when the program ends.
  std::function<void()> onClose;

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildToolBars();
  void buildStatusBar();
  QToolButton* addToolButton(class QToolBar* bar, const QString& name, const QString& hint,
                             const QIcon& icon);
};
