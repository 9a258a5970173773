// The log window, about box, splash and language windows, and the main window's commands that
// open them or act on the workspace, under the offscreen platform with a fixed clock, scripted
// boxes, a replaced save dialog and the recording stand-in of the device library.

#include "core/debug_log.h"
#include "core/device_events.h"
#include "core/local_time.h"
#include "core/mode_switch.h"
#include "core/program_state.h"
#include "core/timer_report.h"
#include "app/ui/about_box.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/save_file_dialog.h"
#include "app/ui/set_language_form.h"
#include "app/ui/splash_form.h"
#include "app/ui/sys_log_form.h"
#include "tests/logwin/program_folder.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/screen_checks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using logwintest::kMoment;
using logwintest::ReadFile;
using logwintest::WriteFile;

namespace {

size_t FilesIn(const fs::path& dir) {
  std::error_code ec;
  size_t n = 0;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) ++n;
  return n;
}

void SaveScreenshot(QWidget* widget, const char* name) {
  // The folder is made on demand, and one that already exists is no error. A QVERIFY here returns
  // from this helper alone: the calling test is marked failed but runs on.
  fs::create_directories(KORVEX_SCREENSHOT_DIR);
  QVERIFY(widget->grab().save(QString(KORVEX_SCREENSHOT_DIR "/") + name + ".png"));
}

// Answers the save dialog with a fixed file (empty: Cancel) and keeps what it was asked.
struct ScriptedSaveDialog {
  // An empty answer counts as Cancel, so a test that sets nothing here plays the user who backs
  // out.
  QString answer;
  // Stays empty until the chooser is called, so testing it tells whether the dialog was opened at
  // all.
  std::optional<SaveFileRequest> asked;
  ScriptedSaveDialog() {
    // The chooser holds this pointer, so the object must outlive each save command of its test.
    // The destructor takes the chooser out again before the pointer dangles.
    SetSaveFileChooser([this](QWidget*, const SaveFileRequest& request) {
      asked = request;
      return answer;
    });
  }
  ~ScriptedSaveDialog() { SetSaveFileChooser({}); }
};

}  // namespace

// Qt Test runs the private slots in the order they stand, with init and cleanup around each test,
// and around each row of a test that has a _data slot. A helper must stay out of the slots section
// or it would run as a test.
class LogWindowsTest : public QObject {
  Q_OBJECT

 private:
  // Also the current directory of the process from initTestCase on, which is where
  // InitProgramState finds AppDir.
  fs::path folder;
  std::unique_ptr<testsupport::InstantWaiter> waiter;
  // Present for tests that build a log window without a controller. It is null while a controller
  // lives, because startMainWindow gives it up first.
  std::unique_ptr<DeviceEvents> events;
  // Owned by this object and freed in cleanup. It stays null in tests that never call
  // startMainWindow, where the delete does nothing.
  MainController* controller = nullptr;

  // Target of the hourly save. init removes it, so a test that finds a file here made it itself.
  fs::path sysLogDir() const { return folder / "Log" / "Sys"; }
  fs::path languageFile() const { return folder / "Language" / "lang.cfg"; }

  // The order matters: the form and the about box exist before FormShow runs the start-up, and the
  // window must be active before a test sends it shortcut keys. Resetting the fake device last
  // drops the start-up's calls, so that a test sees those of its own command.
  void startMainWindow() {
    events.reset();  // the controller brings its own
    controller = new MainController();
    controller->FormCreate();
    controller->CreateAboutBox();
    controller->mainForm()->resize(1024, 700);
    controller->mainForm()->show();
    QVERIFY(controller->FormShow());
    controller->mainForm()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(controller->mainForm()));
    fakedevice::Reset();
  }

 private slots:
  void initTestCase() {
    // This comes first because it also pins the time zone to UTC and changes the current
    // directory. Without UTC, kMoment would not read as 12:34:56 in the expected log lines and
    // file names.
    folder = logwintest::MakeProgramFolder("logwin-ui");
    waiter = std::make_unique<testsupport::InstantWaiter>();
    SetWallClock([] { return kMoment; });
  }

  void init() {
    // Also undoes what an earlier test did to globals such as AppDir, which one test points at
    // another folder.
    InitProgramState();
    fakedevice::Reset();
    events = std::make_unique<DeviceEvents>();
    // With the clock fixed, each hourly save gets the same file name, so a file left from an
    // earlier test could pass for a new one.
    fs::remove_all(sysLogDir());
  }

  void cleanup() {
    // A failed check leaves the test function early, so the controller is freed here and not at
    // the end of the tests.
    delete controller;
    controller = nullptr;
    events.reset();
  }

  void cleanupTestCase() { SetWallClock({}); }

  // --- log window ---

  void showLogDrivesTheFlagAndTheTimer() {
    TFrmSysLog log;
    QVERIFY(!log.chkShowLog->isChecked());
    QCOMPARE(int(DebugLogOn), 0);
    QVERIFY(!log.TimerSaveLog->isActive());
    // The interval is in milliseconds: 60 x 60 x 1000 = 3600000, one hour.
    QCOMPARE(log.TimerSaveLog->interval(), 3600000);
    // Sent while the log is off, so it must be dropped and not kept for later. The comparison of
    // the whole memo text below would show it.
    AddLogLine("not shown");
    log.chkShowLog->click();
    QCOMPARE(int(DebugLogOn), 1);
    QVERIFY(log.TimerSaveLog->isActive());
    // The time is put directly before the text and the caller brings the colon: "2011/01/18
    // 12:34:56" and ": shown" make the expected line.
    AddTimedLogLine(": shown");
    log.chkShowLog->click();
    QCOMPARE(int(DebugLogOn), 0);
    QVERIFY(!log.TimerSaveLog->isActive());
    AddLogLine("not shown either");
    QCOMPARE(log.memSysLog->toPlainText(), QString("2011/01/18 12:34:56: shown"));
    // Typing into either memo changes nothing.
    QTest::keyClicks(log.memSysLog, "typed");
    QTest::keyClicks(log.memRemoteLog, "typed");
    QCOMPARE(log.memSysLog->toPlainText(), QString("2011/01/18 12:34:56: shown"));
    QVERIFY(log.memRemoteLog->toPlainText().isEmpty());
  }

  void linesOfTheReceiveThreadReachTheMemoOnTheGuiThread() {
    TFrmSysLog log;
    log.chkShowLog->click();
    std::thread receive([] { AddTimedLogLine(": [DEBUG]: Enter counter report"); });
    // Joining first makes sure the line has been handed over, so the empty memo checked next
    // proves the queueing and not a thread that has yet to run.
    receive.join();
    // Queued: the memo changes only when the GUI thread takes its events.
    QVERIFY(log.memSysLog->toPlainText().isEmpty());
    // Runs the event loop until the text matches or the time limit passes, which is what lets the
    // queued line in.
    QTRY_COMPARE(log.memSysLog->toPlainText(),
                 QString("2011/01/18 12:34:56: [DEBUG]: Enter counter report"));
  }

  void hourlySaveWritesTheHourAndTheTimerReport() {
    testsupport::ScriptedBoxes boxes;
    TFrmSysLog log;
    log.chkShowLog->click();
    AddTimedLogLine(": first");
    AddLogLine("second");
    // The timer's handler is called directly, as the test cannot wait an hour for it.
    log.TimerSaveLogTimer();
    // The name comes from the fixed clock, with underscores where the time has colons. init
    // removed Log/Sys, so the save has to create that folder too.
    const fs::path file = sysLogDir() / "20110118 12_34_56.log";
    // The timer report is added to the memo before it is written, so it follows the two lines in
    // the file. Each line, the last one too, ends in CR LF.
    QCOMPARE(QString::fromStdString(ReadFile(file)),
             QString("2011/01/18 12:34:56: first\r\nsecond\r\nFrmSysLog->TimerSaveLog=Active\r\n"));
    // A successful save empties the memo, so the next hour's file starts afresh, while the timer
    // goes on running.
    QVERIFY(log.memSysLog->toPlainText().isEmpty());
    QVERIFY(log.TimerSaveLog->isActive());
    QVERIFY(boxes.shown().empty());
  }

  void hourlySaveWithoutTheLogFolderKeepsTheMemo() {
    testsupport::ScriptedBoxes boxes;
    // This folder has no Log in it. The save creates the Sys level but not its parent, so it must
    // give up here.
    const fs::path bare = folder / "bare";
    fs::create_directories(bare);
    // Moves the program to the bare folder for this test. InitProgramState in init brings AppDir
    // back before the next one.
    AppDir.set(bare.string());
    TFrmSysLog log;
    log.chkShowLog->click();
    AddLogLine("kept");
    log.TimerSaveLogTimer();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString("Cannot create .\\Log\\Sys directory."));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Error"));
    // The report line is there because it is added before the save is tried. Nothing is lost on
    // failure: the memo keeps its text and the timer stays on for another try.
    QCOMPARE(log.memSysLog->toPlainText(), QString("kept\nFrmSysLog->TimerSaveLog=Active"));
    QVERIFY(log.TimerSaveLog->isActive());
    QVERIFY(!fs::exists(bare / "Log"));
  }

  void saveLogCancelledWritesNothing() {
    ScriptedSaveDialog dialog;
    TFrmSysLog log;
    log.chkShowLog->click();
    AddLogLine("line");
    // Counts the whole Log tree, so a file written under an unexpected name or in a subfolder
    // would show as well.
    const size_t before = FilesIn(folder / "Log");
    log.ToolButton4Click();
    QVERIFY(dialog.asked);
    QCOMPARE(dialog.asked->folder, QString::fromStdString((folder / "Log").string()));
    QCOMPARE(dialog.asked->file_name, QString("Log_xxxx.log"));
    QCOMPARE(dialog.asked->filter, QString("Log(*.log)"));
    QCOMPARE(dialog.asked->default_suffix, QString("log"));
    QCOMPARE(FilesIn(folder / "Log"), before);
    QCOMPARE(log.memSysLog->toPlainText(), QString("line"));
  }

  void saveLogWritesTheMemoAndKeepsIt_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("file");
    // An empty memo still gives a file with one line end, not an empty file.
    QTest::newRow("empty memo") << QStringList{} << "\r\n";
    QTest::newRow("two lines") << QStringList{"a", "b"} << "a\r\nb\r\n";
  }

  void saveLogWritesTheMemoAndKeepsIt() {
    QFETCH(QStringList, lines);
    QFETCH(QString, file);
    ScriptedSaveDialog dialog;
    const fs::path chosen = folder / "Log" / "mine.log";
    dialog.answer = QString::fromStdString(chosen.string());
    TFrmSysLog log;
    log.chkShowLog->click();
    // Fed to the window directly, without the global AddLogLine, so the rows depend on the memo
    // and the save alone.
    for (const QString& line : lines) log.AddLine(line);
    log.ToolButton4Click();
    QCOMPARE(QString::fromStdString(ReadFile(chosen)), file);
    // Unlike the hourly save, a save by hand leaves the memo as it was and adds no timer report.
    QCOMPARE(log.memSysLog->toPlainText(), lines.join('\n'));
    fs::remove(chosen);
  }

  void saveLogToAFileThatCannotBeWrittenShowsTheErrorAndKeepsTheMemo() {
    testsupport::ScriptedBoxes boxes;
    ScriptedSaveDialog dialog;
    // The missing parent folder makes opening the file fail, and the system's reason for that ends
    // the expected message.
    dialog.answer = QString::fromStdString((folder / "no such folder" / "x.log").string());
    TFrmSysLog log;
    log.chkShowLog->click();
    AddLogLine("kept");
    log.ToolButton4Click();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString("Cannot create file \"%1\". No such file or directory").arg(dialog.answer));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Error"));
    QVERIFY(boxes.shown()[0].icon == platform::Icon::Error);
    QCOMPARE(log.memSysLog->toPlainText(), QString("kept"));
  }

  void clearEmptiesTheMemo() {
    TFrmSysLog log;
    log.chkShowLog->click();
    AddLogLine("gone");
    log.tbnClear->click();
    QVERIFY(log.memSysLog->toPlainText().isEmpty());
  }

  void timerReportListsOnlyWindowsThatExist() {
    // Held by pointers, so that each window can be destroyed in the middle of the test and the
    // report looked at afterwards.
    auto log = std::make_unique<TFrmSysLog>();
    log->chkShowLog->click();
    // Plays the counter window. The three timers are its children and die with it.
    auto counter = std::make_unique<QObject>();
    QTimer* statistics = new QTimer(counter.get());
    QTimer* cheat = new QTimer(counter.get());
    QTimer* refresh = new QTimer(counter.get());
    // A minute is long enough that the timer counts as active without firing during the test.
    cheat->start(60000);
    // The report keeps the order of this list, after the log window's own timer. Only the second
    // timer was started, so the lines read Inactive, Active, Inactive.
    ReportTimers(TimerReportWindow::Counter,
                 {{"frmCounterPanel->TimerWriteStatisticsToFile", statistics},
                  {"frmCounterPanel->TimerCheat", cheat},
                  {"frmCounterPanel->TimerRefreshCounter", refresh}});
    log->DumpTimerStates();
    QCOMPARE(log->memSysLog->toPlainText(),
             QString("FrmSysLog->TimerSaveLog=Active\n"
                     "frmCounterPanel->TimerWriteStatisticsToFile=Inactive\n"
                     "frmCounterPanel->TimerCheat=Active\n"
                     "frmCounterPanel->TimerRefreshCounter=Inactive"));
    // Destroys the timers without any sign-off. The next report must leave out their lines and
    // must not touch the dead objects.
    counter.reset();
    log->tbnClearClick();
    log->DumpTimerStates();
    QCOMPARE(log->memSysLog->toPlainText(), QString("FrmSysLog->TimerSaveLog=Active"));
    // With the log off the report adds nothing; without a log window it lists nothing.
    log->chkShowLog->click();
    log->tbnClearClick();
    log->DumpTimerStates();
    QVERIFY(log->memSysLog->toPlainText().isEmpty());
    log.reset();
    // The list itself is asked here, since no memo is left to read it from.
    QVERIFY(TimerReportLines().empty());
  }

  // --- about box and splash ---

  void aboutBoxShowsTheSoftwareAndTheFpgaVersion() {
    DeviceConnected = 1;
    // Build 7, major 1 and minor 2 give "v1.2" in the short form and "v1.2b007" in the long one,
    // where the build is padded to three digits.
    BoardStatus.set(logwintest::BoardStatusBytes(7, 1, 2));
    TAboutBox box;
    box.show();
    QCOMPARE(box.windowTitle(), QString("About"));
    QCOMPARE(box.ProductName->text(), QString("Korvex"));
    QCOMPARE(box.Version->text(), QString("v1.5b003"));
    QCOMPARE(box.lblDate->text(), QString("2011-01-18"));
    QCOMPARE(box.Label3->text(), QString("FPGA"));
    QCOMPARE(box.lblDebug->text(), QString("v1.2"));
    QCOMPARE(box.lblFPGAVer->text(), QString("v1.2b007"));
    QVERIFY(box.lblFPGAVer->isHidden());
    // Sent to the button, not the box, since the button can hold the focus: the key has to work
    // there too. The full version starts hidden and a small v shows it.
    QTest::keyClick(box.OKButton, 'v');
    QVERIFY(!box.lblFPGAVer->isHidden());
    // A capital V changes nothing, so the key is told apart by case. The small v further down
    // hides the label again.
    QTest::keyClick(&box, 'V');
    QVERIFY(!box.lblFPGAVer->isHidden());
    SaveScreenshot(&box, "about_box");
    QTest::keyClick(&box, 'v');
    QVERIFY(box.lblFPGAVer->isHidden());
    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    QCOMPARE(box.result(), int(QDialog::Accepted));
  }

  void aboutBoxWithoutTheTesterShowsNoFpgaVersion() {
    // A status is stored although DeviceConnected was not set, so empty labels prove that the box
    // goes by the connection and not by the stored bytes.
    BoardStatus.set(logwintest::BoardStatusBytes(7, 1, 9));
    TAboutBox box;
    box.show();
    QCOMPARE(box.Version->text(), QString("v1.5b003"));
    QVERIFY(box.lblDebug->text().isEmpty());
    QVERIFY(box.lblFPGAVer->text().isEmpty());
  }

  void splashShowsTheVersionAndFreesItselfWhenClosed() {
    // Made with new because the window deletes itself on closing; on the stack it would be
    // destroyed twice. The QPointer turns null when that happens.
    auto* window = new TSplashForm();
    QPointer<TSplashForm> splash = window;
    window->show();
    QCOMPARE(window->geometry(), QRect(266, 205, 490, 333));
    QCOMPARE(window->lblVer->text(), QString("v1.5b003"));
    QVERIFY(window->lblVer->font().bold());
    SaveScreenshot(window, "splash");
    window->close();
    QTRY_VERIFY(!splash);
  }

  // --- language window ---

  void languageWindowTicksTheFilesLanguage_data() {
    QTest::addColumn<QString>("file");  // "-": no file
    QTest::addColumn<bool>("japanese");
    QTest::newRow("LangID=1") << "LangID=1\r\n##end##\r\n" << true;
    // Any value but 0 among these rows ticks Japanese, not just 1.
    QTest::newRow("LangID=2") << "LangID=2\r\n##end##\r\n" << true;
    QTest::newRow("only FirstStart=1") << "FirstStart=1\r\n" << false;
    // Reading stops at the end line, so the LangID=1 after it is ignored and the 0 before it
    // holds. Plain LF line ends are accepted as well.
    QTest::newRow("key after the end line") << "LangID=0\n##end##\nLangID=1\n" << false;
    // The key must match in case and stand directly before the equals sign. Neither line does, so
    // English remains.
    QTest::newRow("other case, blank before =") << "langid=1\nLangID =1\n" << false;
    QTest::newRow("no file") << "-" << false;
  }

  void languageWindowTicksTheFilesLanguage() {
    QFETCH(QString, file);
    QFETCH(bool, japanese);
    if (file == "-")
      fs::remove(languageFile());
    else
      WriteFile(languageFile(), file.toStdString());
    TFormSetLanguage window;
    // Both are still 0 even in the rows whose file says otherwise: the constructor does not read
    // the file, showing the window does.
    QCOMPARE(window.FirstStart, 0);
    QCOMPARE(window.LangID, 0);
    window.show();
    QCOMPARE(window.rbJapan->isChecked(), japanese);
    QCOMPARE(window.rbEnglish->isChecked(), !japanese);
  }

  void languageWindowShowsTheBoxOfADamagedFileAsItOpens() {
    WriteFile(languageFile(), "FirstStart=0\r\nLangID=x\r\n##end##\r\n");
    testsupport::ScriptedBoxes boxes;
    TFormSetLanguage window;
    QVERIFY(boxes.shown().empty());
    window.show();
    QCOMPARE(boxes.shown().size(), size_t(1));
    // Only the first line of the message is compared here; the key is looked for separately in the
    // rest.
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text).section('\n', 0, 0),
             QString("'x' is not a valid integer value"));
    QVERIFY(boxes.shown()[0].text.find("Key: LangID") != std::string::npos);
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Error"));
    QCOMPARE(boxes.shown()[0].icon, platform::Icon::Error);
    QVERIFY(window.rbEnglish->isChecked());  // the bad value keeps the English default
  }

  void applyStoresTheChoiceInThreeLines_data() {
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("file");
    QTest::newRow("Japanese") << true << "FirstStart=0\r\nLangID=1\r\n##end##\r\n";
    QTest::newRow("English") << false << "FirstStart=0\r\nLangID=0\r\n##end##\r\n";
  }

  void applyStoresTheChoiceInThreeLines() {
    QFETCH(bool, japanese);
    QFETCH(QString, file);
    // Both values differ from what either choice writes, so the file can match only if Apply
    // replaced both lines.
    WriteFile(languageFile(), "FirstStart=1\r\nLangID=7\r\n##end##\r\n");
    TFormSetLanguage window;
    window.show();
    (japanese ? window.rbJapan : window.rbEnglish)->click();
    window.btnApply->click();
    QCOMPARE(QString::fromStdString(ReadFile(languageFile())), file);
    QVERIFY(!window.isVisible());
  }

  void cancelLeavesTheLanguageFileUntouched() {
    // The extra line belongs to no setting, so a rewrite of the file would lose it even if the
    // language came out the same.
    const std::string before = "LangID=1\r\nkept\r\n##end##\r\n";
    WriteFile(languageFile(), before);
    TFormSetLanguage window;
    window.show();
    // Changes the choice first, so that Cancel has something to throw away.
    window.rbEnglish->click();
    window.btnCancel->click();
    QCOMPARE(ReadFile(languageFile()), before);
    QVERIFY(!window.isVisible());
  }

  // --- the main window's commands ---

  void logWindowOpensByItsShortcutAndStaysOverModeSwitches() {
    testsupport::ScriptedBoxes boxes;
    startMainWindow();
    TMainForm* m = controller->mainForm();
    // The shortcut goes through the main window's action, which is why startMainWindow waits until
    // the window is active.
    QTest::keyClick(m, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    TFrmSysLog* log = controller->logWindow();
    QVERIFY(log);
    // A tool window sits inside an MDI frame. Place, title and closing are the frame's, so they
    // are checked and done there.
    auto* frame = qobject_cast<QMdiSubWindow*>(log->parentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->windowTitle(), QString("Log Window"));
    QVERIFY2(screenchecks::PlacedAtLeast(frame->geometry(), QRect(m->width() - 450, 20, 150, 180)),
             qPrintable(QString("%1x%2").arg(frame->width()).arg(frame->height())));
    // A second opening brings up the same window.
    m->aLogWindow->trigger();
    QCOMPARE(controller->logWindow(), log);
    log->chkShowLog->click();
    SwitchToMode(*controller, ModePg);
    QVERIFY(controller->logWindow());
    QCOMPARE(int(DebugLogOn), 1);
    // Closing frees it, turns the log off and drops its lines unsaved.
    AddLogLine("dropped");
    frame->close();
    // The window is freed once events run, so this waits for the controller's pointer to become
    // null.
    QTRY_VERIFY(!controller->logWindow());
    QCOMPARE(int(DebugLogOn), 0);
    QCOMPARE(FilesIn(sysLogDir()), size_t(0));
  }

  void languageWindowOpensOnlyWithTheTester() {
    testsupport::ScriptedBoxes boxes;
    startMainWindow();
    TMainForm* m = controller->mainForm();
    // The start-up has connected the fake tester, so the flag is cleared by hand to see the
    // command refuse.
    DeviceConnected = 0;
    m->miLanguage->trigger();
    QVERIFY(!controller->languageWindow());
    DeviceConnected = 1;
    m->miLanguage->trigger();
    TFormSetLanguage* window = controller->languageWindow();
    QVERIFY(window);
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    QVERIFY(frame);
    QVERIFY(screenchecks::PlacedAtLeast(frame->geometry(), QRect(25, 25, 307, 208)));
    QCOMPARE(frame->windowTitle(), QString("Set Language"));
    SwitchToMode(*controller, ModePg);
    QVERIFY(controller->languageWindow());
    window->btnCancel->click();
    QTRY_VERIFY(!controller->languageWindow());
    QVERIFY(m->mdiArea->subWindowList().size() <= 1);  // at most the progress window remains
  }

  void aboutItemShowsTheBoxModally() {
    testsupport::ScriptedBoxes boxes;
    startMainWindow();
    QString shown_version;
    bool modal = false;
    // Queued before the command, because trigger returns only when the box is closed. The lambda
    // runs inside the box's own event loop, reads the version and presses OK to let the test go
    // on.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
      if (!box) return;
      modal = true;
      shown_version = box->Version->text();
      box->OKButton->click();
    });
    controller->mainForm()->HelpAboutItem->trigger();
    QVERIFY(modal);
    QCOMPARE(shown_version, QString("v1.5b003"));
  }

  void saveWorkSpaceAsDefaultIsRefused() {
    testsupport::ScriptedBoxes boxes;
    ScriptedSaveDialog dialog;
    startMainWindow();
    TMainForm* m = controller->mainForm();
    const QString caption = m->windowTitle();
    // The name default is reserved. The dialog is still shown, and the refusal comes after the
    // choice, with caption and workspace name unchanged.
    dialog.answer = QString::fromStdString((folder / "WorkSpace" / "default.cfg").string());
    QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(dialog.asked);
    QCOMPARE(dialog.asked->title, QString("Save WorkSpace As..."));
    QCOMPARE(dialog.asked->folder, QString::fromStdString((folder / "WorkSpace").string()));
    QCOMPARE(dialog.asked->filter, QString("Config (*.cfg)"));
    QCOMPARE(dialog.asked->default_suffix, QString("cfg"));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString("default WorkSpace can't be replaced!"));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Note"));
    QCOMPARE(m->windowTitle(), caption);
    QCOMPARE(QString::fromStdString(WorkSpaceName.get()), QString("user"));
  }

  void saveWorkSpaceAsThatCannotCopyShowsTheErrorAndKeepsTheCaption() {
    testsupport::ScriptedBoxes boxes;
    ScriptedSaveDialog dialog;
    startMainWindow();
    // A named pipe in the workspace cannot be copied.
    const fs::path pipe = folder / "WorkSpace" / "user" / "Config" / "pipe";
    QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
    const QString caption = controller->mainForm()->windowTitle();
    dialog.answer = QString::fromStdString((folder / "WorkSpace" / "lab2.cfg").string());
    controller->mainForm()->FileSaveAs1->trigger();
    // Taken out right after the command and before the checks, so that a failed check cannot leave
    // the pipe for later tests.
    fs::remove(pipe);
    QCOMPARE(boxes.shown().size(), size_t(1));
    // Only the beginning is compared, since the system's own reason follows it.
    QVERIFY(QString::fromStdString(boxes.shown()[0].text)
                .startsWith("WorkSpace lab2 could not be saved: "));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Error"));
    QVERIFY(boxes.shown()[0].icon == platform::Icon::Error);
    QCOMPARE(controller->mainForm()->windowTitle(), caption);
    QCOMPARE(QString::fromStdString(WorkSpaceName.get()), QString("user"));
    QVERIFY(!fs::exists(folder / "WorkSpace" / "lab2.cfg"));
  }

  void saveWorkSpaceAsCancelledDoesNothing() {
    testsupport::ScriptedBoxes boxes;
    ScriptedSaveDialog dialog;
    startMainWindow();
    const QString caption = controller->mainForm()->windowTitle();
    const size_t before = FilesIn(folder / "WorkSpace");
    controller->mainForm()->FileSaveAs1->trigger();
    QVERIFY(dialog.asked);
    QVERIFY(boxes.shown().empty());
    QCOMPARE(FilesIn(folder / "WorkSpace"), before);
    QCOMPARE(controller->mainForm()->windowTitle(), caption);
  }

  void saveWorkSpaceAsCaptionsTheNewWorkspace() {
    testsupport::ScriptedBoxes boxes;
    ScriptedSaveDialog dialog;
    startMainWindow();
    const fs::path chosen = folder / "WorkSpace" / "lab2.cfg";
    dialog.answer = QString::fromStdString(chosen.string());
    controller->mainForm()->FileSaveAs1->trigger();
    QCOMPARE(controller->mainForm()->windowTitle(),
             QString::fromStdString("Korvex Window - " + chosen.string()));
    // The workspace folder is the chosen path without its .cfg ending: lab2.cfg goes with the
    // folder lab2.
    QCOMPARE(QString::fromStdString(WorkSpaceDir.get()),
             QString::fromStdString((folder / "WorkSpace" / "lab2").string()));
    fs::remove_all(folder / "WorkSpace" / "lab2");
    fs::remove(chosen);
    // Saving moved the program on to lab2, which has just been removed. Naming user as the last
    // one again lets later tests start with a workspace that exists.
    WriteFile(folder / "WorkSpace" / "workspace.ws", "LastUser=user\r\n--END--\r\n\r\n");
  }

  void loadDefaultAnsweredNoChangesNothing() {
    testsupport::ScriptedBoxes boxes;
    startMainWindow();
    const fs::path media = folder / "WorkSpace" / "user" / "Config" / "MediaType" / "MediaP2.cfg";
    const std::string before = ReadFile(media);
    // A marker: loading the default workspace would overwrite it, so finding it afterwards proves
    // that No stopped both commands.
    WriteFile(media, "changed");
    // One answer is laid ready for each of the two ways in, the shortcut and the button.
    boxes.answer(platform::Answer::No);
    QTest::keyClick(controller->mainForm(), Qt::Key_L, Qt::ControlModifier);
    boxes.answer(platform::Answer::No);
    controller->mainForm()->btnLoadDWorkSpace->click();
    QCOMPARE(boxes.shown().size(), size_t(2));
    for (const auto& shown : boxes.shown()) {
      QCOMPARE(QString::fromStdString(shown.title), QString("message"));
      QVERIFY(shown.buttons == platform::Buttons::YesNo);
    }
    QCOMPARE(QString::fromStdString(ReadFile(media)), QString("changed"));
    QVERIFY(fakedevice::Calls().empty());
    WriteFile(media, before);
  }

  void loadDefaultAnsweredYesEndsInTap() {
    testsupport::ScriptedBoxes boxes;
    startMainWindow();
    // Start-up ends in TAP, so the mode is moved away first. Otherwise the check for TAP would
    // pass even if the command did nothing.
    CurrentMode = ModePg;
    boxes.answer(platform::Answer::Yes);
    controller->mainForm()->btnLoadDWorkSpace->click();
    QCOMPARE(int(CurrentMode), int(ModeTap));
    QVERIFY(!fakedevice::Calls().empty());
    QCOMPARE(QString::fromStdString(fakedevice::Calls().back()),
             QString("Ravik_LC_SetMediaType(2,7,0x0F)"));
  }

  void screenshots() {
    testsupport::ScriptedBoxes boxes;
    startMainWindow();
    TMainForm* m = controller->mainForm();
    // A window of the size of a common screen (the test screen is smaller).
    m->showNormal();
    m->resize(1024, 700);
    controller->OpenLogWindow();
    TFrmSysLog* log = controller->logWindow();
    log->chkShowLog->click();
    AddTimedLogLine(": [DEBUG]: Enter counter report");
    AddTimedLogLine(": PortID: 1");
    log->DumpTimerStates();
    controller->OpenLanguageWindow();
    // Gives the queued log lines and the painting time to happen before the pictures are taken.
    QTest::qWait(50);
    // The memo shows the lines in its first rows, and the language window its texts whole.
    QPlainTextEdit* memo = log->memSysLog;
    const QImage lines = memo->viewport()->grab().toImage();
    // One text row is as high as the font. The two strips checked are 0 to row and row to 2 x row,
    // and pixels that differ from the paper colour mean text was drawn there.
    const int row = memo->fontMetrics().height();
    const QColor paper = memo->palette().color(QPalette::Base);
    QVERIFY(screenchecks::CountDrawnPixels(lines, QRect(0, 0, lines.width(), row), paper) > 0);
    QVERIFY(screenchecks::CountDrawnPixels(lines, QRect(0, row, lines.width(), row), paper) > 0);
    TFormSetLanguage* language = controller->languageWindow();
    QVERIFY(screenchecks::ShowsWholeText(*language->Label1));
    QVERIFY(screenchecks::ShowsWholeText(*language->Label2));
    // The parent is grabbed so that the picture includes the frame and its title.
    SaveScreenshot(log->parentWidget(), "log_window");
    SaveScreenshot(controller->languageWindow()->parentWidget(), "language_window");
    for (const QLabel* panel : m->StatusPanel)
      QVERIFY2(screenchecks::ShowsWholeText(*panel), qPrintable(panel->text()));
    SaveScreenshot(m, "main_window_with_log_and_language");
  }
};

// Supplies main with a QApplication. The .moc include after it is needed because the class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(LogWindowsTest)
#include "log_windows_test.moc"
