#pragma once
// The log window: collects the program's debug lines while "Show Log" is ticked, saves them
// every hour under the program folder's Log/Sys and on request to a file of the user's choice.

#include <QWidget>

class QCheckBox;
class QFrame;
class QPlainTextEdit;
class QTabWidget;
class QTimer;
class QToolButton;

class TFrmSysLog : public QWidget {
  Q_OBJECT

 public:
  explicit TFrmSysLog(QWidget* parent = nullptr);
  ~TFrmSysLog() override;

  QFrame* ToolBar1 = nullptr;
  QToolButton* ToolButton4 = nullptr;  // Save Log
  QToolButton* tbnClear = nullptr;
  QCheckBox* chkShowLog = nullptr;
  QTabWidget* pcSysLog = nullptr;
  QWidget* tbsLocalLog = nullptr;
  QWidget* tbsRemoteLog = nullptr;
  QPlainTextEdit* memSysLog = nullptr;
  QPlainTextEdit* memRemoteLog = nullptr;  // nothing writes to it
  QTimer* TimerSaveLog = nullptr;

  // The box turns the log on (and starts the hour from now) or off.
  void chkShowLogClick();
  void tbnClearClick();
  // Save Log: the memo to a file the user chooses; the memo stays.
  void ToolButton4Click();
  // The hourly save: timer report, the memo into Log/Sys, then the memo is cleared.
  void TimerSaveLogTimer();
  // Appends which timers run, one line a timer, while the log is on.
  void DumpTimerStates();
  // One debug line at the end of the memo, while the log is on.
  void AddLine(const QString& line);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void stopLog();
};
