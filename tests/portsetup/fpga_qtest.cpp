// The FPGA access lock and download window in the main window, under the offscreen platform,
// with the recording stand-in of the device library and scripted boxes and file dialogs.

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "core/program_state.h"
#include "platform/wait.h"
#include "portsetup/fpga_download_form.h"
#include "portsetup/password_form.h"
#include "tests/portsetup/fpga_access_file.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Relies on an MDI frame being the direct parent of the window it holds. A null window, or a
// parent of another type, gives null, so callers check the result before using the frame.
QMdiSubWindow* FrameOf(QWidget* window) {
  return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

// Binary mode keeps the bytes as given. The temporary stream is closed at the end of the
// statement, so the file is complete on disk when this returns. The folder must already exist.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Builds 10 header bytes, a 4-byte marker, 256 bytes of 0x5A and 256 of 0xFF, 526 in all. The
// marker needs its explicit length 4: as a plain C string it would end at its first zero byte,
// after 0x40.
std::string ValidImage() {
  std::string bytes = "pof header" + std::string("\x40\x00\x01\x00", 4);
  bytes += std::string(256, '\x5A') + std::string(256, '\xFF');
  return bytes;
}

int CountCalls(const std::string& prefix) {
  int n = 0;
  // With start position 0, rfind can match only at the very beginning, so this tests for a prefix;
  // each match adds 1.
  for (const std::string& call : fakedevice::Calls()) n += call.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

class FpgaDownloadTest : public QObject {
  Q_OBJECT

 private:
  // The lock opened, the code typed into its field and Enter pressed there.
  QPointer<TFrm_Password> lockWithCodeEntered() {
    connectController();
    TFrm_Password* opened = openLock();
    if (!opened) return nullptr;
    // Only a widget in the active window can have the focus, and the callers go on to check which
    // widget has it.
    opened->activateWindow();
    opened->edtpassword->setFocus();
    QTest::keyClicks(opened->edtpassword, Text(code));
    QTest::keyClick(opened->edtpassword, Qt::Key_Return);
    return opened;
  }

  // Owned by the test: made by connectController and deleted by cleanup after each test function
  // or data row.
  MainController* controller = nullptr;
  // Lives from initTestCase to cleanupTestCase, so one waiter serves all the controllers made in
  // between.
  testsupport::InstantWaiter* waiter = nullptr;
  std::string code;
  fs::path dir;
  // Answers of the scripted file dialog; none is a cancel.
  std::deque<std::optional<fs::path>> dialog_answers;
  std::vector<controls::FileDialogRequest> dialog_requests;

  // Resets the fake device twice: first so that the program starts against a clean one, then again
  // so that calls made during the start don't count. Tests that demand an empty call list depend
  // on the second reset.
  void connectController() {
    fakedevice::Reset();
    controller = testsupport::StartMainProgram();
    QVERIFY(controller);
    fakedevice::Reset();
  }

  // Goes through the menu action as a user would. The result is null when the action opened no
  // lock, and the lock already there when one is open.
  TFrm_Password* openLock() {
    controller->mainForm()->FPGADownload1->trigger();
    return controller->accessLock();
  }

  // Types into the lock and presses Ok; the lock is gone afterwards.
  void tryCode(const QString& typed) {
    TFrm_Password* lock = openLock();
    QVERIFY(lock);
    QTest::keyClicks(lock->edtpassword, typed);
    QTest::mouseClick(lock->btnOk, Qt::LeftButton);
    // Polls with the event loop running, because the lock may go away only after the click has
    // returned. Callers can then look for the download window or a message box at once.
    QTRY_VERIFY(!controller->accessLock());
  }

  // Gets to the window the only way a user can, through the lock with the right code, then swaps
  // its file dialog for one that takes its replies from dialog_answers in order. Returns null when
  // no window opened, so the chooser is set only on a real one.
  TFrmFPGADownlad* openDownloadWindow() {
    tryCode(Text(code));
    TFrmFPGADownlad* window = controller->fpgaDownloadWindow();
    if (window) {
      window->SetFileChooser([this](const controls::FileDialogRequest& request)
                                 -> std::optional<controls::FileDialogChoice> {
        // Recorded before the answer is looked up, so cancelled dialogs are counted too.
        dialog_requests.push_back(request);
        std::optional<fs::path> answer;
        if (!dialog_answers.empty()) {
          answer = dialog_answers.front();
          dialog_answers.pop_front();
        }
        // A queued nullopt and an exhausted queue both end here and count as a cancel.
        if (!answer) return std::nullopt;
        return controls::FileDialogChoice{*answer, 1};
      });
    }
    return window;
  }

  fs::path goodImage() const {
    const fs::path image = dir / "FPGA" / "good.pof";
    WriteFile(image, ValidImage());
    return image;
  }

  // Runs the download of `file`; true when the program ended through Ravik_SYS_TerminateProcess.
  bool download(TFrmFPGADownlad* window, const fs::path& file) {
    // The path goes straight into the edit, so this works without the file dialog.
    window->edtFPGAFile->setText(Text(file.string()));
    try {
      // The fake throws Terminated where the real library would end the process. The handler is
      // called directly, not by a click, because Qt does not support exceptions passing through
      // its event handling.
      window->btnDownloadClick();
    } catch (const fakedevice::Terminated&) {
      return true;
    }
    return false;
  }

 private slots:
  // Runs once before all tests. The folders must exist before files are written into them, and the
  // access file and its environment variable must be in place before the first controller starts.
  void initTestCase() {
    dir = testsupport::MakeProgramFolder("korvex-fpga-qtest", KORVEX_PROGRAM_FOLDER);
    fs::create_directories(dir / "Config");
    fs::create_directories(dir / "FPGA");
    fs::current_path(dir);
    code = porttest::RandomAccessCode();
    // The code the tests type is the second of two entries, so the check has to get past one that
    // does not match.
    WriteFile(dir / "Config" / "FpgaAccess.cfg",
              porttest::AccessFileText({porttest::RandomAccessCode(), code}));
    ::setenv("KORVEX_FPGA_ACCESS_FILE", (dir / "Config" / "FpgaAccess.cfg").c_str(), 1);
    fs::create_directories(KORVEX_SCREENSHOT_DIR);
    waiter = new testsupport::InstantWaiter();
  }

  // Runs after every test function and data row, also after a failed one, so unused dialog answers
  // and old requests never reach the next test.
  void cleanup() {
    delete controller;
    controller = nullptr;
    dialog_answers.clear();
    dialog_requests.clear();
    // The board status is global and outlives the controller; without this, the version bytes set
    // by one data row would still be there in the next.
    BoardStatus.set({});
  }

  void cleanupTestCase() {
    delete waiter;
    // Leaves the folder before deleting it, since initTestCase made it the current directory of
    // the process.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
  }

  void menuActsOnlyWhileConnected() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    // The flag is set by hand in both directions: the same menu action must open nothing at 0 and
    // the lock at 1.
    DeviceConnected = 0;
    QVERIFY(!openLock());
    DeviceConnected = 1;
    TFrm_Password* lock = openLock();
    QVERIFY(lock);
    QCOMPARE(openLock(), lock);  // one lock at a time
    QMdiSubWindow* frame = FrameOf(lock);
    QVERIFY(frame);
    QCOMPARE(frame->windowTitle(), QString("FPGA Download"));
    QCOMPARE(frame->geometry(), QRect(25, 25, 230, 148));
    QCOMPARE(lock->edtpassword->echoMode(), QLineEdit::Password);
    QCOMPARE(lock->btnOk->text(), QString("Ok"));
    QVERIFY(lock->grab().save(KORVEX_SCREENSHOT_DIR "/fpga_access_lock.png"));
  }

  // The typed text differs from the accepted code in case only, so it is refused only if the
  // comparison is case-sensitive. This needs a code with at least one capital letter.
  void wrongCaseIsRefusedAndTheLockCloses() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    tryCode(Text(code).toLower());
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), QString("invalid password!"));
    QCOMPARE(Text(boxes.shown()[0].title), QString("warning"));
    QVERIFY(!controller->fpgaDownloadWindow());
    QVERIFY(fakedevice::Calls().empty());
  }

  // The hashes are checked off the GUI thread: timers go on meanwhile, a second press does not
  // start a second check, and the typed code leaves the edit at once.
  void checkKeepsTheWindowAlive() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrm_Password* lock = openLock();
    QVERIFY(lock);
    QTest::keyClicks(lock->edtpassword, "wrong code");
    int ticks = 0;
    bool pressed_again = false;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      // Counted before the early return, so ticks also add up after the second press.
      ++ticks;
      // Allows one second press only, and none once the lock is gone, since the lines below use
      // the lock.
      if (pressed_again || !controller->accessLock()) return;
      pressed_again = true;
      QVERIFY(controller->accessLock()->edtpassword->text().isEmpty());
      QVERIFY(!controller->accessLock()->btnOk->isEnabled());
      // Called directly because a disabled button ignores mouse clicks; the handler itself has to
      // refuse the second check.
      controller->accessLock()->btnOkClick();
    });
    ticker.start(5);
    // As the program's own hook: waits run the event loop.
    platform::set_pump_hook([] { QCoreApplication::processEvents(); });
    // No events are processed between this click and the stop of the ticker, so the ticks and the
    // second press checked below must have happened while the click was still being handled.
    QTest::mouseClick(lock->btnOk, Qt::LeftButton);
    platform::set_pump_hook(nullptr);
    ticker.stop();
    QVERIFY(ticks > 0);
    QVERIFY(pressed_again);
    QTRY_VERIFY(!controller->accessLock());
    // Ok was pressed twice, but only one check ran, so there is one box.
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), QString("invalid password!"));
  }

  void enterOnlyMovesTheFocus() {
    testsupport::ScriptedBoxes boxes;
    QPointer<TFrm_Password> lock = lockWithCodeEntered();
    QVERIFY(lock);
    QVERIFY(boxes.shown().empty());
    QVERIFY(!controller->fpgaDownloadWindow());
    // The pointer is tested on every poll because the lock could be deleted while the event loop
    // runs.
    QTRY_VERIFY(lock && lock->btnOk->hasFocus());
    QCOMPARE(controller->accessLock(), lock.data());
    QCOMPARE(lock->edtpassword->text(), Text(code));
    // Repeats the earlier check now that the event loop has run, so a window opened with a delay
    // would be noticed too.
    QVERIFY(!controller->fpgaDownloadWindow());
  }

  // Enter in the field moves the focus to Ok; Enter there presses it, once.
  void enterOnOkPressesIt_data() {
    // Qt has separate key codes for the main Return key and the keypad Enter key, so each gets a
    // row.
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  }

  void enterOnOkPressesIt() {
    QFETCH(int, key);
    testsupport::ScriptedBoxes boxes;
    QPointer<TFrm_Password> lock = lockWithCodeEntered();
    QVERIFY(lock);
    QTRY_VERIFY(lock && lock->btnOk->hasFocus());
    QTest::keyClick(lock->btnOk, static_cast<Qt::Key>(key));
    QVERIFY(boxes.shown().empty());
    QTRY_VERIFY(controller->fpgaDownloadWindow());
    QTRY_VERIFY(!controller->accessLock());
  }

  void fieldIsEmptyOnReopening() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrm_Password* lock = openLock();
    QTest::keyClicks(lock->edtpassword, "typed");
    FrameOf(lock)->close();
    // Has to wait until the old lock is gone: while it is open, the menu returns that same lock,
    // and the test would look at the old field.
    QTRY_VERIFY(!controller->accessLock());
    lock = openLock();
    QVERIFY(lock);
    QVERIFY(lock->edtpassword->text().isEmpty());
  }

  void acceptedCodeOpensTheWindowAndASecondBringsItBack() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrmFPGADownlad* window = openDownloadWindow();
    QVERIFY(window);
    QVERIFY(boxes.shown().empty());
    QMdiSubWindow* frame = FrameOf(window);
    QCOMPARE(frame->windowTitle(), QString("FPGA Download-About 5 minutes"));
    QCOMPARE(frame->geometry(), QRect(100, 100, 370, 180));
    QVERIFY(!(frame->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->lblpercent->isVisible());
    QCOMPARE(window->btnDownload->text(), QString("Download "));
    QCOMPARE(window->btnBrowser->toolTip(),
             QString("Invoke a standard windows file dialog that allows directory navigation and "
                     "file choice."));
    QCOMPARE(window->TimerProgress->interval(), 1000);
    QVERIFY(!window->TimerProgress->isActive());
    QVERIFY(window->grab().save(KORVEX_SCREENSHOT_DIR "/fpga_download.png"));
    // Minimized on purpose, so that entering the code again has something to restore. The same
    // window must come back, not a second one.
    frame->showMinimized();
    QVERIFY(frame->isMinimized());
    tryCode(Text(code));
    QCOMPARE(controller->fpgaDownloadWindow(), window);
    QVERIFY(!frame->isMinimized());
    QVERIFY(frame->isVisible());
    QVERIFY(boxes.shown().empty());
  }

  // Text typed by hand is not a choice. The first cancel empties the edit, the second dialog sets
  // image.pof, and the last cancel puts image.pof back over "typed again". The file is never
  // created, as only its path matters here.
  void fileDialogKeepsTheLastChoice() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrmFPGADownlad* window = openDownloadWindow();
    window->edtFPGAFile->setText("typed by hand");
    const fs::path chosen = dir / "FPGA" / "image.pof";
    dialog_answers = {std::nullopt, chosen, std::nullopt};
    window->btnBrowserClick();
    QCOMPARE(window->edtFPGAFile->text(), QString());  // cancelled before any choice
    window->btnBrowserClick();
    QCOMPARE(window->edtFPGAFile->text(), Text(chosen.string()));
    window->edtFPGAFile->setText("typed again");
    window->btnBrowserClick();
    QCOMPARE(window->edtFPGAFile->text(), Text(chosen.string()));
    QCOMPARE(dialog_requests.size(), size_t(3));
    QCOMPARE(Text(dialog_requests[0].folder.string()), Text((dir / "FPGA").string()));
    QCOMPARE(dialog_requests[0].filters, QStringList{"FPGA(*.pof)"});
    QVERIFY(fakedevice::Calls().empty());
  }

  void missingFileGivesItsMessageAndNoCall() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrmFPGADownlad* window = openDownloadWindow();
    const fs::path missing = dir / "FPGA" / "missing.pof";
    // False means the handler returned normally, so the program was not ended.
    QVERIFY(!download(window, missing));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), "File " + Text(missing.string()) + " doesn't exist!");
    QCOMPARE(Text(boxes.shown()[0].title), QString("message"));
    QVERIFY(fakedevice::Calls().empty());
    QCOMPARE(controller->fpgaDownloadWindow(), window);
    QVERIFY(!window->TimerProgress->isActive());
  }

  void badImageIsRefusedBeforeAnyCall_data() {
    QTest::addColumn<QByteArray>("bytes");
    // 1024 equal bytes can't contain the marker that ValidImage puts in front of its blocks.
    QTest::newRow("no marker") << QByteArray(1024, 'x');
    // The 4 marker bytes and 5 letters make 9, far fewer than the 512 bytes that follow the marker
    // in ValidImage. The length is given because the text contains zero bytes.
    QTest::newRow("marker, no block") << QByteArray("\x40\x00\x01\x00short", 9);
  }

  void badImageIsRefusedBeforeAnyCall() {
    QFETCH(QByteArray, bytes);
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrmFPGADownlad* window = openDownloadWindow();
    const fs::path bad = dir / "FPGA" / "bad.pof";
    WriteFile(bad, bytes.toStdString());
    QVERIFY(!download(window, bad));
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), QString("FPGA file error!"));
    QCOMPARE(Text(boxes.shown()[0].title), QString("Note"));
    QVERIFY(fakedevice::Calls().empty());  // nothing sent, the program keeps running
    QVERIFY(controller->mainForm()->isEnabled());
    QCOMPARE(controller->fpgaDownloadWindow(), window);
    QVERIFY(!window->lblpercent->isVisible());
  }

  // The version decides the message only after a download that succeeded and was answered: 1.5
  // gives "completed", while 1.4 and 0.0 ask for a restart. A zero result or an unanswered last
  // command gives the failure text whatever the version.
  void downloadReportsItsOutcomeAndEndsTheProgram_data() {
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("message");
    const QString completed = "Download Completed! Please close Korvex Window and reset hardware.";
    const QString restart =
        "Please restart Korvex Window, hardware and check FPGA version again. \n"
        " If the FPGA version is not correct, please download again.";
    const QString failed = "Download Fail! Please check again!";
    QTest::newRow("1.5, done") << 1 << true << 1 << 5 << completed;
    QTest::newRow("1.4, done") << 1 << true << 1 << 4 << restart;
    QTest::newRow("no board status, done") << 1 << true << 0 << 0 << restart;
    QTest::newRow("1.5, failed") << 0 << true << 1 << 5 << failed;
    QTest::newRow("1.4, failed") << 0 << true << 1 << 4 << failed;
    // Sent to the end, but the tester never answered the command that ends the download.
    QTest::newRow("1.5, last command unanswered") << 1 << false << 1 << 5 << failed;
    QTest::newRow("1.4, last command unanswered") << 1 << false << 1 << 4 << failed;
  }

  void downloadReportsItsOutcomeAndEndsTheProgram() {
    QFETCH(int, result);
    QFETCH(bool, answered);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, message);
    testsupport::ScriptedBoxes boxes;
    connectController();
    BoardStatusRecord::Bytes status{};
    // The board's FPGA version is read from bytes 22 (major) and 23 (minor) of the status record.
    status[22] = static_cast<uint8_t>(major);
    status[23] = static_cast<uint8_t>(minor);
    BoardStatus.set(status);
    TFrmFPGADownlad* window = openDownloadWindow();
    // Becomes null when the window is deleted, which the plain pointer could not show.
    QPointer<TFrmFPGADownlad> alive(window);
    const fs::path image = goodImage();
    TMainForm* main = controller->mainForm();
    // Shows that the hook really ran; otherwise its checks could be skipped without the test
    // failing.
    bool checked = false;
    fakedevice::script().download_fpga = static_cast<RavikResult>(result);
    fakedevice::script().answered = answered ? 1 : 0;
    fakedevice::script().during_call = [&](const std::string& call) {
      // The hook also sees other calls, such as the one that ends the program, when the state
      // below no longer holds.
      if (call.rfind("Ravik_SYS_DownloadFPGA", 0) != 0) return;
      checked = true;
      QVERIFY(!main->isEnabled());
      QVERIFY(!window->isEnabled());
      QVERIFY(window->lblpercent->isVisible());
      QCOMPARE(window->lblpercent->text(), QString("0%"));
      QCOMPARE(window->ProgressBar1->minimum(), 1);
      QCOMPARE(window->ProgressBar1->maximum(), 300);
      QCOMPARE(window->ProgressBar1->value(), 1);
      QVERIFY(window->TimerProgress->isActive());
      QVERIFY(boxes.shown().empty());
    };
    QVERIFY(download(window, image));
    QVERIFY(checked);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), message);
    QCOMPARE(Text(boxes.shown()[0].title), QString("message"));
    QVERIFY(main->isEnabled());
    QVERIFY(!window->TimerProgress->isActive());
    // The bar goes to its end in the failed rows too; only the message tells the outcomes apart.
    QCOMPARE(window->ProgressBar1->value(), 300);
    QCOMPARE(window->lblpercent->text(), QString("100%"));
    // The window closes, then the library ends the program: no shut-down sequence before it.
    const auto calls = fakedevice::Calls();
    QCOMPARE(calls, (std::vector<std::string>{"Ravik_SYS_DownloadFPGA(" + image.string() + ")",
                                              "Ravik_SYS_TerminateProcess"}));
    // The window could still be read above, so its deletion is waited for here with the event loop
    // running.
    QTRY_VERIFY(!alive);
    QVERIFY(!controller->fpgaDownloadWindow());
  }

  void barAndLabelFollowTheTimer() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrmFPGADownlad* window = openDownloadWindow();
    const fs::path image = goodImage();
    QStringList labels;
    fakedevice::script().during_call = [&](const std::string& call) {
      if (call.rfind("Ravik_SYS_DownloadFPGA", 0) != 0) return;
      // The timer's handler is called directly, so the test does not wait out its interval of 1000
      // ms.
      window->TimerProgressTimer();
      labels << window->lblpercent->text();
      while (window->ProgressBar1->value() < 150) window->TimerProgressTimer();
      labels << window->lblpercent->text();
      // At 150 or more, at most 150 steps remain to the maximum, so 400 more calls show that the
      // bar stops at 300 and the label at 100%.
      for (int i = 0; i < 400; ++i) window->TimerProgressTimer();
      labels << window->lblpercent->text() << QString::number(window->ProgressBar1->value());
    };
    QVERIFY(download(window, image));
    // An exact list of four entries also proves that the hook ran, and ran once.
    QCOMPARE(labels, (QStringList{"1%", "50%", "100%", "300"}));
  }

  void watchdogSendsNothingDuringTheDownload() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TFrmFPGADownlad* window = openDownloadWindow();
    const fs::path image = goodImage();
    TMainForm* main = controller->mainForm();
    int ticks = 0;
    // Counts the firings of the watchdog's own timer, so the test knows the watchdog had its
    // chances even though it sends nothing.
    connect(main->Timer1, &QTimer::timeout, this, [&ticks] { ++ticks; });
    fakedevice::script().during_call = [&](const std::string& call) {
      if (call.rfind("Ravik_SYS_DownloadFPGA", 0) != 0) return;
      // The tapped link's two ports disagree: the watchdog would send both media types.
      CurrentMode = ModeTap;
      PortLinkCode[0] = 7;
      PortLinkCode[1] = 5;
      // At 1 ms, 30 firings come quickly. The wait below runs the event loop inside the device
      // call, which lets the timer fire in the middle of the download.
      main->Timer1->setInterval(1);
      QTRY_VERIFY(ticks >= 30);
    };
    QVERIFY(download(window, image));
    // Makes the ports agree again, 7 and 7, so the difference does not stay behind in these
    // globals.
    PortLinkCode[1] = 7;
    QCOMPARE(CountCalls("Ravik_LC_SetMediaType"), 0);
  }
};

QTEST_MAIN(FpgaDownloadTest)
#include "fpga_qtest.moc"
