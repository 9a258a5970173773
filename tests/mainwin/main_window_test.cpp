// The main window and the Control Window under the offscreen platform, with the recording
// stand-in of the device library.

#include "core/mode_switch.h"
#include "core/program_state.h"
#include "core/tester_contact.h"
#include "core/tester_contact_watch.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/program_pictures.h"
#include "app/ui/progress_bar_form.h"
#include "app/ui/sys_log_form.h"
#include "app/ui/tile_windows.h"
#include "capture/capture_window.h"
#include "capture/captured_option_form.h"
#include "controls/address_book_form.h"
#include "controls/vm_grid.h"
#include "counters/counter_panel.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/screen_checks.h"
#include "txgen/ifg_converter_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QMenu>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

namespace fs = std::filesystem;

// Starts the whole program against the fake device and checks what the user then sees and what the
// device was sent. Most tests go through connectController; those that need a special script,
// damaged files or a step between creation and start-up call MainController, FormCreate and
// FormShow themselves. Message boxes are scripted before start-up, because it can already show
// some. Tests often reset the recorded calls after start-up, so that the list holds just what the
// tested action sent. The process's current directory, the workspace files and the program globals
// are shared by the tests, so changed files are restored within the test.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Every box shown is a settings file's error box.
  static bool AllErrorBoxes(const testsupport::ScriptedBoxes& boxes) {
    // True for an empty list too, so callers check the number of boxes first.
    return std::all_of(boxes.shown().begin(), boxes.shown().end(), [](const auto& shown) {
      return shown.title == "Error" && shown.icon == platform::Icon::Error;
    });
  }

  // Owned here and freed in cleanup, so a test that leaves early at a failed check still has its
  // program taken down.
  MainController* controller = nullptr;
  // Made once in initTestCase and kept for the whole run, since start-up and mode switches happen
  // in nearly all the tests.
  testsupport::InstantWaiter* waiter = nullptr;

  void connectController() {
    // Reset before the start and not after it, so the recorded calls begin with the first one of
    // the start-up.
    fakedevice::Reset();
    controller = testsupport::StartMainProgram();
    QVERIFY(controller);
  }

 private slots:
  void initTestCase() {
    // A program folder of its own: the start-up reads and copies workspace files there.
    fs::current_path(testsupport::MakeProgramFolder("korvex-mainwin", KORVEX_PROGRAM_FOLDER));
    waiter = new testsupport::InstantWaiter();
  }

  void cleanup() {
    // The next test builds a new controller, so the old one with its windows has to go first.
    // Deleting null is harmless for tests that made none.
    delete controller;
    controller = nullptr;
  }

  void cleanupTestCase() { delete waiter; }

  void startUpConnectsAndEntersTap() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    QVERIFY(m->windowTitle().startsWith("Korvex Window - "));
    // Only the end of the path is compared, since the program folder differs from run to run.
    QVERIFY(m->windowTitle().endsWith("/WorkSpace/user.cfg"));
    QCOMPARE(m->StatusPanel[1]->text(), QString("Mode: TAP mode"));
    QCOMPARE(m->StatusPanel[2]->text(), QString("Korvex Ethernet Adapter"));
    QVERIFY(m->LeftDockPanel->isVisible());
    QCOMPARE(int(CurrentMode), int(ModeTap));
    const auto calls = fakedevice::Calls();
    // The order is the point: the library is initialised before any other call, and reading the
    // board status closes the start-up.
    QCOMPARE(QString::fromStdString(calls.front()), QString("Ravik_SYS_Init"));
    QCOMPARE(QString::fromStdString(calls.back()), QString("Ravik_LC_GetBoardStatus"));
    // Both link-status reports reached the callback during start-up.
    TDockableForm* dock = controller->controlWindow();
    QCOMPARE(dock->PortNode[0]->text(0), QString("Port A 100 Full"));
    QCOMPARE(dock->PortNode[1]->text(0), QString("Port B 100 Full"));
  }

  // Where no window manager maximises it, the main window fills the screen by its own
  // geometry; it and its tool windows show the program's icon, not the toolkit's.
  void fillsTheScreenAndShowsTheProgramIcon() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    // The normal geometry is what the window has when it is neither maximised nor minimised, so
    // this holds whether or not the platform carried out the maximising.
    QCOMPARE(m->normalGeometry(), m->screen()->availableGeometry());
    // Icons cannot be compared directly, so both are drawn at 16 x 16 and compared as images.
    const QImage icon = ProgramIcon().pixmap(16, 16).toImage();
    QCOMPARE(m->windowIcon().pixmap(16, 16).toImage(), icon);
    controller->CreateAddressBookWindow();
    controller->mainForm()->AddressBook->trigger();
    QWidget* frame = controller->addressBookWindow()->parentWidget();
    QCOMPARE(frame->windowIcon().pixmap(16, 16).toImage(), icon);
  }

  // The damaged settings files the start-up meets are told in the order it reads them: the
  // workspace pointer first, then the capture option, then port A's initial filter.
  void startUpShowsTheBoxesOfDamagedSettingsInOrder() {
    const fs::path pointer = fs::current_path() / "WorkSpace" / "workspace.ws";
    const fs::path option =
        fs::current_path() / "WorkSpace" / "user" / "Config" / "System" / "CapOption.cfg";
    const fs::path filter =
        fs::current_path() / "WorkSpace" / "user" / "Config" / "Filter" / "InitP1.flt";
    // Gives an empty string for a file that cannot be opened.
    const auto read = [](const fs::path& file) {
      QFile in(QString::fromStdString(file.string()));
      return in.open(QIODevice::ReadOnly) ? in.readAll().toStdString() : std::string();
    };
    const auto write = [](const fs::path& file, const std::string& text) {
      std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    // The three originals are kept in memory, as the later tests start from the same files.
    const std::string pointer_was = read(pointer);
    const std::string option_was = read(option);
    const std::string filter_was = read(filter);
    // The value itself is good, but the end line is missing, which is what the first box must say.
    write(pointer, "LastUser=user\r\n");
    // The end line is present and the value is not a number, so this box names the key instead.
    write(option, "Option=x\r\n## END");
    write(filter, "VLANA=0x01\r\n");
    testsupport::ScriptedBoxes boxes;
    fakedevice::Reset();
    // Started by hand and only as far as FormCreate: the three files are read there, before any
    // contact with the device.
    controller = new MainController();
    controller->FormCreate();
    // Put back before the checks, so a failed check cannot leave damaged files for the tests after
    // it.
    write(pointer, pointer_was);
    write(option, option_was);
    write(filter, filter_was);
    QCOMPARE(boxes.shown().size(), size_t(3));
    QVERIFY(boxes.shown()[0].text.find("File: " + pointer.string()) != std::string::npos);
    QVERIFY(boxes.shown()[0].text.find("without its end line") != std::string::npos);
    QVERIFY(boxes.shown()[1].text.find("File: " + option.string()) != std::string::npos);
    QVERIFY(boxes.shown()[1].text.find("Key: Option") != std::string::npos);
    QVERIFY(boxes.shown()[2].text.find("File: " + filter.string()) != std::string::npos);
    QVERIFY(AllErrorBoxes(boxes));
  }

  // The media type and capture option windows tell a damaged file of theirs as they open.
  void toolWindowsShowTheBoxOfTheirDamagedFile() {
    const fs::path config = fs::current_path() / "WorkSpace" / "user" / "Config";
    const fs::path media = config / "MediaType" / "MediaP1.cfg";
    const fs::path option = config / "System" / "CapOption.cfg";
    testsupport::ScriptedBoxes boxes;
    // Started while the files are still good, so start-up adds no box of its own about them.
    connectController();
    // Each case holds the file to damage, the key its box must name and the command that opens its
    // window. The loop can then treat both windows alike.
    const struct {
      fs::path file;
      std::string key;
      std::function<void()> open;
    } cases[] = {
        {media, "Key: MediaType", [this] { controller->OpenMediaTypeWindow(1); }},
        {option, "Key: Option", [this] { controller->OpenCaptureOptionWindow(); }},
    };
    for (const auto& c : cases) {
      QFile file(QString::fromStdString(c.file.string()));
      QVERIFY(file.open(QIODevice::ReadOnly));
      const QByteArray was = file.readAll();
      file.close();
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      // Both texts have their end line and a value that is no number: x for the option, 0xZZ for
      // the media type. The box is thus about the value and not about a cut-off file.
      file.write(c.key == "Key: Option" ? "Option=x\r\n## END" : "MediaType=0xZZ\r\n## END\r\n");
      file.close();
      // Drops boxes from the previous case, so the count of one below belongs to this window
      // alone.
      boxes.clear();
      c.open();
      // The good content returns as soon as the window has read the bad one, ahead of the checks.
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(was);
      file.close();
      QCOMPARE(boxes.shown().size(), size_t(1));
      QVERIFY(boxes.shown()[0].text.find("File: " + c.file.string()) != std::string::npos);
      QVERIFY(boxes.shown()[0].text.find(c.key) != std::string::npos);
      QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Error"));
      QCOMPARE(boxes.shown()[0].icon, platform::Icon::Error);
    }
  }

  // Opening the capture setup while its filter is to be reset tells a damaged initial file first,
  // then the working file it read instead.
  void captureSetupShowsTheInitialFilesBoxThenTheWorkingFiles() {
    const fs::path filter = fs::current_path() / "WorkSpace" / "user" / "Config" / "Filter";
    const fs::path initial = filter / "InitP1.flt";
    const fs::path working = filter / "DefaultP1.flt";
    testsupport::ScriptedBoxes boxes;
    connectController();
    // Writes the new text and returns the old, so the same lambda damages a file and later
    // restores it.
    const auto swap_in = [](const fs::path& path, const QByteArray& text) {
      QFile file(QString::fromStdString(path.string()));
      QByteArray was;
      if (file.open(QIODevice::ReadOnly)) was = file.readAll();
      file.close();
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
      return was;
    };
    // This one lacks its end line, while the working file below is complete but holds 0xQ1, which
    // is no hexadecimal number. The different damage lets the two boxes be told apart.
    const QByteArray initial_was = swap_in(initial, "VLANA=0x01\r\n");
    const QByteArray working_was = swap_in(working, "VLANA=0xQ1\r\n## END\r\n");
    boxes.clear();
    controller->OpenCaptureSetupWindow(1);
    swap_in(initial, initial_was);
    swap_in(working, working_was);
    QCOMPARE(boxes.shown().size(), size_t(2));
    QVERIFY(boxes.shown()[0].text.find("File: " + initial.string()) != std::string::npos);
    // A damaged initial file is not used for the reset, so the working file keeps its own content.
    // That is why its bad value is still there to be reported second.
    QVERIFY(boxes.shown()[0].text.find("not copied over DefaultP1.flt") != std::string::npos);
    QVERIFY(boxes.shown()[1].text.find("File: " + working.string()) != std::string::npos);
    QVERIFY(boxes.shown()[1].text.find("Key: VLANA") != std::string::npos);
    QVERIFY(AllErrorBoxes(boxes));
  }

  void failedDetectionEndsWithItsBox() {
    testsupport::ScriptedBoxes boxes;
    fakedevice::Reset();
    // Set between the reset and the start, so that the detection call of this start-up finds no
    // device.
    fakedevice::script().detect = 0;
    controller = new MainController();
    controller->FormCreate();
    // Returns false when detection fails, the caller's sign not to go on.
    QVERIFY(!controller->FormShow());
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString("Korvex not detected! Please check again!"));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString("Warning"));
    // The start-up stops before the Control Window is made, and detection stays the last call:
    // nothing more is sent to a device that was not found.
    QVERIFY(!controller->controlWindow());
    QCOMPARE(QString::fromStdString(fakedevice::Calls().back()),
             QString("Ravik_SYS_DetectRavikDevice"));
  }

  void menusPerMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pgMenus");
    QTest::addColumn<bool>("tapCaptureItem");
    QTest::addColumn<bool>("portAButton");
    QTest::addColumn<bool>("portBButton");
    QTest::addColumn<QString>("status");
    QTest::newRow("PG") << int(ModePg) << true << false << true << true << "Mode: PG mode";
    // The two NIC modes share one status text and differ in which port's button is enabled.
    QTest::newRow("NIC A") << int(ModeNicA) << false << false << true << false << "Mode: NIC mode";
    QTest::newRow("NIC B") << int(ModeNicB) << false << false << false << true << "Mode: NIC mode";
    QTest::newRow("TAP") << int(ModeTap) << false << true << true << true << "Mode: TAP mode";
  }

  void menusPerMode() {
    QFETCH(int, mode);
    QFETCH(bool, pgMenus);
    QFETCH(bool, tapCaptureItem);
    QFETCH(bool, portAButton);
    QFETCH(bool, portBButton);
    QFETCH(QString, status);
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    // Indexed by the mode's value, so the order of the pictures must follow that of the mode
    // constants.
    QLabel* pictures[4] = {controller->controlWindow()->imgTAP, controller->controlWindow()->imgPG,
                           controller->controlWindow()->imgNICA,
                           controller->controlWindow()->imgNICB};
    // Laid ready before the click, because the question is asked and answered inside it.
    boxes.answer(platform::Answer::Ok);
    if (mode == ModeTap) CurrentMode = ModePg;  // so the TAP picture asks too
    QTest::mouseClick(pictures[mode], Qt::LeftButton);
    QCOMPARE(int(CurrentMode), mode);
    // Disabling the action that stands for a submenu disables the entire submenu, so a single
    // check covers its items.
    QCOMPARE(m->MatrixSetup->menuAction()->isEnabled(), pgMenus);
    QCOMPARE(m->RxBERT1->menuAction()->isEnabled(), pgMenus);
    QCOMPARE(m->ViewCaptureWindowTAP->isVisible(), tapCaptureItem);
    QCOMPARE(m->tbPortA->isEnabled(), portAButton);
    QCOMPARE(m->tbPortB->isEnabled(), portBButton);
    // Extra trailer padding belongs to PG mode alone, so the expected value is worked out from the
    // mode and has no column.
    QCOMPARE(m->tlbEnableXtrailerPadding->isEnabled(), mode == ModePg);
    QCOMPARE(m->StatusPanel[1]->text(), status);
  }

  void cancelledQuestionSendsNothing() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    // Clears the start-up's calls; without this the empty list expected after Cancel could not be
    // checked.
    fakedevice::Reset();
    boxes.answer(platform::Answer::Cancel);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString("Do you really wish to change to PG Mode?"));
    QVERIFY(fakedevice::Calls().empty());
    // The mode variable must not move before the question is answered with OK.
    QCOMPARE(int(CurrentMode), int(ModeTap));
  }

  void linkTextsFollowReports() {
    testsupport::ScriptedBoxes boxes;
    fakedevice::Reset();
    // The codes are set after the reset and before the start, which is why this test does not use
    // connectController. Code 4 is to read "10 Half" on port A, and 255 "Link Down" on port B.
    fakedevice::script().link_code[0] = 4;
    fakedevice::script().link_code[1] = 255;
    controller = new MainController();
    controller->FormCreate();
    QVERIFY(controller->FormShow());
    QCOMPARE(controller->controlWindow()->PortNode[0]->text(0), QString("Port A 10 Half"));
    QCOMPARE(controller->controlWindow()->PortNode[1]->text(0), QString("Port B Link Down"));
  }

  void addressBookOpensHiddenAndHidesOnModeSwitch() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    // Creating the window does not show it; the menu command does. Both steps are needed before
    // the book is visible.
    controller->CreateAddressBookWindow();
    QWidget* book = controller->addressBookWindow();
    QVERIFY(book && !book->isVisible());
    controller->mainForm()->AddressBook->trigger();
    QVERIFY(book->isVisible());
    QWidget* frame = book->parentWidget();
    QCOMPARE(frame->windowTitle(), QString("Address Book"));
    QCOMPARE(frame->geometry(), QRect(3, 25, 746, 324));
    // Accepts the question that the click on the PG picture brings up.
    boxes.answer(platform::Answer::Ok);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    QVERIFY(!book->isVisible());
    // Shown again at its place after the switch hid it.
    controller->mainForm()->AddressBook->trigger();
    QVERIFY(book->isVisible());
  }

  void ifgConverterOpensUnconnectedAndOnlyHides() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    // Cleared after a normal start: the converter must open without a tester, unlike windows that
    // need one.
    DeviceConnected = 0;
    controller->mainForm()->IFGConverter->trigger();
    txgen::TfrmIFGConverter* window = controller->ifgConverterWindow();
    QVERIFY(window && window->isVisible());
    QWidget* frame = window->parentWidget();
    QCOMPARE(frame->windowTitle(), QString("IFG Converter"));
    QVERIFY(screenchecks::PlacedAtLeast(frame->geometry(), QRect(25, 25, 414, 214)));
    // Serves as a mark. Finding 100 again after hiding and reopening shows that the window was
    // kept and not built anew.
    window->Edit1->setText("100");
    controller->CloseToolWindows();
    // Content and frame are both checked, since hiding only the content would leave an empty frame
    // in the area.
    QVERIFY(!window->isVisible() && !frame->isVisible());
    controller->mainForm()->IFGConverter->trigger();
    QCOMPARE(controller->ifgConverterWindow(), window);
    QVERIFY(window->isVisible() && frame->isVisible());
    QCOMPARE(window->Edit1->text(), QString("100"));
    // Closing by the frame hides too, so the window pointer stays valid for the next opening.
    frame->close();
    QVERIFY(!window->isVisible());
    controller->mainForm()->IFGConverter->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(window->Edit1->text(), QString("100"));
  }

  void counterWindowOpensFromItsCommandAndClosesOnModeSwitch() {
    testsupport::ScriptedBoxes boxes;
    fakedevice::Reset();
    // Port A reports code 3, shown as 100 Full, and port B reports 255, shown as down. With the
    // ports different, a mix-up between them would show.
    fakedevice::script().link_code[0] = 3;
    fakedevice::script().link_code[1] = 255;
    controller = new MainController();
    controller->FormCreate();
    // Has to come before FormShow, so that the window exists, still hidden, when the start-up
    // reports links and switches the mode.
    controller->CreateCounterWindow();
    controller->mainForm()->show();
    QVERIFY(controller->FormShow());
    counters::TfrmCounterPanel* counter = controller->counterWindow();
    QVERIFY(counter && !counter->isVisible());
    // The start-up's link refresh and mode switch reached the hidden window.
    QCOMPARE(counter->LinkText[0], std::string("Link Up"));
    QCOMPARE(counter->SpeedText[0], std::string("100"));
    QCOMPARE(counter->DuplexText[0], std::string("Full"));
    QCOMPARE(counter->SpeedMbps[0], 100);
    QCOMPARE(counter->LinkText[1], std::string("Link Down"));
    QCOMPARE(counter->strGrid->Cells(1, 1), QString("Link Up"));
    // A port without a link shows a dash here instead of a stale or made-up value.
    QCOMPARE(counter->strGrid->Cells(2, 3), QString("-"));
    QVERIFY(!controller->counterWindowInUse());
    // From here on only the calls made by opening the window are recorded, so the list can be
    // compared whole.
    fakedevice::Reset();
    QTest::mouseClick(controller->mainForm()->tbViewCounter, Qt::LeftButton);
    QVERIFY(counter->isVisible());
    // At its place, moved up only as far as the area's height makes it.
    QCOMPARE(counter->parentWidget()->x(), 25);
    QVERIFY(controller->mainForm()->mdiArea->viewport()->rect().contains(
        counter->parentWidget()->geometry()));
    QVERIFY(controller->counterWindowInUse());
    const auto calls = fakedevice::Calls();
    // Opening starts the statistics of both ports, port 1 first, and sends nothing else.
    QCOMPARE(calls, (std::vector<std::string>{"Ravik_LC_StartCounterStatistics(1)",
                                              "Ravik_LC_StartCounterStatistics(2)"}));
    // A mode switch closes it: it hides and its refresh stops.
    boxes.answer(platform::Answer::Ok);
    // Hidden is not enough: the window must also count as out of use, since the periodic dump goes
    // by that.
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    QVERIFY(!counter->isVisible());
    QVERIFY(!controller->counterWindowInUse());
    controller->mainForm()->ViewCounterWindow1->trigger();
    QVERIFY(counter->isVisible());
  }

  // The periodic counter dump writes while the counter window is in use; a dump that cannot
  // be written is told in the main window's error box, once a failed write.
  void aCounterDumpThatCannotBeWrittenIsToldInAnErrorBox() {
    testsupport::ScriptedBoxes boxes;
    fakedevice::Reset();
    controller = new MainController();
    controller->FormCreate();
    controller->CreateCounterWindow();
    controller->mainForm()->show();
    QVERIFY(controller->FormShow());
    controller->mainForm()->ViewCounterWindow1->trigger();
    // A precondition of the rest: with the window not in use the timer would write nothing and no
    // box could appear.
    QVERIFY(controller->counterWindowInUse());
    const std::string app_dir = AppDir.get();
    ::unsetenv("KORVEX_COUNTER_DUMP");
    // A folder that does not exist makes the write fail without touching any file's permissions.
    AppDir.set(app_dir + "/no such folder");
    boxes.clear();
    // Emits the timer's timeout signal at once, so its handler runs without waiting for the
    // interval.
    QVERIFY(QMetaObject::invokeMethod(controller->mainForm()->TimerCounterMonitor, "timeout"));
    // Set back before the checks, and needed for the second dump, which must succeed.
    AppDir.set(app_dir);
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text,
             "Cannot write the counter dump " + app_dir + "/no such folder/counter.txt.");
    QCOMPARE(boxes.shown()[0].title, std::string("Error"));
    QVERIFY(boxes.shown()[0].icon == platform::Icon::Error);
    // Written, it says nothing.
    boxes.clear();
    QVERIFY(QMetaObject::invokeMethod(controller->mainForm()->TimerCounterMonitor, "timeout"));
    QVERIFY(boxes.shown().empty());
    QVERIFY(fs::is_regular_file(fs::path(app_dir) / "counter.txt"));
  }

  // The capture windows by mode: TAP one, PG and NIC one a port; a mode switch closes them
  // while the old mode holds, so each stops its own capture; the option window stays.
  void captureWindowsPerModeCloseOnModeSwitch() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    m->ViewCaptureWindowTAP->trigger();
    capture::TFrmShowCaptured* tap = controller->captureWindow(ModeTap, 1);
    QVERIFY(tap && tap->isVisible());
    QCOMPARE(tap->windowTitle(), QString("Capture Window_Port A & B"));
    QCOMPARE(tap->parentWidget()->size(), QSize(617, 444));
    m->ViewCaptureWindowTAP->trigger();
    // A second command brings up the same window; it does not make another for the same mode and
    // port.
    QCOMPARE(controller->captureWindow(ModeTap, 1), tap);
    m->miCaptureOption->trigger();
    capture::TFrmCapturedOption* option = controller->captureOptionWindow();
    QVERIFY(option);
    QVERIFY(option->isVisible());
    // A system menu and a minimise box, no maximise box.
    const Qt::WindowFlags flags = option->parentWidget()->windowFlags();
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Clears the calls of opening the windows, so a stop found below comes from the mode switch.
    fakedevice::Reset();
    SwitchToPgMode(*controller);
    // The window is deleted when events run, so this waits for the controller to forget it.
    QTRY_VERIFY(!controller->captureWindow(ModeTap, 1));
    const auto calls = fakedevice::Calls();
    // Searched for and not compared by place, as the switch sends other calls too. Its presence
    // shows that the TAP window stopped its own capture on closing.
    QVERIFY(std::find(calls.begin(), calls.end(), "Ravik_LC_StopRxCapture(2)") != calls.end());
    QCOMPARE(controller->captureOptionWindow(), option);
    QVERIFY(option->isVisible());
    m->ViewCapturePortB->trigger();
    capture::TFrmShowCaptured* pgB = controller->captureWindow(ModePg, 2);
    QVERIFY(pgB);
    QCOMPARE(pgB->windowTitle(), QString("Capture Window_Port B"));
    QVERIFY(!pgB->AdvStringGrid1->ColHidden(2));
    // Cancel on the Start question opens the port's capture setup.
    boxes.answer(platform::Answer::Cancel);
    QTest::mouseClick(pgB->tlbtnStartCap, Qt::LeftButton);
    bool setupShown = false;
    // The setup window is looked for by the title of the content of each frame, whatever its place
    // in the list.
    for (QMdiSubWindow* frame : m->mdiArea->subWindowList())
      setupShown |= frame->widget()->windowTitle() == "Capture Setup_Port B";
    QVERIFY(setupShown);
    option->close();
    QTRY_VERIFY(!controller->captureOptionWindow());
  }

  void captureOptionButtonsCloseTheWindowWithItsFrame_data() {
    QTest::addColumn<QString>("button");
    // The value is the button's object name, by which findChild looks it up in the test.
    QTest::newRow("Cancel") << "btnCancel";
    QTest::newRow("Apply") << "btnApply";
  }

  void captureOptionButtonsCloseTheWindowWithItsFrame() {
    QFETCH(QString, button);
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    // Taken before opening, because start-up may already have left a frame in the area. The number
    // at the end must be the same again.
    const int framesBefore = static_cast<int>(m->mdiArea->subWindowList().size());
    m->miCaptureOption->trigger();
    capture::TFrmCapturedOption* option = controller->captureOptionWindow();
    QVERIFY(option);
    // Turns null when the frame is deleted, so the test can wait for that without touching a dead
    // pointer.
    QPointer<QMdiSubWindow> frame = qobject_cast<QMdiSubWindow*>(option->parentWidget());
    QVERIFY(frame);
    QTest::mouseClick(option->findChild<QPushButton*>(button), Qt::LeftButton);
    QTRY_VERIFY(!controller->captureOptionWindow());
    QTRY_VERIFY(!frame);
    // Nor does an empty frame come back after a mode switch.
    SwitchToPgMode(*controller);
    for (QMdiSubWindow* f : m->mdiArea->subWindowList())
      QVERIFY2(f->widget(), "an empty frame is left");
    QCOMPARE(static_cast<int>(m->mdiArea->subWindowList().size()), framesBefore);
  }

  // Counter reports that stop while they run: the log window and the link tree say the tester
  // does not answer; a report after that is its return, said in the log window, and the
  // program's mode is sent again.
  void silentTesterIsShownAndItsReturnBringsItBack() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    controller->OpenLogWindow();
    TFrmSysLog* log = controller->logWindow();
    QVERIFY(log);
    // The log is switched on first, since lines are dropped while it is off.
    log->chkShowLog->click();
    // Only running reports can fall silent, so they are started before the wait.
    StartCounterReports(1);
    fakedevice::Reset();
    // A real wait, 300 ms beyond the limit, so the silence is past it even with coarse timing.
    QTest::qWait(static_cast<int>(kTesterSilentAfterMs) + 300);
    // Called by hand in place of the timer. The controller is passed twice because it fills both
    // roles the function asks for.
    WatchTesterContact(*controller, *controller);  // the main window timer's look
    QVERIFY(!TesterAnswering());
    QVERIFY(log->memSysLog->toPlainText().contains(
        "The tester does not answer: no counter report for"));
    // Both ports are marked although only port 1 was reporting: the silence is that of the whole
    // tester.
    QCOMPARE(controller->controlWindow()->PortNode[0]->text(0),
             QString("Port A Tester Not Answering"));
    QCOMPARE(controller->controlWindow()->PortNode[1]->text(0),
             QString("Port B Tester Not Answering"));
    // Plays the arrival of one counter report. The change back is noticed at the next look, not in
    // this call.
    NoteCounterReport(1);
    WatchTesterContact(*controller, *controller);  // the main window timer's look
    QVERIFY(TesterAnswering());
    QTRY_VERIFY(log->memSysLog->toPlainText().contains("The tester answers again after"));
    QVERIFY(log->memSysLog->toPlainText().contains("it is brought back to TAP mode"));
    const auto calls = fakedevice::Calls();
    // The mode was TAP before the silence, so TAP is what must be sent again. The reset above
    // rules out the start-up's own call.
    QVERIFY(std::find(calls.begin(), calls.end(), "Ravik_SYS_ChangeToTAPMode") != calls.end());
    QVERIFY(!controller->controlWindow()->PortNode[0]->text(0).contains("Not Answering"));
  }

  // The start-up brings the main window up maximised; a minimise on the way raced with the
  // window manager, which could carry it out last and leave the window minimised.
  void startUpNeverMinimisesTheMainWindow() {
    testsupport::ScriptedBoxes boxes;
    fakedevice::Reset();
    // Started by hand, because the event filter must be in place between show and FormShow.
    controller = new MainController();
    controller->FormCreate();
    controller->mainForm()->show();
    struct StateWatch : QObject {
      bool minimised = false;
      bool eventFilter(QObject* o, QEvent* e) override {
        // Qt sends this event after the state has changed, so isMinimized tells the new state. The
        // flag is only ever added to, so a brief minimise stays recorded even if the window is
        // normal again at the end.
        if (e->type() == QEvent::WindowStateChange)
          minimised |= static_cast<QWidget*>(o)->isMinimized();
        // False lets the event go on to the window, whose behaviour must not change by being
        // watched.
        return false;
      }
    } watch;
    controller->mainForm()->installEventFilter(&watch);
    QVERIFY(controller->FormShow());
    controller->mainForm()->removeEventFilter(&watch);
    QVERIFY(!watch.minimised);
    QVERIFY(controller->mainForm()->isMaximized());
    QVERIFY(controller->mainForm()->isVisible());
  }

  void editCommandsActOnTheFocusedField_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QString>("clipboardAfter");
    // The field holds "abc" with "b" selected; the clipboard holds "xyz".
    QTest::newRow("copy") << "copy" << false << "abc"
                          << "b";
    // Cutting b out of "abc" leaves "ac" and puts "b" in the clipboard in place of "xyz".
    QTest::newRow("cut") << "cut" << false << "ac"
                         << "b";
    // The pasted text replaces the selection: a, then xyz for b, then c.
    QTest::newRow("paste") << "paste" << false << "axyzc"
                           << "xyz";
    QTest::newRow("copy, read-only") << "copy" << true << "abc"
                                     << "b";
    // Refused as a whole: the field keeps its text and the clipboard is not overwritten, while
    // copying from a read-only field still works.
    QTest::newRow("cut, read-only") << "cut" << true << "abc"
                                    << "xyz";
    QTest::newRow("paste, read-only") << "paste" << true << "abc"
                                      << "xyz";
  }

  void editCommandsActOnTheFocusedField() {
    QFETCH(QString, command);
    QFETCH(bool, readOnly);
    QFETCH(QString, fieldAfter);
    QFETCH(QString, clipboardAfter);
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    auto* field = new QLineEdit("abc");
    field->setReadOnly(readOnly);
    controller->AddToolWindow(field, true)->show();
    m->activateWindow();
    // A field can get the keyboard focus only in an active window, and the commands go by the
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(m));
    field->setFocus();
    // Start 1, length 1: the b of "abc".
    field->setSelection(1, 1);
    QGuiApplication::clipboard()->setText("xyz");
    QAction* item = command == "copy" ? m->CopyItem : command == "cut" ? m->CutItem : m->PasteItem;
    item->trigger();
    QCOMPARE(field->text(), fieldAfter);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    // Where no text field has the focus they do nothing.
    controller->controlWindow()->tvAdapterList->setFocus();
    item->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
  }

  void horizontalTiles_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<QRect>>("tiles");
    QTest::newRow("none") << 0 << QList<QRect>{};
    // The area is 600 x 300 in each row. Up to three windows share one column, so three get 300 /
    // 3 = 100 in height at full width.
    QTest::newRow("one") << 1 << QList<QRect>{{0, 0, 600, 300}};
    QTest::newRow("two stacked") << 2 << QList<QRect>{{0, 0, 600, 150}, {0, 150, 600, 150}};
    QTest::newRow("three stacked")
        << 3 << QList<QRect>{{0, 0, 600, 100}, {0, 100, 600, 100}, {0, 200, 600, 100}};
    QTest::newRow("four in two columns")
        << 4
        << QList<QRect>{
               {0, 0, 300, 150}, {0, 150, 300, 150}, {300, 0, 300, 150}, {300, 150, 300, 150}};
    // Two columns of 300 hold five windows: two of 150 in the first, and three of 100 in the last,
    // which takes the one left over.
    QTest::newRow("five: the last column takes three") << 5
                                                       << QList<QRect>{{0, 0, 300, 150},
                                                                       {0, 150, 300, 150},
                                                                       {300, 0, 300, 100},
                                                                       {300, 100, 300, 100},
                                                                       {300, 200, 300, 100}};
  }

  void horizontalTiles() {
    QFETCH(int, count);
    QFETCH(QList<QRect>, tiles);
    // Copied into a QList below so that QCOMPARE can compare it with the data column.
    const std::vector<QRect> got = HorizontalTiles(count, QSize(600, 300));
    QCOMPARE(QList<QRect>(got.begin(), got.end()), tiles);
  }

  void tileHorizontallyStacksTwoWindows() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    m->resize(1024, 700);
    QWidget* windows[2] = {new QWidget(), new QWidget()};
    for (QWidget* w : windows) controller->AddToolWindow(w, true)->show();
    // The command is found by its object name among the main window's children.
    m->findChild<QAction*>("ToolButton8")->trigger();
    const QRect first = windows[0]->parentWidget()->geometry();
    const QRect second = windows[1]->parentWidget()->geometry();
    const QSize area = m->mdiArea->viewport()->size();
    // One above the other, each across the whole width.
    QCOMPARE(first.width(), area.width());
    QCOMPARE(second.width(), area.width());
    QCOMPARE(first.left(), second.left());
    QVERIFY(first.top() != second.top());
    // An odd height leaves one pixel over: 601 gives 300 + 300 = 600. The sum also shows that no
    // third frame took a share of the area.
    QCOMPARE(first.height() + second.height(), area.height() - area.height() % 2);
  }

  void hintsGoToTheFirstPanelAlone() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    // The hint of the button under the mouse, then none once it has left.
    QStatusTipEvent hover(m->btCaptureSetup->statusTip());
    QApplication::sendEvent(m->btCaptureSetup, &hover);
    QCOMPARE(m->StatusPanel[0]->text(), QString("Capture Setup"));
    // A plain QStatusBar hides its ordinary widgets while it shows a temporary message, so the
    // panels are checked for staying visible beside the hint.
    QVERIFY(m->StatusPanel[0]->isVisible());
    QVERIFY(m->StatusPanel[1]->isVisible());
    QVERIFY(m->StatusPanel[2]->isVisible());
    QCOMPARE(m->StatusPanel[1]->text(), QString("Mode: TAP mode"));
    // An event with an empty tip is how Qt reports that the mouse has left, and it must clear the
    // panel.
    QStatusTipEvent left{QString()};
    QApplication::sendEvent(m->btCaptureSetup, &left);
    QCOMPARE(m->StatusPanel[0]->text(), QString());
  }

  void progressWindowHasNoCloseBox() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    // The start-up's TAP switch showed it: a frame at 25,225 of the design's 423 x 52, with the
    // minimise and maximise buttons only.
    auto* frame = qobject_cast<QMdiSubWindow*>(controller->progressWindow()->parentWidget());
    QVERIFY(frame);
    QCOMPARE(frame->geometry(), QRect(25, 225, 423, 52));
    // The mask covers both flags, so the check fails if either the system menu or the close button
    // is there.
    QVERIFY(!(frame->windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)));
    QVERIFY(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Minimised or maximised by the user during one sequence, it comes back normal in the next.
    for (auto state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
      // Plays the user changing the frame during a sequence. ShowProgress must undo the state and
      // bring back the exact place and size as well.
      frame->setWindowState(state);
      controller->ShowProgress(7);
      QVERIFY(!frame->isMinimized() && !frame->isMaximized());
      QCOMPARE(frame->geometry(), QRect(25, 225, 423, 52));
      // Ends this sequence, so the next state is tried on a new one.
      controller->HideProgress();
    }
    controller->ShowProgress(7);
    // The bar fills what the frame leaves inside.
    const QProgressBar* bar = controller->progressWindow()->ProgressBar1;
    // The frame is 52 high with its title and borders, so at least 20 must be left for the bar.
    QVERIFY(bar->height() >= 20);
    QCOMPARE(bar->width(), controller->progressWindow()->width());
  }

  void screenshot() {
    testsupport::ScriptedBoxes boxes;
    connectController();
    TMainForm* m = controller->mainForm();
    // A window of the size of a common screen (the test screen is smaller).
    m->showNormal();
    m->resize(1024, 700);
    // Lets the layout and painting settle after the resize, before sizes are measured and the
    // picture is taken.
    QTest::qWait(50);
    // The status texts are shown whole and the docked Control Window shows its mode pictures.
    for (const QLabel* panel : m->StatusPanel)
      QVERIFY2(screenchecks::ShowsWholeText(*panel), qPrintable(panel->text()));
    QWidget* dock = controller->controlWindow();
    QVERIFY(dock->isVisible());
    const QImage shown = m->grab().toImage();
    // The Control Window's own rectangle is carried over into the main window's coordinates, which
    // are those of the grabbed picture.
    const QRect dockArea(dock->mapTo(m, QPoint(0, 0)), dock->size());
    QVERIFY(m->rect().contains(dockArea));
    // More than a tenth of the area must differ from the window colour. For a dock of 200 x 500
    // that would be over 10000 pixels, more than an empty panel with a border would give.
    QVERIFY(screenchecks::CountDrawnPixels(shown, dockArea, m->palette().color(QPalette::Window)) >
            dockArea.width() * dockArea.height() / 10);
    fs::create_directories(KORVEX_SCREENSHOT_DIR);
    QVERIFY(controller->mainForm()->grab().save(KORVEX_SCREENSHOT_DIR "/main_window.png"));
  }
};

// Supplies main with a QApplication, and the .moc include after it brings in the meta-object code
// of the class declared above.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
