// The capture window, its decode view and the capture option window under the offscreen
// platform, with the recording stand-in of the device library, scripted boxes and a chooser
// that answers from the test.

#include "core/capture_chunk_writer.h"
#include "core/capture_store.h"
#include "core/device_events.h"
#include "core/program_state.h"
#include "core/timer_report.h"
#include "capture/capture_window.h"
#include "capture/captured_option_form.h"
#include "capture/packet_view.h"
#include "controls/hex_memo.h"
#include "controls/vm_grid.h"
#include "tests/core/appcore_support.h"
#include "tests/capture/one_frame_capture.h"
#include "tests/support/screenshot.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/scripted_boxes.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace fs = std::filesystem;
using capture::CaptureTarget;
using capture::TFrmShowCaptured;
using platform::Answer;
using testsupport::ScriptedBoxes;

namespace {

// Clicks through the capture window, its decode view and the option window, and checks the grid,
// the chunk files, the message boxes and the recorded device calls. Frames are fed in as if the
// device had reported them, go through the capture store into chunk files in a temporary folder,
// and come back to the grid when the window reads a page. Mode, port settings and capture state
// are globals, so the setup before a test puts them back. A box's answer must be queued before the
// click that raises the box.
std::vector<std::string> CaptureCalls() {
  std::vector<std::string> picked;
  for (const std::string& c : fakedevice::Calls())
    if (c.find("RxCapture(") != std::string::npos) picked.push_back(c);
  return picked;
}

// The length of frame i of a test capture: 60 to 1,000 bytes.
size_t FrameLength(int i) { return 60 + static_cast<size_t>(i * 37) % 941; }

// Returns standard output followed by standard error, so a Python traceback turns up in the text
// that a failed check prints. The wait ends after 30 seconds at the latest.
std::string RunPython(const QString& script, const QStringList& args) {
  QProcess python;
  python.start("/usr/bin/python3", QStringList{"-c", script} + args);
  python.waitForFinished(30000);
  return (python.readAllStandardOutput() + python.readAllStandardError()).toStdString();
}

// An ARP request: Ethernet header, then 28 bytes of ARP.
const char* kArpFrame =
    "FF FF FF FF FF FF 00 11 22 33 44 55 08 06 00 01 08 00 06 04 00 01 00 11 22 33 44 55 "
    "C0 A8 00 01 00 00 00 00 00 00 C0 A8 00 02 ";

// Walks the tree in display order, children included, and returns the first line that starts with
// the text, or null when there is none.
QTreeWidgetItem* ItemByText(QTreeWidget* tree, const QString& start) {
  for (QTreeWidgetItemIterator it(tree); *it; ++it)
    if ((*it)->text(0).startsWith(start)) return *it;
  return nullptr;
}

}  // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each one. The data
// slot supplies the rows for damagedPageFiles.
class CaptureWindowTest : public QObject {
  Q_OBJECT

 private:
  // Replaced for each test, so chunk files of one test can't be taken for those of the next.
  std::unique_ptr<testsupport::TempFolder> dir_;
  // Lives for the whole run, from initTestCase to cleanupTestCase, unlike the folder.
  DeviceEvents* events_ = nullptr;
  // Time stamp of the last PG frame fed. It keeps growing across tests; the tests compare
  // differences between frames, not the value itself.
  uint32_t stamp_ = 1000;
  std::vector<int> setup_opened_;
  std::vector<controls::FileDialogRequest> asked_;
  // What the file chooser will answer. Empty stands for a cancelled dialog.
  std::optional<fs::path> next_choice_;

  fs::path Folder() const { return dir_->path() / "cap"; }
  fs::path Chunk(const std::string& name) const { return Folder() / name; }

  // Sets the global mode before building the window, as the program would be in that mode when it
  // opens one. The two hooks hold a pointer to this test object and replace the setup window and
  // the file dialog, so a click can't block on a modal dialog.
  std::unique_ptr<TFrmShowCaptured> MakeWindow(uint8_t mode, int port) {
    CurrentMode = mode;
    const QString caption = mode == ModeTap
                                ? "Capture Window_Port A & B"
                                : QString("Capture Window_Port %1").arg(port == 1 ? 'A' : 'B');
    auto w = std::make_unique<TFrmShowCaptured>(CaptureTarget{mode, port}, caption);
    w->openCaptureSetup = [this](int p) { setup_opened_.push_back(p); };
    w->chooseFile = [this](const controls::FileDialogRequest& request)
        -> std::optional<controls::FileDialogChoice> {
      // The request is recorded before the answer is chosen, so a cancelled dialog can be checked
      // too.
      asked_.push_back(request);
      if (!next_choice_) return std::nullopt;
      return controls::FileDialogChoice{*next_choice_, 1};
    };
    w->show();
    return w;
  }

  // Odd frames carry status 0x0011 and even ones 0, so the Type column alternates. Stamps are 5
  // ticks of 0.4 us apart, which makes the delta 2 us. The index restarts at 0 on each call, and
  // with it the lengths.
  void FeedPg(int port, int count) {
    for (int i = 0; i < count; ++i) {
      stamp_ += 5;
      appcoretest::Feed(appcoretest::CapturedFrameReport(
          port, static_cast<uint16_t>(i % 2 ? 0x0011 : 0), stamp_,
          appcoretest::PatternFrame(FrameLength(i), static_cast<uint8_t>(i))));
    }
  }

  // The confirmation is raised inside the click and needs its answer at that moment, so the answer
  // is queued first.
  void StartOk(TFrmShowCaptured& w, ScriptedBoxes& boxes) {
    boxes.answer(Answer::Ok);
    QTest::mouseClick(w.tlbtnStartCap, Qt::LeftButton);
  }

  // A stopped PG capture of count frames on port 1, its first page shown.
  std::unique_ptr<TFrmShowCaptured> PgCapture(int count, ScriptedBoxes& boxes) {
    auto w = MakeWindow(ModePg, 1);
    StartOk(*w, boxes);
    FeedPg(1, count);
    // Stop writes the frames of the last, partly filled chunk and then shows page 1. Without it a
    // count below 500 would leave no files to read.
    QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
    return w;
  }

 private slots:
  void initTestCase() {
    appcoretest::EnsureQtApp();
    // Created once the Qt application exists.
    events_ = new DeviceEvents();
  }
  void cleanupTestCase() { delete events_; }

  void init() {
    dir_ = std::make_unique<testsupport::TempFolder>();
    // The store is reset before the port settings below are filled in, so a test starts with those
    // values and no leftover capture.
    appcoretest::ResetCore((dir_->path() / "ws").string());
    fs::create_directories(dir_->path() / "ws/Record/Filter");
    fs::create_directories(dir_->path() / "ws/Config/System");
    fs::create_directories(Folder());
    // Both ports write into one folder. The prefixes P and Q keep their chunk files apart.
    for (auto& s : PortSettings) s.RxCaptureGUI.FilePath = Folder().string();
    PortSettings[0].RxCaptureGUI.FilePrefix = "P";
    PortSettings[1].RxCaptureGUI.FilePrefix = "Q";
    DeviceConnected = 1;
    // With 2 a new window enables the WireShark button and disables the Ethereal one; tests that
    // click the analyzer rely on it.
    CaptureOption = 2;
    // Page 0 with an empty file name means that no page has been shown yet, so the analyzer
    // buttons have nothing to open.
    for (int port = 1; port <= 2; ++port) SetCapturePage(port, 0, "");
    fakedevice::Reset();
    setup_opened_.clear();
    asked_.clear();
    next_choice_.reset();
  }
  void cleanup() {
    // Events still in the queue are handled while the folder exists; they could otherwise reach a
    // later test.
    appcoretest::DeliverQueuedEvents();
    dir_.reset();
  }

  void createdWithHeadersButtonsAndTimer() {
    ScriptedBoxes boxes;
    auto pg = MakeWindow(ModePg, 2);
    const controls::TVMGrid& g = *pg->AdvStringGrid1;
    QCOMPARE(g.ColCount(), 10);
    // An empty grid keeps one blank row under the header row, so two rows mean no frames.
    QCOMPARE(g.RowCount(), 2);
    const char* headers[] = {"No.", "Delta(uS)",  "Type",     "Length", "DA",
                             "SA",  "Ether Type", "Protocol", "Data"};
    for (int c = 0; c < 9; ++c) QCOMPARE(g.Cells(c, 0), QString(headers[c]));
    QVERIFY(!g.ColHidden(2));
    QCOMPARE(g.ColWidth(8), 240);
    QVERIFY(!pg->tblPrevious->isEnabled());
    QVERIFY(!pg->tbsNext->isEnabled());
    QVERIFY(!pg->tlbtnStopCap->isEnabled());
    QVERIFY(pg->tlbtnStartCap->isEnabled());
    QVERIFY(pg->tblWireShark->isEnabled());
    QVERIFY(!pg->tblEthereal->isEnabled());
    QCOMPARE(pg->TimerRefreshTapCap->interval(), 1000);
    auto tap = MakeWindow(ModeTap, 1);
    // TAP captures have no status words to show, so the Type column is hidden. It still counts as
    // column 2, and the column numbers after it stay the same.
    QVERIFY(tap->AdvStringGrid1->ColHidden(2));
    // Logging is on just while the lines are collected, so that it can't affect the rest of the
    // run.
    DebugLogOn = 1;
    const auto lines = TimerReportLines();
    DebugLogOn = 0;
    const auto has = [&](const char* line) {
      return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    QVERIFY(has("frmTapShowCaptured->TimerRefreshTapCap=Inactive"));
    // The index in the line is the port less one: the window was made for port 2.
    QVERIFY(has("frmPgShowCaptured[1]->TimerRefreshTapCap=Inactive"));
    // The empty frame of the first show: FRAME, "Ethernet 802.2" and its LLC layer.
    QTreeWidget* tree = pg->VMPacketView_Captured->frmPacket->tvPacket;
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("FRAME"));
    QCOMPARE(tree->topLevelItem(0)->child(2)->text(0), QString("Captured Length : 0"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Ethernet 802.2"));
    QVERIFY(boxes.shown().empty());
    // Opening a window must not touch the device; the calls begin with Start.
    QVERIFY(fakedevice::Calls().empty());
  }

  void pgStartTwiceAsksOnceAndStopWithoutFramesWritesNoChunk() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModePg, 1);
    StartOk(*w, boxes);
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].title, std::string("Warning"));
    QCOMPARE(boxes.shown()[0].text,
             std::string("Previous captured data in capture files (with prefix P)\n"
                         "will be lost by replacing with new captured data.\n"
                         "Are you sure to proceed?"));
    QCOMPARE(PgCaptureOn[0].load(), uint16_t{1});
    QVERIFY(!w->tlbtnStartCap->isEnabled());
    QVERIFY(w->tlbtnStopCap->isEnabled());
    QVERIFY(w->TimerRefreshTapCap->isActive());
    // Calls the handler directly, since the button is disabled and a click would not arrive. The
    // running capture must ignore it: no second question and no second start call.
    w->tlbtnStartCapClick();
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(CaptureCalls(), std::vector<std::string>{"Ravik_LC_StartRxCapture(1)"});
    QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
    QCOMPARE(PgCaptureOn[0].load(), uint16_t{0});
    QCOMPARE(CaptureCalls(),
             (std::vector<std::string>{"Ravik_LC_StartRxCapture(1)", "Ravik_LC_StopRxCapture(1)"}));
    // Without frames there is no chunk, and so no page: the page number stays 0.
    QVERIFY(!fs::exists(Chunk("P_1.dts")));
    QVERIFY(!w->tbsNext->isEnabled());
    QCOMPARE(w->edtPage->text(), QString("0"));
    QVERIFY(w->tlbtnStartCap->isEnabled());
    QVERIFY(!w->tlbtnStopCap->isEnabled());
  }

  void cancelOpensTheCaptureSetupAndChangesNothing() {
    ScriptedBoxes boxes;
    auto w = PgCapture(3, boxes);
    QCOMPARE(w->AdvStringGrid1->RowCount(), 4);
    // Forgets the calls of the first capture, so the check below sees what the cancelled Start
    // did.
    fakedevice::Reset();
    boxes.answer(Answer::Cancel);
    QTest::mouseClick(w->tlbtnStartCap, Qt::LeftButton);
    QCOMPARE(setup_opened_, std::vector<int>{1});
    QCOMPARE(PgCaptureOn[0].load(), uint16_t{0});
    QVERIFY(fakedevice::Calls().empty());
    // Three frames and the header. The old page must still be there, because a cancelled Start may
    // not clear the files or the grid.
    QCOMPARE(w->AdvStringGrid1->RowCount(), 4);
    QCOMPARE(ReadCaptureStatus(1).StoredFrames, 3u);
    QCOMPARE(ReadCaptureStatus(1).PageNo, 1u);
    QVERIFY(!w->TimerRefreshTapCap->isActive() || w->tlbtnStartCap->isEnabled());
  }

  void pagesOf500500And200WithTheirLengthsAndDeltas() {
    ScriptedBoxes boxes;
    auto w = PgCapture(1200, boxes);
    const controls::TVMGrid& g = *w->AdvStringGrid1;
    QCOMPARE(w->edtPktReceived->text(), QString("1200"));
    const int expected[] = {500, 500, 200};
    for (int page = 1; page <= 3; ++page) {
      if (page > 1) QTest::mouseClick(w->tbsNext, Qt::LeftButton);
      QCOMPARE(w->edtPage->text(), QString::number(page));
      QCOMPARE(g.RowCount(), expected[page - 1] + 1);
      for (int row = 1; row <= expected[page - 1]; ++row) {
        // Turns page and row into the index of the fed frame. Page 2, row 1 is frame 500, with a
        // length of 60 + 18500 % 941 = 681.
        const int i = (page - 1) * 500 + row - 1;
        QCOMPARE(g.Cells(0, row), QString::number(row));
        QCOMPARE(g.Cells(3, row), QString::number(FrameLength(i)));
        // The Delta(uS) column is whole on every page: 5 ticks of 0.4 us.
        QCOMPARE(g.Cells(1, row), i == 0 ? QString("0") : QString("2"));
        QCOMPARE(g.Cells(2, row), i % 2 ? QString("Filter 2, CRC Error, ") : QString());
      }
      QCOMPARE(w->tblPrevious->isEnabled(), page != 1);
      QCOMPARE(w->tbsNext->isEnabled(), page != 3);
    }
    QTest::mouseClick(w->tblPrevious, Qt::LeftButton);
    QCOMPARE(w->edtPage->text(), QString("2"));
    // Going back also moves the file handed to an analyzer, which follows the page on display.
    QCOMPARE(ReadCaptureStatus(1).PageEncFile, Chunk("P_2.enc").string());
    QVERIFY(boxes.shown().size() == 1);
  }

  // A chunk that cannot be written stops the capture at once, with one message that says why
  // and how many frames the files hold; the window counts what is stored and shows the
  // capture's drops (frames not stored and frames the link lost).
  void aFailedChunkStopsTheCaptureWithOneMessageAndTheDropCount() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModePg, 1);
    // The counters already stand at these values when the capture starts, so they serve as the
    // baseline to subtract.
    fakedevice::script().losses = {3, 0, 1};  // before the capture: not its losses
    StartOk(*w, boxes);
    FeedPg(1, 500);
    // The first chunk has to be in place before the obstacle goes up, or the test could fail the
    // wrong chunk.
    WaitForChunkFiles(1);
    // A folder with the chunk's name keeps the finished file from being moved there, even where
    // file permissions would not stop the write.
    fs::create_directory(Chunk("P_2.enc"));  // the second chunk's capture file cannot go in place
    FeedPg(1, 500);
    WaitForChunkFiles(1);
    FeedPg(1, 100);
    // Against the baseline that is 7 + 2 + 0 = 9 lost frames. Added to the 600 that were not
    // stored, the window must show 609.
    fakedevice::script().losses = {10, 2, 1};
    // Lets the failure travel from the writer to the window before the results are checked.
    QTest::qWait(50);
    appcoretest::DeliverQueuedEvents();
    QCOMPARE(PgCaptureOn[0].load(), uint16_t{0});
    QVERIFY(w->tlbtnStartCap->isEnabled());
    QVERIFY(!w->tlbtnStopCap->isEnabled());
    // The failure itself must send the stop, since nobody clicks the button in this test.
    QCOMPARE(CaptureCalls(),
             (std::vector<std::string>{"Ravik_LC_StartRxCapture(1)", "Ravik_LC_StopRxCapture(1)"}));
    QCOMPARE(boxes.shown().size(), size_t{2});
    QCOMPARE(boxes.shown()[1].text,
             "Cannot write " + Chunk("P_2.enc").string() +
                 ": File exists\nThe capture was stopped; its files hold 500 "
                 "frames.");
    QCOMPARE(boxes.shown()[1].title, std::string("Warning"));
    QCOMPARE(w->edtPktReceived->text(), QString("500"));
    QCOMPARE(w->edtPktDropped->text(), QString("609"));  // 500 + 100 not stored, 9 lost
    QCOMPARE(w->edtPage->text(), QString("1"));
    QVERIFY(!w->tbsNext->isEnabled());
    // The files of a chunk belong together. When the .enc can't be placed, no .dts may stay behind
    // for a page that doesn't exist.
    QVERIFY(!fs::exists(Chunk("P_2.dts")));
    QCOMPARE(appcoretest::ReadCrLfLines(Chunk("P_1.dts")).size(), size_t{500});
    // Closing afterwards tells nothing again.
    w->close();
    appcoretest::DeliverQueuedEvents();
    QCOMPARE(boxes.shown().size(), size_t{2});
  }

  // 537 frames make a full page and one of 37, so the grid must shrink from 501 rows to 38.
  void aShortPageClearsTheRowsOfALongerOne() {
    ScriptedBoxes boxes;
    auto w = PgCapture(537, boxes);
    QCOMPARE(w->AdvStringGrid1->RowCount(), 501);
    QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    QCOMPARE(w->AdvStringGrid1->RowCount(), 38);
    QCOMPARE(w->AdvStringGrid1->Cells(0, 37), QString("37"));
    // Row 38 lies just past the last one. An empty text shows that nothing of page 1 is left
    // there.
    QCOMPARE(w->AdvStringGrid1->Cells(3, 38), QString());
    // The row count includes the header, hence 38 for 37 frames.
    QCOMPARE(capture::CapturePageRows(1), uint16_t{38});
    save_screenshot_of(*w, "capture_window_pg");
  }

  void tapStartsAndStopsBothPortsAndNamesPortA() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModeTap, 1);
    StartOk(*w, boxes);
    // One capture covers both ports, yet the question names the prefix of port A.
    QVERIFY(boxes.shown()[0].text.find("(with prefix P)") != std::string::npos);
    QCOMPARE(TapCaptureOn.load(), uint16_t{1});
    for (int i = 0; i < 3; ++i) appcoretest::Feed(appcoretest::PatternFrame(64, 3), 1, 10 * i);
    // TAP asks again on every Start.
    boxes.answer(Answer::Ok);
    // Unlike PG, where a second Start is ignored, TAP asks again and starts over, which discards
    // the three frames fed so far.
    w->tlbtnStartCapClick();
    QCOMPARE(boxes.shown().size(), size_t{2});
    appcoretest::Feed(appcoretest::PatternFrame(70, 3), 2, 0);
    QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
    // Port 1 comes before port 2 in each pair, and the single Stop reaches both ports.
    QCOMPARE(CaptureCalls(),
             (std::vector<std::string>{"Ravik_LC_StartRxCapture(1)", "Ravik_LC_StartRxCapture(2)",
                                       "Ravik_LC_StartRxCapture(1)", "Ravik_LC_StartRxCapture(2)",
                                       "Ravik_LC_StopRxCapture(1)", "Ravik_LC_StopRxCapture(2)"}));
    // Port A's store, one frame since the second start; no .typ looked for.
    QCOMPARE(w->AdvStringGrid1->RowCount(), 2);
    QCOMPARE(w->AdvStringGrid1->Cells(3, 1), QString("70"));
    QCOMPARE(boxes.shown().size(), size_t{2});
  }

  void nicStopCallsNothingCloseStopsThePortAndTheNextStartRestartsIt() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModeNicA, 1);
    StartOk(*w, boxes);
    QCOMPARE(NicCaptureOn[0].load(), uint16_t{1});
    w->tlbtnStartCapClick();
    QCOMPARE(boxes.shown().size(), size_t{1});
    QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
    // In NIC mode neither the first Start nor the Stop button reaches the device. They just switch
    // the storing of frames on and off.
    QVERIFY(CaptureCalls().empty());
    StartOk(*w, boxes);
    appcoretest::Feed(appcoretest::PatternFrame(64, 1), 1, 0);
    w->close();
    QCOMPARE(NicCaptureOn[0].load(), uint16_t{0});
    // Closing the window is what stops the port.
    QCOMPARE(CaptureCalls(), std::vector<std::string>{"Ravik_LC_StopRxCapture(1)"});
    // The close flushed the partial chunk and left the count 0.
    QVERIFY(fs::exists(Chunk("P_1.enc")));
    QCOMPARE(ReadCaptureStatus(1).StoredFrames, 0u);
    fakedevice::Reset();
    auto again = MakeWindow(ModeNicA, 1);
    StartOk(*again, boxes);
    // After the close has stopped the port, the next Start has to switch it on again.
    QCOMPARE(CaptureCalls(), std::vector<std::string>{"Ravik_LC_StartRxCapture(1)"});
    QTest::mouseClick(again->tlbtnStopCap, Qt::LeftButton);
    StartOk(*again, boxes);
    // A Stop and another Start leave the single call from above: the port was still running, so it
    // isn't started twice.
    QCOMPARE(CaptureCalls(), std::vector<std::string>{"Ravik_LC_StartRxCapture(1)"});
  }

  void closingDuringACaptureStopsFlushesAndClearsThePointer() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModePg, 2);
    bool cleared = false;
    // The owner learns through this hook that the window is gone and can drop its pointer to it.
    w->formClosed = [&] { cleared = true; };
    StartOk(*w, boxes);
    FeedPg(2, 7);
    w->close();
    QVERIFY(cleared);
    QCOMPARE(PgCaptureOn[1].load(), uint16_t{0});
    // Seven frames are far from a full chunk, so the file exists only because the close writes out
    // the rest.
    QVERIFY(fs::exists(Chunk("Q_1.enc")));
    QCOMPARE(ReadCaptureStatus(2).StoredFrames, 0u);
    // Closing also empties the grid, back to the header and a blank row.
    QCOMPARE(w->AdvStringGrid1->RowCount(), 2);
    QCOMPARE(CaptureCalls().back(), std::string("Ravik_LC_StopRxCapture(2)"));
  }

  void aCloseDuringADeviceCallWaitsForIt() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModePg, 1);
    bool closed = false;
    w->formClosed = [&] { closed = true; };
    TFrmShowCaptured* raw = w.get();
    // Runs inside the fake device's start call and closes the window there, which imitates a user
    // closing it while the program waits for the device.
    fakedevice::script().during_call = [&](const std::string& call) {
      if (call.starts_with("Ravik_LC_StartRxCapture")) {
        raw->close();
        // The close may not finish here: the start handler is still on the stack and goes on using
        // the window after the call returns.
        QVERIFY(!closed);
        QVERIFY(!raw->tlbtnStopCap->isEnabled());
      }
    };
    StartOk(*w, boxes);
    // The hook refers to locals of this test and must not be called by the stop that follows.
    fakedevice::script().during_call = nullptr;
    QVERIFY(!closed);
    // Runs the event loop until the postponed close comes through.
    QTRY_VERIFY(closed);
    // The late close still sees a running capture and stops it, once.
    QCOMPARE(CaptureCalls(),
             (std::vector<std::string>{"Ravik_LC_StartRxCapture(1)", "Ravik_LC_StopRxCapture(1)"}));
  }

  void missingPageFilesAndAStatusLineThatIsNoNumber() {
    ScriptedBoxes boxes;
    auto w = PgCapture(1100, boxes);
    boxes.clear();
    // With 1,100 frames page 2 is full and page 3 has 100. Without these two files page 2 still
    // has its .enc.
    fs::remove(Chunk("P_2.typ"));
    fs::remove(Chunk("P_2.dts"));
    QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    // One box per missing file, the .dts first.
    QCOMPARE(boxes.shown().size(), size_t{2});
    QCOMPARE(boxes.shown()[0].text, "File " + Chunk("P_2.dts").string() + " doesn't exist!");
    QCOMPARE(boxes.shown()[0].title, std::string("warning"));
    QCOMPARE(boxes.shown()[1].text, "File " + Chunk("P_2.typ").string() + " doesn't exist!");
    // Lengths come from the .enc and are shown all the same; the delta column, which comes from
    // the .dts, stays blank.
    QCOMPARE(w->AdvStringGrid1->Cells(3, 1), QString::number(FrameLength(500)));
    QCOMPARE(w->AdvStringGrid1->Cells(1, 1), QString());
    boxes.clear();
    // A missing .enc shows nothing; the rows stay but are empty.
    fs::remove(Chunk("P_3.enc"));
    appcoretest::WriteFile(Chunk("P_3.typ"), "17\r\nabc\r\n16\r\n");
    QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    QVERIFY(boxes.shown().empty());
    // The grid keeps the 501 rows of page 2, because without the .enc there is no count for page
    // 3.
    QCOMPARE(w->AdvStringGrid1->RowCount(), 501);
    QCOMPARE(w->AdvStringGrid1->Cells(3, 1), QString());
    // The .typ file is read on its own: 17 is 0x0011 and names two conditions, "abc" gives a
    // blank, and 16 leaves just the CRC error.
    QCOMPARE(w->AdvStringGrid1->Cells(2, 1), QString("Filter 2, CRC Error, "));
    QCOMPARE(w->AdvStringGrid1->Cells(2, 2), QString());
    QCOMPARE(w->AdvStringGrid1->Cells(2, 3), QString("CRC Error, "));
    // The page update went on past the bad line.
    QCOMPARE(w->edtPage->text(), QString("3"));
    QVERIFY(!w->tbsNext->isEnabled());
    QVERIFY(w->tblPrevious->isEnabled());
    // The file for the analyzers stays at page 2, since the one for page 3 doesn't exist.
    QCOMPARE(ReadCaptureStatus(1).PageEncFile, Chunk("P_2.enc").string());
  }

  // Page 2 of a 540-frame capture (40 frames) with its files damaged: the one box, the files
  // as they were, the rows shown and the page file the analyzers would get.
  void damagedPageFiles_data() {
    // The string picks the damage that the test does to page 2; the rows that follow it say what
    // must be seen.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<int>("rows");            // frame rows shown; -1: fewer than 40, at least 1
    QTest::addColumn<QString>("box");         // a part of the one box, empty: no box
    QTest::addColumn<bool>("pageFileTaken");  // the page file names P_2.enc
    QTest::newRow("truncated") << "truncated" << -1 << "of 40 read" << true;
    QTest::newRow("damaged frame") << "damaged" << -1 << "of 40 read" << true;
    QTest::newRow("garbage") << "garbage" << 0 << "not a capture file" << false;
    QTest::newRow("binary") << "binary" << 0 << "not a capture file" << false;
    // An empty file is no box and no row, yet it becomes the page file, unlike one with foreign
    // content.
    QTest::newRow("empty") << "empty" << 0 << "" << true;
    // Every frame is there: nothing is lost, nothing to say.
    QTest::newRow("missing end record") << "no end record" << 40 << "" << true;
    QTest::newRow("over-long .dts line") << "long dts line" << 40 << "" << true;
    QTest::newRow("NUL in a .typ line") << "nul typ" << 40 << "" << true;
    QTest::newRow("folder") << "folder" << 0 << "folder" << false;
    QTest::newRow("fifo") << "fifo" << 0 << "not a regular file" << false;
    // The link leads to a good capture file and is refused all the same: the page file itself must
    // be a regular file.
    QTest::newRow("link") << "link" << 0 << "link" << false;
  }

  void damagedPageFiles() {
    QFETCH(QString, damage);
    QFETCH(int, rows);
    QFETCH(QString, box);
    QFETCH(bool, pageFileTaken);
    ScriptedBoxes boxes;
    auto w = PgCapture(540, boxes);
    boxes.clear();
    const fs::path enc = Chunk("P_2.enc");
    const std::string whole = appcoretest::ReadFile(enc);
    // Removes the old file before writing, so the new content goes into a new file.
    const auto replace = [&](const std::string& bytes) {
      fs::remove(enc);
      appcoretest::WriteFile(enc, bytes);
    };
    if (damage == "truncated") {
      // Keeping three fifths of the file cuts it somewhere among its 40 frames, so some are
      // readable and some are not.
      replace(whole.substr(0, whole.size() * 3 / 5));
    } else if (damage == "damaged") {
      // The fourth frame record says its frame is longer than the record holds.
      std::string bytes = whole;
      size_t at = 17;  // behind the signature: records of a type, a data length and the data
      for (int frames = 0; at + 6 <= bytes.size();) {
        const auto u8 = [&](size_t i) {
          // Goes through uint8_t first, because a plain char above 0x7F may be negative and would
          // spread its sign bits over the composed number.
          return static_cast<uint32_t>(static_cast<uint8_t>(bytes[i]));
        };
        const uint32_t type = u8(at) | u8(at + 1) << 8;
        // Types have two bytes and lengths four, low byte first, so the record header takes the 6
        // bytes that the step below adds.
        const uint32_t length = u8(at + 2) | u8(at + 3) << 8 | u8(at + 4) << 16 | u8(at + 5) << 24;
        if (type == 4 && ++frames == 4) break;
        at += 6 + length;
      }
      // Fails when the walk ran off the end without meeting a fourth frame record, instead of
      // writing outside the string.
      QVERIFY(at + 14 <= bytes.size());
      // The record header takes 6 bytes and the frame's length follows 6 bytes into the data, at
      // offset 12. It now claims 65,535 bytes.
      bytes[at + 12] = bytes[at + 13] = '\xFF';
      replace(bytes);
    } else if (damage == "garbage") {
      replace("these are not the frames you are looking for\r\n");
    } else if (damage == "binary") {
      // The text is split because a hex escape takes all hex digits after it: unsplit, the E would
      // become part of the escape.
      static constexpr char kElfHead[] = "\x7F"
                                         "ELF\x02\x01\x01\x00\x00\x00\xFF\xFE";
      // The bytes include zeros, so the length comes from the array, less its closing zero.
      replace(std::string(kElfHead, sizeof kElfHead - 1));
    } else if (damage == "empty") {
      replace("");
    } else if (damage == "no end record") {
      // The end record is a bare 6-byte header with no data. Without it the file stops right after
      // the last frame.
      replace(whole.substr(0, whole.size() - 6));
    } else if (damage == "long dts line") {
      fs::remove(Chunk("P_2.dts"));
      // Two lines, the first far beyond the limit. The rows come from the .enc, so there are still
      // 40.
      appcoretest::WriteFile(Chunk("P_2.dts"),
                             std::string(2'000'000, '9') + "\r\n" + std::string(39, '1') + "\r\n");
    } else if (damage == "nul typ") {
      fs::remove(Chunk("P_2.typ"));
      // Split so that the 7 isn't read as part of the octal escape, and given with its length of 5
      // because the text has a zero in it.
      appcoretest::WriteFile(Chunk("P_2.typ"), std::string("1\0"
                                                           "7\r\n",
                                                           5));
    } else if (damage == "folder") {
      fs::remove(enc);
      fs::create_directory(enc);
    } else if (damage == "fifo") {
      fs::remove(enc);
      // Opening a FIFO for reading normally waits for a writer, and there is none. The page must
      // be refused without such a wait, or the test would hang.
      QCOMPARE(::mkfifo(enc.c_str(), 0600), 0);
    } else if (damage == "link") {
      fs::rename(enc, Chunk("elsewhere.enc"));
      fs::create_symlink(Chunk("elsewhere.enc"), enc);
    }
    // Looks at the path without following a link, so a link that was replaced by a copy of its
    // target would count as a change.
    const auto state = [&] {
      const fs::file_status st = fs::symlink_status(enc);
      if (fs::is_regular_file(st)) return "file " + appcoretest::ReadFile(enc);
      return std::string(fs::is_symlink(st) ? "link" : fs::is_directory(st) ? "folder" : "fifo");
    };
    const std::string before = state();
    QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    QCOMPARE(w->edtPage->text(), QString("2"));
    const int shown = w->AdvStringGrid1->RowCount() - 1;
    if (rows < 0) {
      QVERIFY2(shown >= 1 && shown < 40, std::to_string(shown).c_str());
    } else {
      QCOMPARE(shown, rows);
    }
    if (box.isEmpty()) {
      QVERIFY2(boxes.shown().empty(), boxes.shown().empty() ? "" : boxes.shown()[0].text.c_str());
    } else {
      QCOMPARE(boxes.shown().size(), size_t{1});
      const QString text = QString::fromStdString(boxes.shown()[0].text);
      QVERIFY2(text.contains(box), qPrintable(text));
      QVERIFY2(text.contains(QString::fromStdString("File: " + enc.string())), qPrintable(text));
      // The number in the message has to agree with the rows in the grid, wherever the damage cut
      // the page.
      if (rows < 0)
        QVERIFY2(text.contains(QString("frames 1-%1 of 40 read").arg(shown)), qPrintable(text));
    }
    // When page 2 is not taken, the file of page 1 stays, so an analyzer isn't given something
    // that is no capture.
    QCOMPARE(ReadCaptureStatus(1).PageEncFile, (pageFileTaken ? enc : Chunk("P_1.enc")).string());
    if (damage == "long dts line") {
      // The two million digits reach the cell as 64 characters, the limit for one line.
      QCOMPARE(w->AdvStringGrid1->Cells(1, 1).size(), 64);
    }
    if (damage == "nul typ") {
      QCOMPARE(w->AdvStringGrid1->Cells(2, 1), QString());
    }
    // Reading a damaged page must leave the file on disk exactly as it was.
    QCOMPARE(state(), before);
  }

  void pagesAreReadWhereTheCaptureWroteThem() {
    ScriptedBoxes boxes;
    auto w = PgCapture(600, boxes);
    // Changes the settings after the capture has ended. The next page must still come from the
    // folder and prefix the capture used: 100 frames and the header, with no box about a missing
    // file.
    PortSettings[0].RxCaptureGUI.FilePrefix = "Other";
    PortSettings[0].RxCaptureGUI.FilePath = (dir_->path() / "elsewhere").string();
    QTest::mouseClick(w->tbsNext, Qt::LeftButton);
    QCOMPARE(w->AdvStringGrid1->RowCount(), 101);
    QCOMPARE(boxes.shown().size(), size_t{1});
  }

  void loadingAChosenDtsReadsItsEncAndNoTyp() {
    ScriptedBoxes boxes;
    auto w = PgCapture(20, boxes);
    boxes.clear();
    // The upper-case extension checks that the matching .enc is found regardless of case. There is
    // deliberately no Pick.typ.
    fs::copy_file(Chunk("P_1.dts"), Chunk("Pick.DTS"));
    fs::copy_file(Chunk("P_1.enc"), Chunk("Pick.enc"));
    next_choice_ = Chunk("Pick.DTS");
    QTest::mouseClick(w->tlbtnENC, Qt::LeftButton);
    QCOMPARE(asked_.back().filters, QStringList{"Capture(*.dts)"});
    QCOMPARE(asked_.back().default_suffix, QString("dts"));
    QCOMPARE(asked_.back().folder, dir_->path() / "ws/Record/Filter");
    QVERIFY(boxes.shown().empty());
    QCOMPARE(w->AdvStringGrid1->RowCount(), 21);
    // Row 2 is an odd frame, which had a status in the capture. The blank cell shows that the .typ
    // of the earlier page isn't used, and the lack of a box that none was looked for.
    QCOMPARE(w->AdvStringGrid1->Cells(2, 2), QString());
    QCOMPARE(w->AdvStringGrid1->Cells(1, 2), QString("2"));
    QCOMPARE(ReadCaptureStatus(1).PageEncFile, Chunk("Pick.enc").string());
    QCOMPARE(w->edtPage->text(), QString("1"));
  }

  void headerClicksSortByTheClickedHeader() {
    ScriptedBoxes boxes;
    CurrentMode = ModeTap;
    auto w = MakeWindow(ModeTap, 1);
    StartOk(*w, boxes);
    // Neither ascending nor descending, so a sort can't be confused with the order of arrival.
    for (size_t n : {90, 64, 120}) appcoretest::Feed(appcoretest::PatternFrame(n, 1), 1, 0);
    QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
    controls::TVMGrid& g = *w->AdvStringGrid1;
    QHeaderView* h = g.Table()->horizontalHeader();
    // Asks the header where the column is drawn. A hidden column takes no width, so positions
    // can't be worked out from column numbers alone.
    const auto clickHeader = [&](int col) {
      QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                        QPoint(h->sectionViewportPosition(col) + 5, h->height() / 2));
    };
    clickHeader(1);  // Delta(uS): no sort
    QCOMPARE(g.Cells(3, 1), QString("90"));
    clickHeader(3);  // Length, with the hidden Type column before it
    QCOMPARE(g.Cells(3, 1), QString("64"));
    QCOMPARE(g.Cells(3, 3), QString("120"));
    QCOMPARE(g.RowCount(), 4);
  }

  void rowClickDecodesAndTheTreeAndBytesFollowEachOther() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModeTap, 1);
    controls::TVMGrid& g = *w->AdvStringGrid1;
    const std::string arp = kArpFrame;
    g.SetRowCount(2);
    // Splits the frame text as a page row does: 18 characters for each address, then the rest,
    // which begins with the type.
    g.SetCells(4, 1, QString::fromStdString(arp.substr(0, 18)));
    g.SetCells(5, 1, QString::fromStdString(arp.substr(18, 18)));
    g.SetCells(8, 1, QString::fromStdString(arp.substr(36)));
    // This call leaves the empty frame of the first show in the view, while the next one puts the
    // row's texts together again and decodes them.
    w->AdvStringGrid1ClickCell(0, 1);
    QTreeWidget* tree = w->VMPacketView_Captured->frmPacket->tvPacket;
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Ethernet 802.2"));
    w->AdvStringGrid1ClickCell(4, 1);
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("ETHERNET"));
    QVERIFY(!tree->topLevelItem(1)->isExpanded());
    controls::THexMemo* hex = w->VMPacketView_Captured->frmPacket->HexMemo1;
    // 14 bytes of Ethernet header and 28 of ARP.
    QCOMPARE(hex->DataSize(), 42u);
    tree->setCurrentItem(tree->topLevelItem(1));
    QCOMPARE(hex->SelStart(), 0);
    // The header line marks the two addresses, 6 + 6 bytes. The type behind them has a line of its
    // own.
    QCOMPARE(hex->SelEnd(), 12);
    QCOMPARE(hex->SelectColor(), QColor(Qt::lightGray));
    tree->setCurrentItem(ItemByText(tree, "Type"));
    QCOMPARE(hex->SelStart(), 12);
    QCOMPARE(hex->SelEnd(), 14);
    // A line without a range leaves nothing highlighted, not the last range.
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(hex->SelStart(), hex->SelEnd());
    // Bytes to tree on the mouse release: the Type line holds byte 13.
    hex->SetDataOffset(0);
    QWidget* port = hex->viewport();
    bool found = false;
    // Where a byte is drawn depends on the font, so the test clicks across the top of the memo in
    // small steps until the caret lands on byte 13.
    for (int y = 1; y < 40 && !found; y += 3)
      for (int x = 0; x < port->width() && !found; x += 2) {
        QTest::mouseClick(port, Qt::LeftButton, {}, QPoint(x, y));
        found = hex->CaretOffset() == 13;
      }
    QVERIFY(found);
    QVERIFY(tree->currentItem()->text(0).startsWith("Type"));
    // One clicked byte widens to the whole field: byte 13 selects 12 to 14.
    QCOMPARE(hex->SelStart(), 12);
    save_screenshot_of(*w, "capture_window_decode");
  }

  void decodeViewOperations() {
    capture::TVMPacketView2 view;
    view.resize(443, 277);
    view.show();
    view.DecodePacket(kArpFrame);
    QTreeWidget* tree = view.frmPacket->tvPacket;
    const int lines = tree->topLevelItemCount();
    QVERIFY(view.ExpandTreeView());
    QVERIFY(tree->topLevelItem(1)->isExpanded());
    QVERIFY(view.CollapseTreeView());
    QVERIFY(!tree->topLevelItem(1)->isExpanded());
    view.InitialFrame();
    // The initial state shows a frame but takes no input. Decoding a packet enables the tree
    // again, as the end of this test checks.
    QVERIFY(!tree->isEnabled());
    QVERIFY(!view.frmPacket->HexMemo1->isEnabled());
    QCOMPARE(view.frmPacket->HexMemo1->DataSize(), 20u);
    // As many top-level lines as for the ARP frame before.
    QCOMPARE(tree->topLevelItemCount(), lines);
    QVERIFY(view.SetTreeViewHeight(100));
    QCOMPARE(view.frmPacket->Splitter1->sizes().value(0), 100);
    QVERIFY(view.SetHexMemoHeight(120));
    QCOMPARE(view.frmPacket->Splitter1->sizes().value(1), 120);
    view.DecodePacket("FF FF FF FF FF FF FF FF FF FF FF FF");
    QVERIFY(tree->isEnabled());
    // The text has no blank after its last byte. At three characters a byte, its 35 characters
    // make 11 whole bytes and the twelfth is left out.
    QCOMPARE(tree->topLevelItem(0)->child(2)->text(0), QString("Captured Length : 11"));
  }

  void exportWritesTheSortedGridUnderTheFinalName() {
    ScriptedBoxes boxes;
    auto w = PgCapture(5, boxes);
    boxes.clear();
    const fs::path chosen = dir_->path() / "ws/Record/Filter/out.b.xlsx";
    // The chosen file exists, so its name is cut at the first dot and the export goes to out.xlsx.
    // This file must keep its content.
    appcoretest::WriteFile(chosen, "old");
    next_choice_ = chosen;
    QTest::mouseClick(w->tlbtnExcel, Qt::LeftButton);
    QCOMPARE(asked_.back().filters, QStringList{"Microsoft excel(*.xlsx)"});
    QCOMPARE(asked_.back().title, QString("Save Captured Result..."));
    // The dialog would ask about the chosen name, which may not be the one written. The window
    // asks instead, once the final name is known.
    QVERIFY(!asked_.back().confirm_overwrite);
    const fs::path written = dir_->path() / "ws/Record/Filter/out.xlsx";
    QVERIFY(fs::exists(written));
    QVERIFY(boxes.shown().empty());
    QCOMPARE(appcoretest::ReadFile(chosen), std::string("old"));
    // Reads the workbook with an independent library and prints the typed values, so a number
    // stored as text would appear in quotes.
    const std::string cells = RunPython("import sys, openpyxl\n"
                                        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                        "for row in ws.iter_rows(values_only=True):\n"
                                        "    print('|'.join(repr(v) for v in row[:9]))\n",
                                        {QString::fromStdString(written.string())});
    QVERIFY2(cells.starts_with(
                 "'No.'|'Delta(uS)'|'Type'|'Length'|'DA'|'SA'|'Ether Type'|'Protocol'|'Data'\n"),
             cells.c_str());
    QVERIFY2(cells.find("\n1|0|None|60|") != std::string::npos, cells.c_str());
    // The second frame has 60 + 37 = 97 bytes and a delta of 2 us, and its status fills the Type
    // cell that is None for the first.
    QVERIFY2(cells.find("\n2|2|'Filter 2, CRC Error, '|97|") != std::string::npos, cells.c_str());
    // Asked again for the final name, which now exists: Cancel leaves it.
    const auto before = fs::last_write_time(written);
    // The first export left out.xlsx behind, so this one must ask. The unchanged write time shows
    // that nothing was written after Cancel.
    boxes.answer(Answer::Cancel);
    QTest::mouseClick(w->tlbtnExcel, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text,
             "File " + written.string() + " already exists\nOk to overwrite ?");
    QCOMPARE(fs::last_write_time(written), before);
  }

  void analyzersGetTheAbsolutePageFileAsTheirOneArgument() {
    ScriptedBoxes boxes;
    auto w = MakeWindow(ModePg, 1);
    // Before any page: nothing.
    QTest::mouseClick(w->tblWireShark, Qt::LeftButton);
    QVERIFY(boxes.shown().empty());
    // The blank in the program's name checks that the path is started as one piece.
    const fs::path stub = dir_->path() / "stub analyzer";
    const fs::path record = dir_->path() / "argv.txt";
    // Prints one argument per line, so an argument that was split would show as extra lines. The
    // result is written under another name and then moved, so the waiting test can't read half a
    // file.
    appcoretest::WriteFile(stub, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                     record.string() + ".tmp\"\nmv \"" + record.string() +
                                     ".tmp\" \"" + record.string() + "\"\n");
    fs::permissions(stub, fs::perms::owner_all);
    ::setenv("KORVEX_WIRESHARK", stub.c_str(), 1);
    // A leading dash, a blank and a quote are what a shell or an option parser would trip over.
    // The absolute path keeps the dash from standing first.
    const fs::path dts = Folder() / "-a b\"c.dts";
    appcoretest::WriteFile(dts, "0\r\n");
    // A capture file of one frame; a file that is none is not handed on (damagedPageFiles).
    capturetest::WriteOneFrameCapture(Folder() / "-a b\"c.enc",
                                      "FF FF FF FF FF FF 00 11 22 33 44 55 08 00 ");
    next_choice_ = dts;
    QTest::mouseClick(w->tlbtnENC, Qt::LeftButton);
    QTest::mouseClick(w->tblWireShark, Qt::LeftButton);
    // The analyzer runs on its own beside the window, so its record appears some time after the
    // click.
    QTRY_VERIFY(fs::exists(record));
    QCOMPARE(appcoretest::ReadFile(record), (Folder() / "-a b\"c.enc").string() + "\n");
    QVERIFY(boxes.shown().empty());
    ::setenv("KORVEX_WIRESHARK", (dir_->path() / "no such analyzer").c_str(), 1);
    QTest::mouseClick(w->tblWireShark, Qt::LeftButton);
    QCOMPARE(boxes.shown().back().text, std::string("The specified file was not found."));
    ::unsetenv("KORVEX_WIRESHARK");
    // The page was loaded while the file existed. The click must look again and name the missing
    // file.
    fs::remove(Folder() / "-a b\"c.enc");
    QTest::mouseClick(w->tblWireShark, Qt::LeftButton);
    QCOMPARE(boxes.shown().back().text,
             "File " + (Folder() / "-a b\"c.enc").string() + " doesn't exist!");
  }

  void optionApplyAndTheNextWindowsButtons() {
    ScriptedBoxes boxes;
    const fs::path file = dir_->path() / "ws/Config/System/CapOption.cfg";
    // Each round starts from the opposite choice: 1 is Ethereal and 2 is WireShark, so the click
    // really changes something and both directions are covered.
    for (const bool ethereal : {false, true}) {
      CaptureOption = ethereal ? 2 : 1;
      capture::TFrmCapturedOption option(file);
      bool closed = false;
      option.formClosed = [&] { closed = true; };
      option.show();
      QCOMPARE(option.windowTitle(), QString("Set Captured Option"));
      QVERIFY((ethereal ? option.rbWireShark : option.rbEthereal)->isChecked());
      // Clicks near the upper left corner, where the button and its text are, rather than in the
      // middle of a widget that may be wider than its text.
      QTest::mouseClick(ethereal ? option.rbEthereal : option.rbWireShark, Qt::LeftButton, {},
                        QPoint(5, 5));
      QTest::mouseClick(option.btnApply, Qt::LeftButton);
      QVERIFY(closed);
      QCOMPARE(CaptureOption.load(), ethereal ? 1 : 2);
      QCOMPARE(appcoretest::ReadFile(file),
               std::string(ethereal ? "Option=1\r\n## END" : "Option=2\r\n## END"));
      // The choice takes effect in windows made after Apply, so the buttons are checked on a new
      // one.
      auto w = MakeWindow(ModePg, 1);
      QCOMPARE(w->tblEthereal->isEnabled(), ethereal);
      QCOMPARE(w->tblWireShark->isEnabled(), !ethereal);
      if (!ethereal) testsupport::SaveScreenshot(option, "capture_option_window");
    }
    CaptureOption = 1;
    capture::TFrmCapturedOption option(file);
    option.show();
    QTest::mouseClick(option.rbWireShark, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(option.btnCancel, Qt::LeftButton);
    // Cancel after another choice leaves both the setting and the file; the file still holds the 1
    // that the last round wrote.
    QCOMPARE(CaptureOption.load(), 1);
    QCOMPARE(appcoretest::ReadFile(file), std::string("Option=1\r\n## END"));
  }

 private:
  void save_screenshot_of(QWidget& w, const char* name) {
    // A fixed size keeps the pictures comparable between runs.
    w.resize(617, 444);
    QVERIFY(testsupport::SaveScreenshot(w, name));
  }
};

QTEST_MAIN(CaptureWindowTest)
#include "capture_window_qtest.moc"
