// The long device sequences against the recording stand-in of the device library.

#include "core/capture_store.h"
#include "core/frame_intake.h"
#include "core/link_watchdog.h"
#include "core/mode_switch.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/shutdown_sequence.h"
#include "core/station_tallies.h"
#include "tests/mainwin/recording_view.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/scripted_boxes.h"
#include "platform/wait.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

using Calls = std::vector<std::string>;

// Fixture for tests that run a whole sequence and then compare what it left behind: the calls
// recorded by the fake device, the delays noted by the waiter, and the positions, captions and
// status kept by the view. The program state and the fake device are global, so SetUp puts both
// back before each test. The waiter is a member, so it exists before SetUp runs and fixed delays
// cost no real time.
class Sequences : public ::testing::Test {
 protected:
  void SetUp() override {
    InitProgramState();
    fakedevice::Reset();
    // The switches do nothing without a connection, so the fixture starts connected.
    // NothingWithoutConnection turns this off again.
    DeviceConnected = 1;
    CurrentMode = ModeTap;
    // These values reappear in kMediaTypes: port 1 gets {1, 7, 0x0F, 0} and is expected as
    // SetMediaType(1,7,0x0F). Change both together.
    for (int p = 1; p <= 2; ++p)
      PortSettings[p - 1].MediaType = {static_cast<uint8_t>(p), 7, 0x0F, 0};
  }
  testsupport::InstantWaiter waiter;
  RecordingView view;
};

// The eight calls that bring one port back to its defaults, in the order the TAP and NIC switches
// make them. The order matters to callers: the PG expectations take only the first five, so a call
// inserted before the BERT line would shift that cut.
Calls PortReset(int p) {
  const std::string n = std::to_string(p);
  return {"Ravik_LC_ClearCounterStatistics(" + n + ")",
          "Ravik_LC_StopCounterStatistics(" + n + ")",
          "Ravik_LC_StopRxUDFCounter(" + n + ")",
          "Ravik_LC_StopRxCapture(" + n + ")",
          "Ravik_LC_SetRxCaptureConfiguration(" + n + ",1518,64,0x00000400,0,0)",
          "Ravik_LC_SetRxBERT(" + n + ",0)",
          "Ravik_LC_SetRxXTrailer(" + n + ",0)",
          "Ravik_LC_SetTxXTrailer(" + n + ",0)"};
}

// Puts partial call lists end to end, so that an expectation reads in the order of the sequence it
// describes.
Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

const Calls kMediaTypes = {"Ravik_LC_SetMediaType(1,7,0x0F)", "Ravik_LC_SetMediaType(2,7,0x0F)"};

TEST_F(Sequences, TapSwitchIs21CallsEndingInTheMediaTypes) {
  SwitchToTapMode(view);
  const Calls expected = Join({{"Ravik_LC_StopTxPkt(1)", "Ravik_LC_StopTxPkt(2)"},
                               PortReset(1),
                               PortReset(2),
                               {"Ravik_SYS_ChangeToTAPMode"},
                               kMediaTypes});
  EXPECT_EQ(fakedevice::Calls(), expected);
  // 2 transmit stops, 8 resets for each of the two ports, 1 mode change and 2 media types: 2 + 16
  // + 1 + 2 = 21.
  EXPECT_EQ(expected.size(), 21u);
  // 2000 ms after the mode change, then 2000 ms between the two media types.
  EXPECT_EQ(waiter.delays(), (std::vector<int>{2000, 2000}));
  // The bar stops at 3 although its maximum is 7, so the end of this sequence can't be told from a
  // full bar.
  EXPECT_EQ(view.positions, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(view.maximum, 7);
  EXPECT_EQ(view.captions.front(), "Please wait!");
  EXPECT_EQ(view.status, "Mode: TAP mode");
  EXPECT_EQ(view.selected_panel, ModeTap);
  EXPECT_FALSE(view.progress_shown);
  EXPECT_EQ(CurrentMode, ModeTap);
}

TEST_F(Sequences, PgSwitchChangesModeFirstAndSendsNoTrailerOrBert) {
  SwitchToPgMode(view);
  // Here the mode change comes before the port resets, while the TAP and NIC switches reset the
  // ports first.
  Calls expected = {"Ravik_SYS_ChangeToPGMode"};
  for (int p = 1; p <= 2; ++p) {
    Calls reset = PortReset(p);
    // The first five entries end with SetRxCaptureConfiguration; the BERT call and the two trailer
    // calls are cut off. The whole switch is therefore 1 + 2 * 5 + 2 = 13 calls.
    expected.insert(expected.end(), reset.begin(), reset.begin() + 5);
  }
  expected.insert(expected.end(), kMediaTypes.begin(), kMediaTypes.end());
  EXPECT_EQ(fakedevice::Calls(), expected);
  EXPECT_EQ(view.positions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(view.status, "Mode: PG mode");
  EXPECT_TRUE(view.padding);
  EXPECT_EQ(CurrentMode, ModePg);
}

// Notes how many device calls were made when the tool windows were closed.
struct CallCountingView : RecordingView {
  size_t calls_at_close = 0;
  void CloseToolWindows() override {
    // The count is taken before the base class notes the event, and it is the only link between
    // the view's events and the device's call list, which are recorded separately.
    calls_at_close = fakedevice::Calls().size();
    RecordingView::CloseToolWindows();
  }
};

TEST_F(Sequences, NicSwitchStartsCaptureAfterTheOldWindowsClosed) {
  CallCountingView counting;
  // The second argument is the port: 1 leads to ChangeToFNMode(1), ModeNicA and a capture started
  // on port 1 alone.
  SwitchToNicMode(counting, 1);
  const Calls expected = Join({{"Ravik_LC_StopTxPkt(1)"},
                               PortReset(1),
                               {"Ravik_LC_StopTxPkt(2)"},
                               PortReset(2),
                               {"Ravik_SYS_ChangeToFNMode(1)"},
                               kMediaTypes,
                               {"Ravik_LC_StartRxCapture(1)"}});
  EXPECT_EQ(fakedevice::Calls(), expected);
  // The first two waits are those of the TAP switch; the NIC switch adds a third of 1000 ms.
  EXPECT_EQ(waiter.delays(), (std::vector<int>{2000, 2000, 1000}));
  EXPECT_EQ(counting.positions, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(counting.status, "Mode: NIC mode");
  // An assertion that ends the test, because the next lines read through menus and must not do so
  // when it is empty.
  ASSERT_TRUE(counting.menus);
  EXPECT_EQ(counting.menus->tbPortA_down, true);
  EXPECT_EQ(counting.menus->tbPortB_down, false);
  EXPECT_EQ(CurrentMode, ModeNicA);
  // The old mode's capture windows close before the NIC capture starts: the start is the
  // only call after the closing.
  ASSERT_EQ(std::count(counting.events.begin(), counting.events.end(), "close windows"), 1);
  // The list has 1 + 8 + 1 + 8 + 1 + 2 + 1 = 22 calls, so 21 must have been made at the closing. A
  // capture started earlier would make it 22.
  EXPECT_EQ(counting.calls_at_close, expected.size() - 1);
}

TEST_F(Sequences, EverySwitchLeavesCaptureAllAndZeroCounters) {
  for (uint8_t mode : {ModeTap, ModePg, ModeNicA, ModeNicB}) {
    // Both ports are given leftover filter settings before each switch. Without them the checks
    // below could pass on defaults that the previous round had already set.
    PortSettings[0].RxCapture.CaptureCtrl = 0x3;
    PortSettings[1].RxCapture.EnableFilter2UDF = 0x3F;
    SwitchToMode(view, mode);
    for (int p = 0; p < 2; ++p) {
      const Ravik_StartRxCapture_T& c = PortSettings[p].RxCapture;
      EXPECT_EQ(c.UpperBound, 1518);
      EXPECT_EQ(c.LowerBound, 64);
      EXPECT_EQ(c.CaptureCtrl, 0x400u);
      // The two masks are combined with OR, so one comparison with 0 proves that both are clear.
      EXPECT_EQ(c.EnableFilter1UDF | c.EnableFilter2UDF, 0);
      EXPECT_EQ(ReadPortCounters(p + 1).totals.Counter[Rx], 0u);
    }
    EXPECT_EQ(CurrentMode, mode);
  }
}

TEST_F(Sequences, NothingWithoutConnection) {
  DeviceConnected = 0;
  // ModeNotSet differs from all four modes asked for, so a switch that changed the mode without a
  // connection would show in the last check.
  CurrentMode = ModeNotSet;
  for (uint8_t mode : {ModeTap, ModePg, ModeNicA, ModeNicB}) SwitchToMode(view, mode);
  EXPECT_TRUE(fakedevice::Calls().empty());
  EXPECT_EQ(view.maximum, -1);
  EXPECT_EQ(CurrentMode, ModeNotSet);
}

TEST_F(Sequences, PictureClickAsksUnlessModeIsInForce) {
  struct Case {
    uint8_t current, clicked;
    platform::Answer answer;
    const char* question;  // nullptr: no question
    bool switched;
  };
  // The rows cover the three outcomes: the mode already in force asks nothing, Cancel asks and
  // keeps the mode, Ok asks and switches. The first row scripts Ok, so a switch there could not be
  // blamed on a refused question.
  const Case cases[] = {
      {ModeTap, ModeTap, platform::Answer::Ok, nullptr, false},
      {ModeTap, ModePg, platform::Answer::Cancel, "Do you really wish to change to PG Mode?",
       false},
      {ModeTap, ModePg, platform::Answer::Ok, "Do you really wish to change to PG Mode?", true},
      {ModePg, ModeNicB, platform::Answer::Ok, "Do you really wish to change to NIC B Mode?", true},
      {ModeNotSet, ModeTap, platform::Answer::Ok, "Do you really wish to change to TAP Mode?",
       true},
      {ModePg, ModeNicA, platform::Answer::Cancel, "Do you really wish to change to NIC A Mode?",
       false},
  };
  for (const Case& c : cases) {
    // Device calls add up across rows, and the last checks take any call as proof of a switch, so
    // the record must start empty for each row.
    fakedevice::Reset();
    CurrentMode = c.current;
    // Made anew for each row so that the boxes counted below belong to this click only.
    testsupport::ScriptedBoxes boxes;
    boxes.answer(c.answer);
    ConfirmModeSwitch(view, c.clicked);
    // The box count is asserted before boxes.shown()[0] is read, since the element does not exist
    // when no question came.
    if (c.question) {
      ASSERT_EQ(boxes.shown().size(), 1u);
      EXPECT_EQ(boxes.shown()[0].text, c.question);
      EXPECT_EQ(boxes.shown()[0].title, "Warning");
      EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::OkCancel);
    } else {
      EXPECT_TRUE(boxes.shown().empty());
    }
    EXPECT_EQ(!fakedevice::Calls().empty(), c.switched);
    EXPECT_EQ(CurrentMode, c.switched ? c.clicked : c.current);
  }
}

TEST_F(Sequences, ClickDuringASwitchIsIgnored) {
  // A click that the switch's first wait dispatches must not start a second switch.
  int nested = 0;
  platform::set_pump_hook([&] {
    // The hook can run more than once during the switch, and only its first run plays the click.
    // Both ways in are tried: a direct SwitchToPgMode, and ConfirmModeSwitch, which must return
    // false without asking.
    if (nested++ == 0) {
      testsupport::ScriptedBoxes boxes;
      SwitchToPgMode(view);
      EXPECT_FALSE(ConfirmModeSwitch(view, ModeNicA));
      EXPECT_TRUE(boxes.shown().empty());
    }
  });
  SwitchToTapMode(view);
  // The hook holds a reference to the local counter, so it must be taken out before the test
  // returns.
  platform::set_pump_hook(nullptr);
  const Calls calls = fakedevice::Calls();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Ravik_SYS_ChangeToPGMode"), 0);
  EXPECT_EQ(CurrentMode, ModeTap);
}

TEST_F(Sequences, LinkWatchdogResendsWhileCodesDiffer) {
  struct Case {
    const char* name;
    uint8_t mode;
    uint16_t a, b;
    int ticks;
    int expected_resends;
  };
  // Ticks stand for seconds. With codes 7 and 3 the re-sends fall on ticks 12, 22 and 32, so 12 +
  // 10 + 10 ticks give 3. With port B down, 60 ticks give a single one. Equal codes, or a mode
  // other than TAP, give none.
  const Case cases[] = {
      {"different speeds: every 12 s, then 10 s after a re-send", ModeTap, 7, 3, 12 + 10 + 10, 3},
      {"port B down: one re-send, then none", ModeTap, 7, LinkDown, 60, 1},
      {"both down: equal codes", ModeTap, LinkDown, LinkDown, 60, 0},
      {"not TAP", ModePg, 7, 3, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fakedevice::Reset();
    CurrentMode = c.mode;
    PortLinkCode[0] = c.a;
    PortLinkCode[1] = c.b;
    // A new watchdog for each row, so that ticks counted in one row do not bring the next row's
    // re-send forward.
    LinkWatchdog watchdog;
    for (int i = 0; i < c.ticks; ++i) watchdog.Tick(view);
    // One re-send sets the media type of both ports, which makes two device calls: 3 re-sends are
    // 6 calls.
    EXPECT_EQ(fakedevice::Calls().size(), static_cast<size_t>(2 * c.expected_resends));
    EXPECT_TRUE(view.timer_running);
  }
}

TEST_F(Sequences, PaddingButtonFollowsPgMode) {
  LinkWatchdog watchdog;
  CurrentMode = ModePg;
  // Ticks 1 and 3 look at the mode and tick 2 does not. The first tick sees PG and sets the
  // button, the second leaves it although the mode is now TAP, and the third clears it.
  watchdog.Tick(view);
  EXPECT_TRUE(view.padding);
  CurrentMode = ModeTap;
  watchdog.Tick(view);
  EXPECT_TRUE(view.padding);  // only every second tick looks
  watchdog.Tick(view);
  EXPECT_FALSE(view.padding);
}

// The shut-down runs once per process, so each mode gets a process of its own.
class ShutdownDeathless : public Sequences, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(ShutdownDeathless, StepsByMode) {
  const uint8_t mode = GetParam();
  // The body runs in a child process and reports through its exit status, 0 for success. The fake
  // device throws Terminated where the real call would end the process, which lets the child
  // inspect the recorded calls. The expected count is 12 steps, or 21 in PG, plus the terminate
  // call; progress positions start at 0, so the last one is steps - 1.
  EXPECT_EXIT(
      {
        CurrentMode = mode;
        fakedevice::Reset();
        try {
          RunShutdownSequence(view);
        } catch (const fakedevice::Terminated&) {
        }
        const Calls calls = fakedevice::Calls();
        const size_t steps = mode == ModePg ? 21 : 12;
        const bool ok = calls.size() == steps + 1 && calls.back() == "Ravik_SYS_TerminateProcess" &&
                        view.positions.back() == static_cast<int>(steps) - 1 &&
                        view.captions.back() == "Port B: Start RxCapture" &&
                        (mode == ModePg) == (std::count(calls.begin(), calls.end(),
                                                        "Ravik_SYS_ChangeToTAPMode") == 1);
        // A second close request finds the sequence done and does nothing.
        fakedevice::Reset();
        RunShutdownSequence(view);
        std::exit(ok && fakedevice::Calls().empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Modes, ShutdownDeathless,
                         ::testing::Values(ModeTap, ModePg, ModeNicA, ModeNicB));

// A tester that does not answer still gets every command; each caption says it did not answer.
TEST_F(Sequences, ShutdownAgainstASilentTesterSaysSoStepByStep) {
  EXPECT_EXIT(
      {
        CurrentMode = ModeTap;
        fakedevice::Reset();
        fakedevice::script().answered = 0;
        try {
          // The terminate call has no caption of its own, so 13 recorded calls go with 12
          // captions.
          RunShutdownSequence(view);
        } catch (const fakedevice::Terminated&) {
        }
        bool ok = fakedevice::Calls().size() == 13 && view.captions.size() == 12;
        for (const std::string& caption : view.captions)
          ok = ok && caption.ends_with(" - the tester does not answer");
        ok = ok && view.captions.back() == "Port B: Start RxCapture - the tester does not answer";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// Reads in binary mode so that the CR LF line ends reach the comparison unchanged. A file that
// can't be opened gives an empty string, which then fails the comparison.
std::string FileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// An untagged frame from station `from` to station `to` (the last MAC byte).
std::vector<uint8_t> StationFrame(uint8_t from, uint8_t to) {
  // Bytes 0 to 5 of an Ethernet frame are the destination and 6 to 11 the source, so from 0x11 to
  // 0x22 sets byte 11 to 0x11 and byte 5 to 0x22. The other address bytes stay 0.
  std::vector<uint8_t> frame(64, 0);
  frame[5] = to;
  frame[11] = from;
  frame[12] = 0x81;  // tagged: counted in MAC.txt only
  return frame;
}

// What is still in memory at a close request reaches the disk before the process ends: the
// running capture's partly filled chunk, and the tallies of every frame, also of those that
// came during the shut-down's steps.
TEST_F(Sequences, ShutdownWritesWhatIsInMemory) {
  // Runs in a child because the shut-down can happen only once in a process. The expected MAC.txt
  // adds up as follows: three frames from 11 to 22 and one from 33 to 22 give 11 = 3, 22 = 3 + 1 =
  // 4 and 33 = 1, since a frame counts for both its sender and its receiver.
  EXPECT_EXIT(
      {
        std::string folder =
            (std::filesystem::temp_directory_path() / "kvx-shutdown-XXXXXX").string();
        if (!mkdtemp(folder.data())) std::exit(2);
        const std::filesystem::path records = std::filesystem::path(folder) / "Record/Filter";
        std::filesystem::create_directories(records);
        WorkSpaceDir.set(folder);
        // Only a flush writes the tallies here.
        SetStationTallyWriteInterval(std::chrono::hours(1));
        CurrentMode = ModeNicA;
        PortSettings[0].RxCaptureGUI.FilePath = records.string();
        PortSettings[0].RxCaptureGUI.FilePrefix = "N";
        StartCapture(1, NicCaptureOn[0]);
        for (int i = 0; i < 3; ++i) {
          const std::vector<uint8_t> frame = StationFrame(0x11, 0x22);
          DeviceFrameCallback(frame.data(), static_cast<int32_t>(frame.size()), 1, i);
        }
        bool fed = false;
        platform::set_pump_hook([&] {
          // The hook may run at several waits, but the frame must arrive once. A second delivery
          // would make the tallies 5 and 2 instead of 4 and 1.
          if (fed) return;
          fed = true;
          const std::vector<uint8_t> frame = StationFrame(0x33, 0x22);
          // This frame comes in on port 2, while the capture was started on port 1.
          DeviceFrameCallback(frame.data(), static_cast<int32_t>(frame.size()), 2, 0);
        });
        fakedevice::Reset();
        try {
          RunShutdownSequence(view);
        } catch (const fakedevice::Terminated&) {
        }
        platform::set_pump_hook(nullptr);
        const std::string dts = FileText(records / "N_1.dts");
        const std::string mac = FileText(records / "MAC.txt");
        std::fprintf(stderr, "dts [%s]\nmac [%s]\n", dts.c_str(), mac.c_str());
        const bool ok = dts == "0\r\n1\r\n1\r\n" && std::filesystem::exists(records / "N_1.enc") &&
                        mac == "00 00 00 00 00 11 =3\r\n00 00 00 00 00 22 =4\r\n"
                               "00 00 00 00 00 33 =1\r\n";
        std::filesystem::remove_all(folder);
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The shut-down's device calls in a mode other than PG, and in PG, ending in the terminate call.
Calls ShutdownCalls(bool pg) {
  // Builds the expected list in step order: 2 media types, 9 more calls in PG to stop sending and
  // return to TAP, 6 stops, 2 capture configurations, 2 capture starts and the terminate call.
  // That makes 13 calls, or 22 in PG.
  Calls calls = kMediaTypes;
  if (pg)
    calls.insert(calls.end(),
                 {"Ravik_LC_StopTxPkt(1)", "Ravik_LC_StopTxPkt(2)", "Ravik_LC_SetRxBERT(1,0)",
                  "Ravik_LC_SetRxBERT(2,0)", "Ravik_LC_SetRxXTrailer(1,0)",
                  "Ravik_LC_SetRxXTrailer(2,0)", "Ravik_LC_SetTxXTrailer(1,0)",
                  "Ravik_LC_SetTxXTrailer(2,0)", "Ravik_SYS_ChangeToTAPMode"});
  // Each command goes to both ports before the next command begins, so the step is the outer loop
  // and the port the inner one.
  for (const char* step :
       {"Ravik_LC_StopRxCapture", "Ravik_LC_StopRxUDFCounter", "Ravik_LC_StopCounterStatistics"})
    for (int p = 1; p <= 2; ++p) calls.push_back(std::string(step) + "(" + std::to_string(p) + ")");
  for (int p = 1; p <= 2; ++p)
    calls.push_back("Ravik_LC_SetRxCaptureConfiguration(" + std::to_string(p) +
                    ",1518,64,0x00000400,0,0)");
  calls.insert(calls.end(), {"Ravik_LC_StartRxCapture(1)", "Ravik_LC_StartRxCapture(2)",
                             "Ravik_SYS_TerminateProcess"});
  return calls;
}

// Fixed delays return at once; the first one also brings a close request, as a click on the
// main window's close box inside the sequence's wait would.
class CloseInFirstDelay : public platform::Waiter {
 public:
  // Takes the place of the fixture's waiter as soon as it is built. It keeps only a reference to
  // the view, so the view must outlive it.
  explicit CloseInFirstDelay(SequenceView& view) : view_(view) { platform::set_waiter(this); }
  ~CloseInFirstDelay() override { platform::set_waiter(nullptr); }
  // Takes the event if it is already set and otherwise reports failure at once; the timeout is
  // ignored.
  bool wait_event(platform::AutoResetEvent& event, int) override { return event.try_take(); }
  void delay(int) override {
    if (closed_) return;
    // Set before the shut-down is requested, because that call may itself come to a delay. Set
    // afterwards, the nested delay would request the shut-down again.
    closed_ = true;
    RunShutdownSequence(view_);
  }

 private:
  SequenceView& view_;
  bool closed_ = false;
};

TEST_F(Sequences, CloseDuringASequenceWaitsForItsEnd) {
  const Calls pg_switch = [] {
    Calls calls = {"Ravik_SYS_ChangeToPGMode"};
    for (int p = 1; p <= 2; ++p) {
      const Calls reset = PortReset(p);
      calls.insert(calls.end(), reset.begin(), reset.begin() + 5);
    }
    calls.insert(calls.end(), kMediaTypes.begin(), kMediaTypes.end());
    return calls;
  }();
  const Calls tap_switch = Join({{"Ravik_LC_StopTxPkt(1)", "Ravik_LC_StopTxPkt(2)"},
                                 PortReset(1),
                                 PortReset(2),
                                 {"Ravik_SYS_ChangeToTAPMode"},
                                 kMediaTypes});
  struct Case {
    const char* name;
    uint8_t mode;  // at the close request
    std::function<void(RecordingView&)> sequence;
    Calls sequence_calls;
    // Selects the expected shut-down list by the mode after the sequence, not by the mode at the
    // close request. The PG switch starts in TAP and yet needs the longer list.
    bool pg_after;  // the mode the sequence leaves is PG
  };
  const Case cases[] = {
      // The switch has already put the tester into PG: the shut-down must take it back to TAP.
      {"TAP to PG switch", ModeTap, [](RecordingView& v) { SwitchToPgMode(v); }, pg_switch, true},
      {"watchdog re-send", ModeTap,
       [](RecordingView& v) {
         LinkWatchdog watchdog;
         // Link codes 7 and 3 differ, so the twelfth tick makes the first re-send, and the close
         // request arrives in the delay inside it.
         for (int i = 0; i < 12; ++i) watchdog.Tick(v);
       },
       kMediaTypes, false},
      // Before the start-up's first switch the tester's mode is not known yet.
      {"start-up before the first switch", ModeNotSet,
       [](RecordingView& v) {
         // This request comes while the mode is still ModeNotSet. The expected calls begin with
         // the TAP switch, so the request may send nothing itself and takes effect only when the
         // switch has finished.
         RunShutdownSequence(v);
         SwitchToTapMode(v);
       },
       tap_switch, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          CurrentMode = c.mode;
          PortLinkCode[0] = 7;
          PortLinkCode[1] = 3;
          fakedevice::Reset();
          CloseInFirstDelay closing(view);
          try {
            // Terminated unwinds out of the sequence once the postponed shut-down has run. If it
            // never ran, the call list would lack the shut-down part and the child would exit with
            // 1.
            c.sequence(view);
          } catch (const fakedevice::Terminated&) {
          }
          const Calls expected = Join({c.sequence_calls, ShutdownCalls(c.pg_after)});
          const Calls calls = fakedevice::Calls();
          if (calls != expected)
            for (const std::string& call : calls) std::fprintf(stderr, "%s\n", call.c_str());
          std::exit(calls == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}
