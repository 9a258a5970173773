// The port setting windows in the main window, opened from its menus, under the offscreen
// platform with the recording stand-in of the device library, the instant waiter and scripted
// boxes.

#include "tests/support/screen_checks.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/settings/media_type_file.h"
#include "core/settings/program_paths.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "portsetup/capture_setup_component.h"
#include "portsetup/capture_setup_frame_widget.h"
#include "portsetup/di_offset_edit.h"
#include "portsetup/port_setting_windows.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <QToolButton>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// Reading line by line and adding "\n" back gives text that ends in a newline even when the file
// doesn't: "a\r\nb" comes back as "a\r\nb\n". Binary mode keeps each "\r", so the CRLF checks
// below see real bytes. A file that is absent or can't be opened gives "", the same as an empty
// one.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text, line;
  while (std::getline(in, line)) text += line + "\n";
  return text;
}

// The port counts from 1 here, while PortSettings and PortFrames count from 0. WorkSpaceDir is
// read on each call, so the path follows the program that is running; the tests call this after
// connectInMode.
fs::path MediaFile(int port) {
  return fs::path(WorkSpaceDir.get()) / "Config" / "MediaType" /
         ("MediaP" + std::to_string(port) + ".cfg");
}

// Compares four of the records as raw memory and the receive BERT by its two members. RxCapture
// isn't looked at, so a test about the capture setup has to compare that record itself.
bool SameBytes(const T_OPRavik_Template& a, const T_OPRavik_Template& b) {
  return std::memcmp(&a.MediaType, &b.MediaType, sizeof a.MediaType) == 0 &&
         std::memcmp(&a.FlowControl, &b.FlowControl, sizeof a.FlowControl) == 0 &&
         std::memcmp(&a.TxXTrailer, &b.TxXTrailer, sizeof a.TxXTrailer) == 0 &&
         std::memcmp(&a.RxXTrailer, &b.RxXTrailer, sizeof a.RxXTrailer) == 0 &&
         a.RxBERT.Port == b.RxBERT.Port && a.RxBERT.Enable == b.RxBERT.Enable;
}

// The MDI frame around a window carries the same title, so the caption alone would match the wrong
// widget; the cast picks the inner window. The caption must match exactly, and the result is null
// when no such window exists. Passing the base PortSettingWindow as the type finds a setting
// window of whatever kind by its caption.
template <typename Window>
Window* FindWindow(MainController* c, const QString& caption) {
  for (QWidget* w : c->mainForm()->mdiArea->findChildren<QWidget*>())
    if (auto* window = dynamic_cast<Window*>(w); window && window->windowTitle() == caption)
      return window;
  return nullptr;
}

// The frames of the port setting windows, leaving out the progress window and the like.
QList<QMdiSubWindow*> SettingFrames(MainController* c) {
  QList<QMdiSubWindow*> frames;
  for (QMdiSubWindow* frame : c->mainForm()->mdiArea->subWindowList())
    if (dynamic_cast<portsetup::PortSettingWindow*>(frame->widget())) frames << frame;
  return frames;
}

// A window put into the MDI area has its QMdiSubWindow as parent. Closing that frame is what a
// user does with the title bar, as against calling close on the inner window. Null gives null, and
// so does a parent of another type.
QMdiSubWindow* FrameOf(QWidget* window) {
  return window ? qobject_cast<QMdiSubWindow*>(window->parentWidget()) : nullptr;
}

}  // namespace

// Qt Test runs the private slots in order, and a slot with a _data partner once per row. Tests
// that need the program start it with connectInMode, and cleanup deletes it again, but the program
// folder and the waiter last for the whole run. Files written by one test are therefore still
// there for the next, which is why tests read a file before the action and compare afterwards
// instead of assuming its content.
class PortWindowsTest : public QObject {
  Q_OBJECT

 private:
  MainController* controller = nullptr;
  // Lives for the whole run and keeps recording, so a test that checks pauses has to note the
  // count first and look at what was added.
  testsupport::InstantWaiter* waiter = nullptr;
  fs::path dir;

  // The first Reset gives the start-up a fresh device script. The second drops the calls the
  // start-up made, so a test can compare the whole call list with what its own actions sent. The
  // mode is written straight into CurrentMode after the start, so no mode button is pressed and no
  // mode change sequence runs.
  void connectInMode(int mode) {
    fakedevice::Reset();
    controller = testsupport::StartMainProgram();
    QVERIFY(controller);
    CurrentMode = static_cast<uint8_t>(mode);
    fakedevice::Reset();
  }

  TMainForm* main() const { return controller->mainForm(); }

 private slots:
  // Runs once before the first test. The working directory has to be the program folder, and the
  // waiter has to exist, before a test starts the program.
  void initTestCase() {
    dir = testsupport::MakeProgramFolder("korvex-portwin-qtest", KORVEX_PROGRAM_FOLDER);
    fs::current_path(dir);
    fs::create_directories(KORVEX_SCREENSHOT_DIR);
    waiter = new testsupport::InstantWaiter();
  }

  // Runs after each test and after each data row, so rows don't share a program. Setting the
  // pointer to null matters for a test that starts no program: the next cleanup then deletes null,
  // which does nothing, and not the old object a second time.
  void cleanup() {
    delete controller;
    controller = nullptr;
  }

  void cleanupTestCase() {
    // The order counts: the process leaves the folder before it is removed, since a current
    // directory can't be deleted on some platforms and leaves the process without a valid one on
    // others.
    delete waiter;
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir);
  }

  void windowsOpenOnlyWhileConnected() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    // Cleared only after a successful start, so what is tested is the check made when a menu item
    // is triggered, with the main window and its actions fully in place.
    DeviceConnected = 0;
    for (QAction* item : {main()->SetMediaTypePortA, main()->DTrailerPortB,
                          main()->FlowControlPortA, main()->RxBERTPortB, main()->miSetMediaTypeTAP})
      item->trigger();
    QVERIFY(SettingFrames(controller).isEmpty());
    // The flag is a global and outlives the controller, so it is put back before cleanup takes the
    // program down.
    DeviceConnected = 1;
  }

  // The item column holds the object name of a QAction, looked up with findChild, so renaming an
  // action in the form breaks the row at run time and not at compile time. The size is joined with
  // the position 25,25 to make the expected rectangle.
  void captionsSizesAndPlaces_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");
    QTest::newRow("capture A") << int(ModeNicA) << "CaptureSetupPortA"
                               << "Capture Setup_Port A" << QSize(717, 375);
    QTest::newRow("capture B") << int(ModePg) << "CaptureSetupPortB"
                               << "Capture Setup_Port B" << QSize(717, 375);
    QTest::newRow("media A") << int(ModePg) << "SetMediaTypePortA"
                             << "Media Type Setup_Port A" << QSize(310, 237);
    QTest::newRow("media B") << int(ModePg) << "SetMediaTypePortB"
                             << "Media Type Setup_Port B" << QSize(310, 237);
    QTest::newRow("media TAP") << int(ModeTap) << "miSetMediaTypeTAP"
                               << "Media Type Setup_Port A & B" << QSize(310, 237);
    QTest::newRow("trailer B") << int(ModePg) << "DTrailerPortB"
                               << "XTrailer Setup_Port B" << QSize(445, 290);
    QTest::newRow("flow A") << int(ModePg) << "FlowControlPortA"
                            << "Flow Control Setup_Port A" << QSize(315, 140);
    QTest::newRow("BERT B") << int(ModePg) << "RxBERTPortB"
                            << "Rx BERT Setup_Port B" << QSize(270, 140);
  }

  void captionsSizesAndPlaces() {
    QFETCH(int, mode);
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    testsupport::ScriptedBoxes boxes;
    connectInMode(mode);
    auto* action = main()->findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();
    const auto frames = SettingFrames(controller);
    // Exactly one frame is required before frames[0] is used below, so an opener that made no
    // window fails here and not on a bad index.
    QCOMPARE(frames.size(), qsizetype(1));
    QCOMPARE(frames[0]->windowTitle(), caption);
    QVERIFY2(screenchecks::PlacedAtLeast(frames[0]->geometry(), QRect(QPoint(25, 25), size)),
             qPrintable(QString("%1x%2").arg(frames[0]->width()).arg(frames[0]->height())));
    // Choosing the item again while the window is open must not make a second one. The count stays
    // at 1, and the frame fetched before is still the one grabbed below.
    action->trigger();
    QCOMPARE(SettingFrames(controller).size(), qsizetype(1));  // the same window again
    // The picture is named after the caption with blanks turned into underscores: "Rx BERT
    // Setup_Port B" is saved as Rx_BERT_Setup_Port_B.png. A failed save fails the test, so the
    // screenshot folder made in initTestCase has to exist.
    QVERIFY(frames[0]->widget()->grab().save(QString(KORVEX_SCREENSHOT_DIR "/") +
                                             caption.simplified().replace(' ', '_') + ".png"));
  }

  void captureApplyConfiguresOnlyItsPort() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    // The toolbar button serves whichever port is selected, so port B is checked and port A
    // unchecked before the click; the caption looked up next proves which one was taken.
    main()->tbPortB->setChecked(true);
    main()->tbPortA->setChecked(false);
    main()->btCaptureSetup->click();
    auto* window = FindWindow<TFrmRxCapture>(controller, "Capture Setup_Port B");
    QVERIFY(window);
    // Apply closes and frees the window, after which the plain pointer dangles. The QPointer turns
    // null at that moment and is the only one used once the click is done.
    QPointer<TFrmRxCapture> alive(window);
    portsetup::CaptureSetupFrame* frame = portsetup::FrameOfPort(2);
    QVERIFY(frame);
    frame->edtCapSize_Upper.Text = "1000";
    frame->edtCapSize_Lower.Text = "100";
    const fs::path working[2] = {
        settings::capture_filter_file(WorkSpaceDir.get(), 1, settings::FilterFile::Working),
        settings::capture_filter_file(WorkSpaceDir.get(), 2, settings::FilterFile::Working)};
    // Port A's file is read before the Apply, so the comparison further down shows that it was
    // left as it was.
    const std::string port_a_file = ReadFile(working[0]);
    // Both flags are raised so that the Apply has something to clear: port B's must drop to 0 and
    // port A's must stay 1. With the flags at 0 beforehand, clearing the wrong one would go
    // unnoticed.
    FilterResetPending[0] = FilterResetPending[1] = 1;
    fakedevice::Reset();
    QTest::mouseClick(window->btnApply, Qt::LeftButton);
    const auto calls = fakedevice::Calls();
    QCOMPARE(calls.size(), size_t(1));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // port 2, upper bound 1000, lower bound 100. The remaining arguments are left open.
    QVERIFY(calls[0].rfind("Ravik_LC_SetRxCaptureConfiguration(2,1000,100,", 0) == 0);
    QCOMPARE(fakedevice::Records()[0].bytes.size(), sizeof(Ravik_StartRxCapture_T));
    QCOMPARE(int(FilterResetPending[1]), 0);
    QCOMPARE(int(FilterResetPending[0]), 1);
    QCOMPARE(ReadFile(working[0]), port_a_file);
    // The file holds the size in hexadecimal: 1000 is 3 * 256 + 232, which is 0x03E8.
    QVERIFY(ReadFile(working[1]).find("UpperCapuredPktSize=0x03E8") != std::string::npos);
    QCOMPARE(int(PortSettings[1].RxCapture.UpperBound), 1000);
    // The window is freed by a deferred delete, so the check runs the event loop until the pointer
    // turns null or the wait times out.
    QTRY_VERIFY(!alive);
  }

  // The window shows the port's capture setup frame: what is typed there is what Apply sends.
  void captureWindowShowsThePortsFrame() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->CaptureSetupPortA->trigger();
    auto* window = FindWindow<TFrmRxCapture>(controller, "Capture Setup_Port A");
    QVERIFY(window);
    // FrameWidget counts from 0, so 0 is port A, while FrameOfPort in the tests around this one
    // takes 1 for the same port.
    portsetup::TFrmRavik_CaptureSetup* frame = window->VMLavik_CaptureSetup1->FrameWidget(0);
    QVERIFY(frame);
    QCOMPARE(frame->parentWidget(), window->VMLavik_CaptureSetup1);
    QCOMPARE(frame->edtCapSize_Upper->text(),
             QString::number(PortSettings[0].RxCapture.UpperBound));
    // Selecting the old text first makes the typed digits replace it; otherwise 1200 would be
    // added to the number already shown.
    frame->edtCapSize_Upper->selectAll();
    QTest::keyClicks(frame->edtCapSize_Upper, "1200");
    fakedevice::Reset();
    QTest::mouseClick(window->btnApply, Qt::LeftButton);
    const auto calls = fakedevice::Calls();
    QCOMPARE(calls.size(), size_t(1));
    QVERIFY2(calls[0].rfind("Ravik_LC_SetRxCaptureConfiguration(1,1200,", 0) == 0,
             calls[0].c_str());
  }

  // An upper size that isn't a number must stop the Apply before its first effect. The record, the
  // pending flag, the working file and the device calls are each checked, because each is
  // something a successful Apply changes.
  void captureConversionErrorChangesNothing() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->CaptureSetupPortA->trigger();
    auto* window = FindWindow<TFrmRxCapture>(controller, "Capture Setup_Port A");
    const fs::path working =
        settings::capture_filter_file(WorkSpaceDir.get(), 1, settings::FilterFile::Working);
    const std::string file = ReadFile(working);
    const Ravik_StartRxCapture_T before = PortSettings[0].RxCapture;
    // Raised beforehand because a successful Apply clears it; still 1 afterwards means the Apply
    // stopped before that step.
    FilterResetPending[0] = 1;
    portsetup::FrameOfPort(1)->edtCapSize_Upper.Text = "";
    fakedevice::Reset();
    // Boxes shown while the window opened are dropped, so the count of 1 below belongs to the
    // Apply alone.
    boxes.clear();
    window->btnApplyClick();
    QVERIFY(fakedevice::Calls().empty());
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), QString("'' is not a valid integer value"));
    QVERIFY(std::memcmp(&PortSettings[0].RxCapture, &before, sizeof before) == 0);
    QCOMPARE(int(FilterResetPending[0]), 1);
    QCOMPARE(ReadFile(working), file);
    QVERIFY(window->isVisible());
  }

  void paddingButtonOpensTheSelectedPortsTrailers() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->tbPortB->setChecked(true);
    main()->tbPortA->setChecked(false);
    // click() does nothing on a disabled button, so the button is enabled by hand and the test
    // doesn't depend on when the program enables it.
    main()->tlbEnableXtrailerPadding->setEnabled(true);
    main()->tlbEnableXtrailerPadding->click();
    QVERIFY(FindWindow<TFrmTxXTrailer>(controller, "XTrailer Setup_Port B"));
  }

  void mediaFirstOpeningShowsAutoAllThenTheFile() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    Ravik_SetMediaType_T stored{2, 1, 0x03, 0};
    // The file is there before the first opening and says something other than auto-negotiation.
    // The first window must still show auto with the boxes checked, and only the second shows the
    // stored forced setting. This also proves that opening and closing without Apply leaves the
    // file alone.
    QVERIFY(settings::SaveMediaTypeConfig(MediaFile(2), stored));
    main()->SetMediaTypePortB->trigger();
    auto* window = FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port B");
    QVERIFY(window);
    TFrmRavik_MediaType* f = window->VMRavik_MediaType1->PortFrames[1];
    QVERIFY(f->chkNway->isChecked());
    QVERIFY(f->chk100MFull_Nway->isChecked());
    FrameOf(window)->close();
    // The old window has to be gone before the item is triggered again; while it is open, the item
    // brings back the same window and nothing is loaded from the file.
    QTRY_VERIFY(!FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port B"));
    main()->SetMediaTypePortB->trigger();
    window = FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port B");
    f = window->VMRavik_MediaType1->PortFrames[1];
    QVERIFY(f->chkForced1->isChecked());
    QVERIFY(f->rb10MFull_Forced->isChecked());
    QVERIFY(boxes.shown().empty());
  }

  void pgMediaApplyWritesAndSendsOnlyItsPort() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    const std::string port_a_file = ReadFile(MediaFile(1));
    main()->SetMediaTypePortB->trigger();
    auto* window = FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port B");
    QPointer<TFrmSetMediaType> alive(window);
    TFrmRavik_MediaType* f = window->VMRavik_MediaType1->PortFrames[1];
    f->chkForced1->setChecked(true);
    f->rb100MHalf_Forced->setChecked(true);
    QTest::mouseClick(window->btnApply, Qt::LeftButton);
    // The arguments are port, media type and capability, and the same 2 and 0x0F appear in the
    // file below as 0x02 and 0x0F. The whole list is compared, so a call for port A would fail the
    // test too.
    QCOMPARE(fakedevice::Calls(), (std::vector<std::string>{"Ravik_LC_SetMediaType(2,2,0x0F)"}));
    QCOMPARE(ReadFile(MediaFile(2)),
             std::string("# Ravik: Media Type Configuration\r\n--\r\n# Symbol # for memo\r\n"
                         "MediaType=0x02\r\nCapability=0x0F\r\n## END\r\n"));
    QCOMPARE(ReadFile(MediaFile(1)), port_a_file);
    QCOMPARE(int(PortSettings[1].MediaType.MediaType), 2);
    QTRY_VERIFY(!alive);
  }

  // In TAP mode one window, using the frame at index 0, sets both ports. The Apply sends port 1,
  // pauses, then sends port 2 with the same type and capability, and writes a file for each port.
  void tapMediaApplyServesBothPorts() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModeTap);
    main()->miSetMediaTypeTAP->trigger();
    auto* window = FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port A & B");
    QVERIFY(window);
    TFrmRavik_MediaType* f = window->VMRavik_MediaType1->PortFrames[0];
    QVERIFY(f);
    // With the other speed boxes as the window opened them, taking out 100M full gives capability
    // 0x07, and both calls below must carry it.
    f->chk100MFull_Nway->setChecked(false);
    const size_t delays_before = waiter->delays().size();
    window->btnApplyClick();
    QCOMPARE(fakedevice::Calls(), (std::vector<std::string>{"Ravik_LC_SetMediaType(1,6,0x07)",
                                                            "Ravik_LC_SetMediaType(2,6,0x07)"}));
    const auto delays = waiter->delays();
    // Exactly one pause is added, and it is 2000 ms: it lies between the two ports, with none
    // after the second. The waiter records it without sleeping.
    QCOMPARE(delays.size(), delays_before + 1);
    QCOMPARE(delays.back(), 2000);
    QCOMPARE(ReadFile(MediaFile(1)), ReadFile(MediaFile(2)));
    QVERIFY(ReadFile(MediaFile(2)).find("MediaType=0x06\r\nCapability=0x07") != std::string::npos);
    // The setting is entered once, but each record keeps its own port number, so port B's must say
    // 2 and not a copy of port A's 1.
    QCOMPARE(int(PortSettings[1].MediaType.Port), 2);
  }

  // A tester that stops answering: the Apply says so and keeps the window open, and a media
  // type that could not even be sent says that instead.
  void mediaApplyThatTheTesterDidNotTakeSaysSo_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("says");
    QTest::newRow("PG, unanswered")
        << int(ModePg) << false << "The tester did not answer the media type of port B";
    QTest::newRow("TAP, unanswered")
        << int(ModeTap) << false << "The tester did not answer the media type of port A";
    QTest::newRow("PG, not sent") << int(ModePg) << true
                                  << "The media type of port B could not be sent to the tester.";
  }

  void mediaApplyThatTheTesterDidNotTakeSaysSo() {
    QFETCH(int, mode);
    QFETCH(bool, refused);
    QFETCH(QString, says);
    testsupport::ScriptedBoxes boxes;
    connectInMode(mode);
    // Set only after connectInMode, so the program starts against a tester that answers and falls
    // silent just for the Apply.
    fakedevice::script().answered = 0;
    const bool tap = mode == ModeTap;
    (tap ? main()->miSetMediaTypeTAP : main()->SetMediaTypePortB)->trigger();
    auto* window = FindWindow<TFrmSetMediaType>(
        controller, tap ? "Media Type Setup_Port A & B" : "Media Type Setup_Port B");
    QVERIFY(window);
    if (refused) fakedevice::script().refused = {"Ravik_LC_SetMediaType"};
    window->btnApplyClick();
    QVERIFY(!boxes.shown().empty());
    QVERIFY2(boxes.shown()[0].text.find(says.toStdString()) != std::string::npos,
             boxes.shown()[0].text.c_str());
    // In TAP mode there is a box for each port: port A's failure doesn't stop the Apply from going
    // on to port B. In PG mode only the one port is sent, so one box.
    QCOMPARE(boxes.shown().size(), size_t(tap ? 2 : 1));
    // After a failure the window has to stay usable for another try, so it must be enabled as well
    // as visible.
    QVERIFY(window->isVisible());
    QVERIFY(window->isEnabled());
  }

  // Every window's Apply in PG mode: a command the tester left unanswered, or that the library
  // refused or could not send, is named in a box and keeps the window open; the commands that
  // go out are the same as when the tester answers.
  void applyThatTheTesterDidNotTakeSaysSo_data() {
    // refused and unanswered name single library functions, so one of two commands can fail while
    // the other succeeds; none_answered silences the tester altogether. sent lists the function
    // names expected in order, and says holds the start of each expected box. An empty says marks
    // a row where the Apply succeeds and the window closes.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("refused");
    QTest::addColumn<QStringList>("unanswered");
    QTest::addColumn<bool>("none_answered");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("says");
    const QString capture = "Ravik_LC_SetRxCaptureConfiguration", tx = "Ravik_LC_SetTxXTrailer",
                  rx = "Ravik_LC_SetRxXTrailer", flow = "Ravik_LC_SetFlowControl",
                  bert = "Ravik_LC_SetRxBERT";
    QTest::newRow("capture A, unanswered")
        << "CaptureSetupPortA"
        << "Capture Setup_Port A" << QStringList{} << QStringList{capture} << false
        << QStringList{capture}
        << QStringList{"The tester did not answer the capture configuration of port A: it may not "
                       "have taken effect. The setting is kept; Apply sends it again."};
    QTest::newRow("capture B, refused")
        << "CaptureSetupPortB"
        << "Capture Setup_Port B" << QStringList{capture} << QStringList{} << false
        << QStringList{capture}
        << QStringList{"The capture configuration of port B could not be sent to the tester."};
    // The transmit trailer fails first, yet sent still holds both functions: one unanswered
    // command must not keep the next from going out, and only the failed one gets a box.
    QTest::newRow("trailers, transmit unanswered")
        << "DTrailerPortA"
        << "XTrailer Setup_Port A" << QStringList{} << QStringList{tx} << false
        << QStringList{tx, rx}
        << QStringList{"The tester did not answer the transmit X-trailer of port A"};
    QTest::newRow("trailers, receive refused")
        << "DTrailerPortB"
        << "XTrailer Setup_Port B" << QStringList{rx} << QStringList{} << false
        << QStringList{tx, rx}
        << QStringList{"The receive X-trailer of port B could not be sent to the tester."};
    // Two failures give two boxes, in the order the commands are sent: transmit, then receive.
    QTest::newRow("trailers, tester silent")
        << "DTrailerPortB"
        << "XTrailer Setup_Port B" << QStringList{} << QStringList{} << true << QStringList{tx, rx}
        << QStringList{"The tester did not answer the transmit X-trailer of port B",
                       "The tester did not answer the receive X-trailer of port B"};
    QTest::newRow("flow control, unanswered")
        << "FlowControlPortA"
        << "Flow Control Setup_Port A" << QStringList{} << QStringList{flow} << false
        << QStringList{flow} << QStringList{"The tester did not answer the flow control of port A"};
    QTest::newRow("flow control, refused")
        << "FlowControlPortB"
        << "Flow Control Setup_Port B" << QStringList{flow} << QStringList{} << false
        << QStringList{flow}
        << QStringList{"The flow control of port B could not be sent to the tester."};
    QTest::newRow("receive BERT, unanswered")
        << "RxBERTPortB"
        << "Rx BERT Setup_Port B" << QStringList{} << QStringList{} << true << QStringList{bert}
        << QStringList{"The tester did not answer the receive BERT of port B"};
    QTest::newRow("receive BERT, refused")
        << "RxBERTPortA"
        << "Rx BERT Setup_Port A" << QStringList{bert} << QStringList{} << false
        << QStringList{bert}
        << QStringList{"The receive BERT of port A could not be sent to the tester."};
    QTest::newRow("trailers, answered") << "DTrailerPortA"
                                        << "XTrailer Setup_Port A" << QStringList{} << QStringList{}
                                        << false << QStringList{tx, rx} << QStringList{};
    QTest::newRow("capture, answered") << "CaptureSetupPortB"
                                       << "Capture Setup_Port B" << QStringList{} << QStringList{}
                                       << false << QStringList{capture} << QStringList{};
  }

  void applyThatTheTesterDidNotTakeSaysSo() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(QStringList, refused);
    QFETCH(QStringList, unanswered);
    QFETCH(bool, none_answered);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, says);
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    auto* action = main()->findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();
    auto* window = FindWindow<portsetup::PortSettingWindow>(controller, caption);
    QVERIFY(window);
    QPointer<portsetup::PortSettingWindow> alive(window);
    // Calls made while the window opened are dropped here, and the failures are scripted after it,
    // so they touch only the Apply.
    fakedevice::Reset();
    for (const QString& name : refused) fakedevice::script().refused.push_back(name.toStdString());
    for (const QString& name : unanswered)
      fakedevice::script().unanswered.push_back(name.toStdString());
    if (none_answered) fakedevice::script().answered = 0;
    window->btnApplyClick();
    QStringList calls;
    // Only the function name is kept, so "Ravik_LC_SetFlowControl(1,1)" becomes
    // "Ravik_LC_SetFlowControl"; the arguments are checked in other tests.
    for (const std::string& call : fakedevice::Calls())
      calls << Text(call.substr(0, call.find('(')));
    QCOMPARE(calls, sent);
    // The count is compared before the loop, which keeps the index into shown() in range and also
    // catches an extra box.
    QCOMPARE(boxes.shown().size(), size_t(says.size()));
    for (qsizetype i = 0; i < says.size(); ++i) {
      QVERIFY2(Text(boxes.shown()[i].text).startsWith(says[i]), boxes.shown()[i].text.c_str());
      QCOMPARE(Text(boxes.shown()[i].title), QString("Warning"));
    }
    if (says.isEmpty()) {
      QTRY_VERIFY(!alive);
      return;
    }
    // A window that was wrongly closed might still be waiting for its deferred delete, and
    // processEvents alone doesn't deliver one posted outside an event loop. Sending those events
    // explicitly makes the QPointer check below mean that the window was really kept.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive);
    QVERIFY(window->isVisible());
    QVERIFY(window->isEnabled());
  }

  // Outside PG mode the library refuses the trailers, flow control and receive BERT by design:
  // the records are kept and the window closes without a box.
  void outsidePgModeRefusalIsNoFailure_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::newRow("trailers") << "DTrailerPortA"
                              << "XTrailer Setup_Port A";
    QTest::newRow("flow control") << "FlowControlPortB"
                                  << "Flow Control Setup_Port B";
    QTest::newRow("receive BERT") << "RxBERTPortA"
                                  << "Rx BERT Setup_Port A";
  }

  void outsidePgModeRefusalIsNoFailure() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModeTap);
    main()->findChild<QAction*>(item)->trigger();
    auto* window = FindWindow<portsetup::PortSettingWindow>(controller, caption);
    QVERIFY(window);
    QPointer<portsetup::PortSettingWindow> alive(window);
    // All four functions are refused in each row, so one script serves the window with two
    // commands as well as those with one.
    fakedevice::script().refused = {"Ravik_LC_SetTxXTrailer", "Ravik_LC_SetRxXTrailer",
                                    "Ravik_LC_SetFlowControl", "Ravik_LC_SetRxBERT"};
    window->btnApplyClick();
    QVERIFY(boxes.shown().empty());
    QTRY_VERIFY(!alive);
  }

  void unwritableFileStopsBeforeAnyCall() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModeTap);
    main()->miSetMediaTypeTAP->trigger();
    auto* window = FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port A & B");
    // Both records are copied after the window is open, so changes made by the opening itself
    // don't count against the Apply.
    const T_OPRavik_Template before[2] = {PortSettings[0], PortSettings[1]};
    // A folder where port B's file should go: the replace cannot happen.
    fs::remove(MediaFile(2));
    // Only port B's path is blocked, while port A's file could be written. Still no command may go
    // out and neither record may change, which shows that the file writing for both ports comes
    // before the first device call.
    fs::create_directory(MediaFile(2));
    window->VMRavik_MediaType1->PortFrames[0]->chkForced1->setChecked(true);
    window->btnApplyClick();
    // Removed before the checks, because a failed check leaves the test at once and the folder
    // would then block port B's file in later tests.
    fs::remove(MediaFile(2));
    QVERIFY(fakedevice::Calls().empty());
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text),
             "File " + Text(MediaFile(2).string()) + " could not be written!");
    QVERIFY(SameBytes(PortSettings[0], before[0]));
    QVERIFY(SameBytes(PortSettings[1], before[1]));
    QVERIFY(window->isVisible());
    QVERIFY(window->isEnabled());
  }

  void trailersFirstOpeningClearsAndApplySendsBoth() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    // Both records are filled with values other than zero, so the empty boxes and zero offsets
    // shown at the first opening can only come from clearing and not from records that were empty
    // anyway.
    PortSettings[0].TxXTrailer = {1, 99, 1, 1, 1, 0};
    PortSettings[0].RxXTrailer = {1, 88, 1, {0x11, 0x22, 0x33, 0x44}, 0};
    main()->DTrailerPortA->trigger();
    auto* window = FindWindow<TFrmTxXTrailer>(controller, "XTrailer Setup_Port A");
    QVERIFY(window);
    QCOMPARE(window->pgcXTailer->currentWidget(), window->tbsTxXTrailer);
    TfrmRavik_TxXTrailerSetup* tx = window->VMRavik_TxXTrailerSetup1->PortFrames[0];
    TfrmRavik_RxDTrailerSetup* rx = window->VMRavik_RxDTrailerSetup1->PortFrames[0];
    QVERIFY(!tx->chkTx_XTrial->isChecked());
    QCOMPARE(tx->edtDI_Offset->text(), QString("0"));
    QVERIFY(!rx->chkEnable->isChecked());
    QCOMPARE(rx->edtDI_Offset->text(), QString("0"));
    tx->chkTx_XTrial->setChecked(true);
    tx->edtDI_Offset->setText("100");
    rx->chkEnable->setChecked(true);
    rx->edtDI_Offset->setText("100");
    window->btnApplyClick();
    const auto records = fakedevice::Records();
    // One Apply sends the trailers of both pages, transmit first, although only the transmit page
    // is in front.
    QCOMPARE(records.size(), size_t(2));
    QCOMPARE(Text(records[0].call), QString("Ravik_LC_SetTxXTrailer"));
    const auto sent_tx = records[0].as<Ravik_SetTxXTrailer_T>();
    QCOMPARE(int(sent_tx.Port), 1);
    QCOMPARE(int(sent_tx.DIOffset), 100);
    QCOMPARE(int(sent_tx.Enable), 1);
    QCOMPARE(int(sent_tx.ResetSerialNumber), 0);
    QCOMPARE(int(sent_tx.AppendTimeStamp), 0);
    const auto sent_rx = records[1].as<Ravik_SetRxXTrailer_T>();
    QCOMPARE(int(sent_rx.Enable), 1);
    QCOMPARE(int(sent_rx.DIOffset), 100);
    // The first opening clears the enable flag and the offset but not these four bytes: the window
    // has to carry 0x11 to 0x44 from the record through to the command unchanged.
    const uint8_t kept[4] = {0x11, 0x22, 0x33, 0x44};
    QVERIFY(std::memcmp(sent_rx.Options, kept, 4) == 0);
    // The second opening shows the records as they were left.
    main()->DTrailerPortA->trigger();
    window = FindWindow<TFrmTxXTrailer>(controller, "XTrailer Setup_Port A");
    QTRY_VERIFY(window);
    // The clearing happens at the first opening only. A second clearing would show 0 here instead
    // of the applied 100.
    QCOMPARE(window->VMRavik_TxXTrailerSetup1->PortFrames[0]->edtDI_Offset->text(), QString("100"));
  }

  void conversionErrorChangesNothing() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->DTrailerPortB->trigger();
    auto* window = FindWindow<TFrmTxXTrailer>(controller, "XTrailer Setup_Port B");
    const T_OPRavik_Template before = PortSettings[1];
    window->VMRavik_TxXTrailerSetup1->PortFrames[1]->chkTx_XTrial->setChecked(true);
    // The transmit side is valid and only the receive side is empty. If each trailer were
    // converted and sent in turn, the transmit one would already be out when the receive one
    // fails, so both have to be converted before anything is stored or sent.
    window->VMRavik_TxXTrailerSetup1->PortFrames[1]->edtDI_Offset->setText("12");
    window->VMRavik_RxDTrailerSetup1->PortFrames[1]->edtDI_Offset->clear();
    window->btnApplyClick();
    QVERIFY(fakedevice::Calls().empty());  // not even the transmit trailer
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), QString("'' is not a valid integer value"));
    QVERIFY(SameBytes(PortSettings[1], before));
    QVERIFY(window->isVisible());
  }

  // Emptied, then Apply clicked: leaving the edit shows the error, Apply shows no second box for
  // the same text; a second Apply shows it again.
  void emptyOffsetAndOneApplyShowOneBox() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->DTrailerPortA->trigger();
    auto* window = FindWindow<TFrmTxXTrailer>(controller, "XTrailer Setup_Port A");
    QVERIFY(window);
    portsetup::DiOffsetEdit* edit = window->VMRavik_TxXTrailerSetup1->PortFrames[0]->edtDI_Offset;
    window->activateWindow();
    edit->setFocus();
    // The error box comes from the edit losing the focus, so the edit must really have it first;
    // the window is activated for the same reason.
    QTRY_VERIFY(edit->hasFocus());
    edit->clear();
    fakedevice::Reset();
    QTest::mouseClick(window->btnApply, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(Text(boxes.shown()[0].text), QString("'' is not a valid integer value"));
    QVERIFY(fakedevice::Calls().empty());
    QVERIFY(window->isVisible());
    // The focus has left the edit by now, so the second box can only come from the Apply itself.
    // The first Apply was kept quiet for the text already reported, and that must not last.
    QTest::mouseClick(window->btnApply, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t(2));
    QVERIFY(fakedevice::Calls().empty());
  }

  void flowControlAndBertSendTheirWords() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    // A stored value of 2 counts as enabled and checks the box, but the Apply writes the box's
    // state, so 1 is sent and 1 replaces the 2 in the record.
    PortSettings[0].FlowControl.Enable = 2;
    main()->FlowControlPortA->trigger();
    auto* flow = FindWindow<TFrmSetFlowControl>(controller, "Flow Control Setup_Port A");
    QVERIFY(flow->VMRavik_FlowControl1->PortFrames[0]->chkEnableFlowCtrl->isChecked());
    flow->btnApplyClick();
    PortSettings[1].RxBERT.Enable = 1;
    main()->RxBERTPortB->trigger();
    auto* bert = FindWindow<TFrm_SetRxBERT>(controller, "Rx BERT Setup_Port B");
    QVERIFY(bert->chkRxBERT->isChecked());
    bert->chkRxBERT->setChecked(false);
    bert->btnApplyClick();
    // No Reset lies between the two windows, so the list holds both calls in order: flow control
    // for port 1 with 1, then receive BERT for port 2 with 0.
    QCOMPARE(fakedevice::Calls(),
             (std::vector<std::string>{"Ravik_LC_SetFlowControl(1,1)", "Ravik_LC_SetRxBERT(2,0)"}));
    QCOMPARE(int(PortSettings[0].FlowControl.Enable), 1);
    QCOMPARE(int(PortSettings[1].RxBERT.Enable), 0);
    QCOMPARE(int(PortSettings[1].RxBERT.Port), 2);
  }

  void outsidePgModeRecordsAreStoredAndTheWindowCloses() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModeTap);
    main()->RxBERTPortA->trigger();  // its menu is hidden in TAP mode; the opener still works
    auto* bert = FindWindow<TFrm_SetRxBERT>(controller, "Rx BERT Setup_Port A");
    QPointer<TFrm_SetRxBERT> alive(bert);
    bert->chkRxBERT->setChecked(true);
    bert->btnApplyClick();
    QCOMPARE(int(PortSettings[0].RxBERT.Enable), 1);
    QTRY_VERIFY(!alive);
  }

  // Two ways out are covered: Cancel on the media window and the title bar on the flow control
  // window. Each has a changed box when it is left, so there is something that could wrongly be
  // stored.
  void cancelAndCloseChangeNothingAndFree() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->SetMediaTypePortA->trigger();
    main()->FlowControlPortB->trigger();
    const T_OPRavik_Template before[2] = {PortSettings[0], PortSettings[1]};
    const std::string file = ReadFile(MediaFile(1));
    fakedevice::Reset();
    auto* media = FindWindow<TFrmSetMediaType>(controller, "Media Type Setup_Port A");
    auto* flow = FindWindow<TFrmSetFlowControl>(controller, "Flow Control Setup_Port B");
    QPointer<QWidget> media_alive(media), flow_alive(flow);
    media->VMRavik_MediaType1->PortFrames[0]->chkForced1->setChecked(true);
    flow->VMRavik_FlowControl1->PortFrames[1]->chkEnableFlowCtrl->setChecked(true);
    QTest::mouseClick(media->btnCancel, Qt::LeftButton);
    FrameOf(flow)->close();
    QTRY_VERIFY(!media_alive && !flow_alive);
    QVERIFY(fakedevice::Calls().empty());
    QVERIFY(SameBytes(PortSettings[0], before[0]));
    QVERIFY(SameBytes(PortSettings[1], before[1]));
    QCOMPARE(ReadFile(MediaFile(1)), file);
    // The flow control window was freed above, so the opener has to make a new one and must not
    // hold on to the old.
    main()->FlowControlPortB->trigger();
    QVERIFY(FindWindow<TFrmSetFlowControl>(controller, "Flow Control Setup_Port B"));
  }

  // The port is the one the window was made for; its caption, in whatever language, only shows
  // it.
  void portIsTheWindowsNotTheCaptions_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("port");
    QTest::newRow("A") << "Rx BERT Setup_Port A" << 1;
    QTest::newRow("B") << "Rx BERT Setup_Port B" << 2;
    // These two rows cross port and caption on purpose. Code that took the port from the title
    // would send to the wrong port here, and the rows with a short or translated caption would
    // leave it no port letter to find.
    QTest::newRow("A with B's caption") << "Rx BERT Setup_Port B" << 1;
    QTest::newRow("B with A's caption") << "Rx BERT Setup_Port A" << 2;
    QTest::newRow("A, short caption") << "Rx BERT" << 1;
    QTest::newRow("A, Japanese caption") << QString::fromUtf8("受信 BERT 設定_ポート A") << 1;
  }

  void portIsTheWindowsNotTheCaptions() {
    QFETCH(QString, caption);
    QFETCH(int, port);
    testsupport::ScriptedBoxes boxes;
    // The window is built directly with its port, without a program or an MDI area around it.
    TFrm_SetRxBERT window(port);
    window.setWindowTitle(caption);
    QCOMPARE(window.port(), port);
    window.btnApplyClick();
    // Only the last call is looked at, because this test doesn't reset the log beforehand. The box
    // was never checked, so the second argument is 0: port 2 gives "Ravik_LC_SetRxBERT(2,0)".
    QCOMPARE(QString::fromStdString(fakedevice::Calls().back()),
             QString("Ravik_LC_SetRxBERT(%1,0)").arg(port));
  }

  void modeSwitchClosesTheWindows() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->SetMediaTypePortA->trigger();
    main()->DTrailerPortA->trigger();
    main()->RxBERTPortB->trigger();
    // The three windows are counted first, so that finding none afterwards means they were closed
    // and not that they had never opened.
    QCOMPARE(SettingFrames(controller).size(), qsizetype(3));
    controller->CloseToolWindows();
    // The search goes through everything below the main form and not only the MDI list, so a
    // window that was taken out of the area but not freed would still be found.
    QTRY_VERIFY(main()->findChildren<portsetup::PortSettingWindow*>().isEmpty());
  }

  void applyWaitsForARunningSequence() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->RxBERTPortA->trigger();
    auto* bert = FindWindow<TFrm_SetRxBERT>(controller, "Rx BERT Setup_Port A");
    {
      // The guard holds for this block only, so the click falls while another sequence is running.
      // Nothing may be sent, and the window stays open so that the user can apply again later.
      SequenceGuard running;
      bert->btnApplyClick();
    }
    QVERIFY(fakedevice::Calls().empty());
    QVERIFY(bert->isVisible());
  }

  void closeDuringApplyWaitsForTheApply() {
    testsupport::ScriptedBoxes boxes;
    connectInMode(ModePg);
    main()->RxBERTPortA->trigger();
    auto* bert = FindWindow<TFrm_SetRxBERT>(controller, "Rx BERT Setup_Port A");
    QPointer<TFrm_SetRxBERT> alive(bert);
    // Noted inside the callback and checked after the Apply, because QVERIFY inside the lambda
    // would leave only the lambda, and because by the end the window is supposed to go.
    bool freed_inside = false;
    // The user closes the window while the library waits for the tester and runs the event loop.
    fakedevice::script().during_call = [&](const std::string&) {
      FrameOf(bert)->close();
      // The deferred deletes are delivered here, in the middle of the device call, which is the
      // worst moment: a window freed now would leave btnApplyClick running on a dead object.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      freed_inside = !alive;
    };
    bert->btnApplyClick();
    // The callback refers to local variables of this test, so it is removed before they go out of
    // scope.
    fakedevice::script().during_call = nullptr;
    QVERIFY(!freed_inside);
    // The close asked for during the call is put off, not forgotten: once the Apply is through,
    // the window must go.
    QTRY_VERIFY(!alive);
  }
};

// Supplies main with a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PortWindowsTest)
#include "windows_qtest.moc"
