// The packet editor control's byte operations headless: the fill guard per layout and tags, the
// fill patterns, the frame length with its prompt and messages, the frame as text, the S-record
// files byte for byte, and the header-record loader's stores per slot.
#include "controls/hex_pattern.h"
#include "pkteditor/custom_editor_memory.h"
#include "pkteditor/srecord.h"
#include "tests/pkteditor/byte_paths.h"
#include "tests/pkteditor/frame_checksums.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pkteditor;
using Bytes = std::vector<uint8_t>;

Bytes Hex(const std::string& text) {
  Bytes out;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) out.push_back(static_cast<uint8_t>(std::stoi(pair, nullptr, 16)));
  return out;
}

Bytes Cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

Text FrameText(const Bytes& bytes) {
  return controls::PatternToHexText(bytes.data(), bytes.size());
}

// An Ethernet II frame: MAC addresses, optional 802.1Q tag, EtherType, then the rest.
Bytes EthernetFrame(const std::string& macs, bool tag, const std::string& type, const Bytes& rest) {
  return Cat({Hex(macs), tag ? Hex("81 00 20 05") : Bytes(), Hex(type), rest});
}

// An IPv4 header with the given protocol (checksum left as given).
Bytes Ipv4Header(uint8_t protocol, const std::string& addresses = "0A 00 00 01 0A 00 00 02") {
  return Cat({Hex("45 00 00 2E 12 34 40 00 40"), Bytes{protocol}, Hex("7A C0"), Hex(addresses)});
}

const std::string kMacs = "00 80 0C 01 02 03 FF FF FF FF FF FF";
const std::string kOtherMacs = "02 00 00 00 00 0B 02 00 00 00 00 0C";

class ControlOpsTest : public ::testing::Test {
 protected:
  ControlOpsTest() {
    folder_ = fs::temp_directory_path() /
              ("ctl_ops_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    c().ChooseSrecordFile =
        [this](controls::FileDialogRequest::Mode mode) -> std::optional<fs::path> {
      dialogs.push_back(mode);
      if (chosen.empty()) return std::nullopt;
      return chosen;
    };
    // The host's order: start-up, every layout once, Custom last.
    c().FormCreate();
    for (int32_t slot : {SlotArp, SlotTcp, SlotUdp, SlotIpx, SlotIcmp, SlotIgmp, SlotIpv4})
      c().Default(slot);
    c().CustomClick();
  }
  ~ControlOpsTest() override { fs::remove_all(folder_); }

  CustomEditorCore& c() { return h.control; }
  EditorModel& m() { return *h.editor.model; }
  controls::HexMemoModel& hex() { return h.editor.hex; }
  Bytes Shown() const { return bytepaths::ShownBytes(h.editor.hex); }
  Bytes Slot(int32_t slot, std::size_t from, std::size_t to) const {
    const auto& bytes = h.editor.model->SlotBytes[static_cast<std::size_t>(slot)];
    return Bytes(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
  }
  void Select(int32_t start, int32_t end) {
    hex().SetSelStart(start);
    hex().SetSelEnd(end);
  }
  // A layout with its tags: `labels` MPLS labels (0: none) at the given frame length.
  void Layout(int32_t slot, bool vlan, int labels, int length) {
    c().SetLength2(length);
    c().Default(slot);
    if (vlan) c().VLANClick();
    if (labels > 0) {
      c().MPLSClick();
      for (int k = 1; k < labels; ++k) h.editor.core.btnAddMClick();
    }
    boxes.clear();
  }
  std::string ReadFile(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path Path(const std::string& name) const { return folder_ / name; }
  void WriteFrameFile(const fs::path& file, const Bytes& frame) {
    ASSERT_TRUE(SaveSrecordFile(file, frame, frame.size()));
  }

  testsupport::ScriptedBoxes boxes;
  testsupport::ScriptedInputs inputs;
  HeadlessCustomEditor h;
  fs::path chosen;
  std::vector<controls::FileDialogRequest::Mode> dialogs;

 private:
  fs::path folder_;
};

// ---- The fill guard ----

struct GuardCase {
  const char* name;
  int32_t slot;
  bool vlan;
  int labels;
  int32_t first_allowed;  // -1: every start refused
};

class FillGuard : public ControlOpsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(FillGuard, OnlyTheStartIsTestedAgainstTheHeader) {
  const GuardCase& g = GetParam();
  Layout(g.slot, g.vlan, g.labels, 120);
  const Bytes before = Shown();
  const int32_t refused = g.first_allowed < 0 ? 0 : g.first_allowed - 1;
  Select(refused, refused);
  c().N55Click();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Can't set pattern on the Protocol header!!");
  EXPECT_EQ(boxes.shown()[0].title, "Warning");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(Shown(), before);
  if (g.first_allowed < 0) {
    Select(100, 100);
    c().N55Click();
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(Shown(), before);
    return;
  }
  boxes.clear();
  Select(g.first_allowed, g.first_allowed);
  c().N55Click();
  EXPECT_TRUE(boxes.shown().empty());
  const Bytes after = Shown();
  ASSERT_EQ(after.size(), 120u);
  // The header stays but for its checksums, which now cover the filled bytes.
  const auto header = [&](const Bytes& frame) {
    return checksumtest::WithoutChecksums(Bytes(frame.begin(), frame.begin() + g.first_allowed),
                                          g.slot, g.vlan ? 4 : 0, 4 * g.labels);
  };
  EXPECT_EQ(header(after), header(before));
  EXPECT_EQ(Bytes(after.begin() + g.first_allowed, after.end()),
            Bytes(120 - static_cast<std::size_t>(g.first_allowed), 0x55));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FillGuard,
                         ::testing::Values(GuardCase{"TcpPlain", SlotTcp, false, 0, 54},
                                           GuardCase{"TcpTag", SlotTcp, true, 0, 58},
                                           GuardCase{"TcpTagThreeLabels", SlotTcp, true, 3, 70},
                                           GuardCase{"TcpOneLabel", SlotTcp, false, 1, 58},
                                           GuardCase{"IcmpPlain", SlotIcmp, false, 0, 42},
                                           GuardCase{"IgmpTag", SlotIgmp, true, 0, 46},
                                           GuardCase{"UdpTwoLabels", SlotUdp, false, 2, 50},
                                           GuardCase{"Ipv4OneLabel", SlotIpv4, false, 1, 38},
                                           GuardCase{"Ipv4TagTwoLabels", SlotIpv4, true, 2, 46},
                                           GuardCase{"ArpPlain", SlotArp, false, 0, 42},
                                           GuardCase{"ArpTag", SlotArp, true, 0, 46},
                                           GuardCase{"IpxPlain", SlotIpx, false, 0, 44},
                                           GuardCase{"IpxTag", SlotIpx, true, 0, 48},
                                           GuardCase{"RipPlain", SlotRip, false, 0, -1},
                                           GuardCase{"RipTagLabels", SlotRip, true, 2, -1}),
                         [](const ::testing::TestParamInfo<GuardCase>& p) {
                           return std::string(p.param.name);
                         });

TEST_F(ControlOpsTest, AFillOfAnIpLayoutTakesItsLabelsOnlyWithTheLabelFlag) {
  Layout(SlotTcp, false, 3, 120);
  c().MPLSClick();  // labels off: the three stay counted but are not in the frame
  boxes.clear();
  Select(54, 54);
  c().N00Click();
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ControlOpsTest, CustomFrameIsFilledFromItsFirstByte) {
  Select(0, 0);
  c().N55AAClick();
  EXPECT_TRUE(boxes.shown().empty());
  Bytes want;
  for (int k = 0; k < 30; ++k) want.insert(want.end(), {0x55, 0xAA});
  EXPECT_EQ(Shown(), want);
}

// ---- The fill patterns ----

struct PatternCase {
  const char* name;
  void (CustomEditorCore::*fill)();
  int32_t start;
  int32_t end;                               // == start: to the end of the frame
  std::function<uint8_t(std::size_t)> byte;  // frame byte start + k
};

class FillPattern : public ControlOpsTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(FillPattern, RegionGetsThePatternFromItsStart) {
  const PatternCase& p = GetParam();
  c().SyncData(FrameText(Bytes(400, 0x11)));  // unrecognised: the Custom layout, 400 bytes
  ASSERT_EQ(m().Slot, SlotCustom);
  Select(p.start, p.end);
  (c().*p.fill)();
  const int32_t end = p.end == p.start ? 400 : p.end;
  Bytes want(400, 0x11);
  for (int32_t at = p.start; at < end; ++at)
    want[static_cast<std::size_t>(at)] = p.byte(static_cast<std::size_t>(at - p.start));
  EXPECT_EQ(Shown(), want);
  EXPECT_TRUE(boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Types, FillPattern,
    ::testing::Values(PatternCase{"Zeros", &CustomEditorCore::N00Click, 5, 9,
                                  [](std::size_t) -> uint8_t { return 0x00; }},
                      PatternCase{"Fives", &CustomEditorCore::N55Click, 100, 100,
                                  [](std::size_t) -> uint8_t { return 0x55; }},
                      PatternCase{"Tens", &CustomEditorCore::AAClick, 0, 1,
                                  [](std::size_t) -> uint8_t { return 0xAA; }},
                      PatternCase{"FiveTen", &CustomEditorCore::N55AAClick, 61, 71,
                                  [](std::size_t k) -> uint8_t { return k % 2 ? 0xAA : 0x55; }},
                      PatternCase{"FiveATwice", &CustomEditorCore::N5A5AClick, 3, 3,
                                  [](std::size_t) -> uint8_t { return 0x5A; }},
                      PatternCase{
                          "Increase", &CustomEditorCore::IncClick, 10, 10,
                          [](std::size_t k) -> uint8_t { return static_cast<uint8_t>(k % 256); }},
                      PatternCase{"Decrease300From60", &CustomEditorCore::DecClick, 60, 360,
                                  [](std::size_t k) -> uint8_t {
                                    return static_cast<uint8_t>(k < 256 ? 0xFF - k
                                                                        : 0xFF - (k - 256));
                                  }}),
    [](const ::testing::TestParamInfo<PatternCase>& p) { return std::string(p.param.name); });

TEST_F(ControlOpsTest, DecreaseOver300BytesFrom60WrapsAtByte316) {
  c().SyncData(FrameText(Zeros(400)));
  Select(60, 360);
  c().DecClick();
  const Bytes shown = Shown();
  EXPECT_EQ(shown[59], 0x00);
  EXPECT_EQ(shown[60], 0xFF);
  EXPECT_EQ(shown[61], 0xFE);
  EXPECT_EQ(shown[315], 0x00);
  EXPECT_EQ(shown[316], 0xFF);
  EXPECT_EQ(shown[359], 0xD4);
  EXPECT_EQ(shown[360], 0x00);
}

TEST_F(ControlOpsTest, SeededFillsRepeatAndRandomFillsDiffer) {
  c().SyncData(FrameText(Zeros(400)));
  auto fill = [this](const std::function<void()>& how) {
    Select(0, 0);
    how();
    return Shown();
  };
  const Bytes seeded = fill([this] { c().RandomSeedClick(7); });
  const Bytes first_random = fill([this] { c().RandomClick(); });
  const Bytes second_random = fill([this] { c().RandomClick(); });
  EXPECT_EQ(fill([this] { c().RandomSeedClick(0); }), seeded);
  EXPECT_EQ(fill([this] { c().RandomSeedClick(0); }), seeded);
  EXPECT_NE(first_random, second_random);
  EXPECT_NE(first_random, seeded);
  EXPECT_NE(seeded, Zeros(400));
  // Another editor's seeded fill gives the same bytes: the seed is the control's RandomSeed.
  HeadlessCustomEditor other;
  other.control.SyncData(FrameText(Zeros(400)));
  other.control.RandomSeedClick(0);
  EXPECT_EQ(Bytes(other.editor.hex.Data(), other.editor.hex.Data() + 400), seeded);
}

TEST_F(ControlOpsTest, FillTypeAboveEightChangesNothing) {
  c().SyncData(FrameText(Zeros(100)));
  Select(0, 0);
  c().SetPadding("55", 9);
  EXPECT_EQ(Shown(), Zeros(100));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ControlOpsTest, PatternThatIsNoHexNumberIsReportedAndChangesNothing) {
  c().SyncData(FrameText(Zeros(100)));
  Select(0, 0);
  c().SetPadding("5", 3);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].title, "Error");
  EXPECT_EQ(Shown(), Zeros(100));
}

TEST_F(ControlOpsTest, FillIsDecodedIntoTheSlot) {
  Layout(SlotUdp, false, 0, 100);
  Select(42, 42);
  c().AAClick();
  EXPECT_EQ(Slot(SlotUdp, 42, 100), Bytes(58, 0xAA));
}

// ---- The frame length ----

struct LengthCase {
  const char* name;
  int32_t slot;
  bool vlan;
  int labels;
  int length;  // the frame before
  bool ok;     // OK or Cancel
  const char* typed;
  const char* prompt;
  const char* message;  // "" none
  int after;            // bytes shown afterwards
};

class SetLengthCases : public ControlOpsTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SetLengthCases, PromptMessagesAndFrame) {
  const LengthCase& l = GetParam();
  Layout(l.slot, l.vlan, l.labels, l.length);
  Select(l.length - 10, l.length);
  c().N55Click();  // marks the frame's last ten bytes
  boxes.clear();
  const Bytes before = Shown();
  ASSERT_EQ(before.size(), static_cast<std::size_t>(l.length));
  const int grid_writes = h.editor.grid.writes;
  inputs.answer(l.ok, l.typed);
  const int result = c().SetLength();
  ASSERT_EQ(inputs.shown().size(), 1u);
  EXPECT_EQ(inputs.shown()[0].title, "Input Box");
  EXPECT_EQ(inputs.shown()[0].prompt, l.prompt);
  EXPECT_EQ(inputs.shown()[0].text, std::to_string(l.length));
  if (*l.message) {
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, l.message);
    EXPECT_EQ(boxes.shown()[0].title, "message");
    EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::Ok);
  } else {
    EXPECT_TRUE(boxes.shown().empty());
  }
  Bytes want = before;
  want.resize(static_cast<std::size_t>(l.after), 0x00);
  // Cut or zero-filled; the checksums then cover the new length, in the view and the slot.
  const int labels = 4 * l.labels;
  EXPECT_EQ(checksumtest::WithoutChecksums(Shown(), l.slot, l.vlan ? 4 : 0, labels),
            checksumtest::WithoutChecksums(want, l.slot, l.vlan ? 4 : 0, labels));
  EXPECT_EQ(result, l.ok ? l.after : l.length);
  EXPECT_EQ(m().SlotLength[l.slot], l.ok ? l.after : l.length);
  if (l.ok) {
    EXPECT_EQ(Slot(l.slot, 0, want.size()), Shown());
    // Past the frame the buffer is cleared, but for a header that runs past a short frame.
    const std::size_t past = std::max<std::size_t>(want.size(), 80);
    EXPECT_EQ(Slot(l.slot, past, kEditorFrameBytes), Zeros(kEditorFrameBytes - past));
  } else {
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(h.editor.grid.writes, grid_writes);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SetLengthCases,
    ::testing::Values(LengthCase{"TcpTagTwoLabelsBelowMinimum", SlotTcp, true, 2, 60, true, "64",
                                 "Please input length (66-2000)", "The min Length is 66 !", 60},
                      LengthCase{"TcpPlainAtMinimum", SlotTcp, false, 0, 60, true, "54",
                                 "Please input length (54-2000)", "", 54},
                      LengthCase{"ArpTag", SlotArp, true, 0, 60, true, "48",
                                 "Please input length (48-2000)", "", 48},
                      LengthCase{"UdpLabelsBelow48", SlotUdp, true, 3, 60, true, "47",
                                 "Please input length (48-2000)", "The min Length is 48 !", 60},
                      LengthCase{"Above2000", SlotIpv4, false, 0, 60, true, "2001",
                                 "Please input length (48-2000)", "The Max Length is 2000 !", 2000},
                      LengthCase{"FiveDigits", SlotIpv4, false, 0, 60, true, "12345",
                                 "Please input length (48-2000)", "The Max Length is 2000 !", 2000},
                      LengthCase{"FiveCharactersWithLeadingZeros", SlotIcmp, false, 0, 60, true,
                                 "00100", "Please input length (48-2000)",
                                 "The Max Length is 2000 !", 2000},
                      LengthCase{"Shorten100To60", SlotIgmp, false, 0, 100, true, "60",
                                 "Please input length (48-2000)", "", 60},
                      LengthCase{"Lengthen100To120", SlotIpx, false, 0, 100, true, "120",
                                 "Please input length (48-2000)", "", 120},
                      LengthCase{"CancelKeepsEverything", SlotTcp, false, 0, 100, false, "100",
                                 "Please input length (54-2000)", "", 100}),
    [](const ::testing::TestParamInfo<LengthCase>& p) { return std::string(p.param.name); });

TEST_F(ControlOpsTest, CancelKeepsAFrameOver2000BytesAndItsStoredLength) {
  c().SetLength2(60);
  c().SyncData(
      FrameText(Cat({EthernetFrame(kMacs, false, "08 00", Ipv4Header(6)), Zeros(2032 - 34)})));
  ASSERT_EQ(m().Slot, SlotTcp);
  ASSERT_EQ(Shown().size(), 2032u);
  const Bytes before = Shown();
  const Bytes buffer = Slot(SlotTcp, 0, kEditorFrameBytes);
  inputs.answer(false, "2032");  // what the box held when it was cancelled
  EXPECT_EQ(c().SetLength(), 60);
  EXPECT_EQ(inputs.shown().at(0).text, "2032");
  EXPECT_TRUE(boxes.shown().empty());
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(m().SlotLength[SlotTcp], 60);
  EXPECT_EQ(Slot(SlotTcp, 0, kEditorFrameBytes), buffer);
}

TEST_F(ControlOpsTest, LengthThatIsNoNumberIsReportedAndChangesNothing) {
  for (const char* typed : {"", "abc", "1 2"}) {
    boxes.clear();
    const Bytes before = Shown();
    inputs.answer(true, typed);
    EXPECT_EQ(c().SetLength(), 60) << typed;
    ASSERT_EQ(boxes.shown().size(), 1u) << typed;
    EXPECT_EQ(boxes.shown()[0].text, "'" + std::string(typed) + "' is not a valid integer value");
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_EQ(Shown(), before);
  }
}

TEST_F(ControlOpsTest, CustomLengthIsTheBytesShown) {
  inputs.answer(true, "80");
  EXPECT_EQ(c().SetLength(), 80);
  EXPECT_EQ(Shown(), Zeros(80));
  EXPECT_EQ(m().SlotBuffer[SlotCustom], m().SlotBytes[SlotCustom].data());
}

// ---- The frame as text ----

TEST_F(ControlOpsTest, HexDataIsThreeCharactersAByte) {
  c().SyncData("01 0a FF ");
  EXPECT_EQ(c().GetHexData(), "01 0A FF ");
  c().SyncData("");
  EXPECT_EQ(c().GetHexData(), "");
}

// ---- S-record files ----

struct FileCase {
  const char* name;
  std::size_t length;
  std::vector<std::string> lines;  // the lines checked: index, text
  std::vector<std::size_t> at;
  std::size_t line_count;
};

class SrecordFiles : public ControlOpsTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(SrecordFiles, SaveAsWritesTheFrameByteForByte) {
  const FileCase& f = GetParam();
  c().SyncData(FrameText(Zeros(f.length)));  // Custom: the length is what the view shows
  chosen = Path("zeros");
  c().SaveAsClick();
  const std::string text = ReadFile(Path("zeros.s"));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_EQ(lines.size(), f.line_count);
  EXPECT_EQ(lines.front(), "S00500000000FA");
  EXPECT_EQ(lines.back(), "S70500000000FA");
  for (std::size_t i = 0; i < f.at.size(); ++i)
    EXPECT_EQ(lines.at(f.at[i]), f.lines[i]) << "line " << f.at[i];
  EXPECT_EQ(m().SRecordFileName(), Path("zeros.s").string());
}

const std::string kZeros64(64, '0');

INSTANTIATE_TEST_SUITE_P(
    Lengths, SrecordFiles,
    ::testing::Values(
        FileCase{"Bytes32", 32, {"S32500000000" + kZeros64 + "DA", "S30500000020DA"}, {1, 2}, 4},
        FileCase{"Bytes60",
                 60,
                 {"S32500000000" + kZeros64 + "DA", "S32100000020" + std::string(56, '0') + "BE"},
                 {1, 2},
                 4},
        FileCase{"Bytes300",
                 300,
                 {"S32500000100" + kZeros64 + "D9", "S31100000120" + std::string(24, '0') + "CD"},
                 {9, 10},
                 12},
        FileCase{"Bytes2000",
                 2000,
                 {"S325000007A0" + kZeros64 + "33", "S315000007C0" + std::string(32, '0') + "23"},
                 {62, 63},
                 65}),
    [](const ::testing::TestParamInfo<FileCase>& p) { return std::string(p.param.name); });

TEST_F(ControlOpsTest, SavedLengthIsTheStoredOneAfterALongerOrShorterFrameIsOpened) {
  const Bytes tcp = EthernetFrame(kMacs, false, "08 00", Cat({Ipv4Header(6), Hex("04 00 00 50")}));
  for (const std::size_t opened : {100u, 40u}) {
    Bytes frame = tcp;
    frame.resize(opened, 0x33);
    WriteFrameFile(Path("in.s"), frame);
    chosen = Path("in.s");
    ASSERT_EQ(c().OpenClick(), SlotTcp);
    ASSERT_EQ(m().SlotLength[SlotTcp], 60);
    const Bytes shown = Shown();
    chosen = Path("out");
    boxes.answer(platform::Answer::Yes);  // the second round replaces the first file
    c().SaveAsClick();
    const std::optional<SrecordData> saved = LoadSrecordFile(Path("out.s"));
    ASSERT_TRUE(saved);
    Bytes want(shown.begin(), shown.begin() + static_cast<long>(std::min<std::size_t>(60, opened)));
    want.resize(60, 0xFF);  // positions the view does not hold
    EXPECT_EQ(saved->bytes, want) << opened;
  }
}

TEST_F(ControlOpsTest, EveryChosenNameGetsDotSAppended) {
  c().SyncData(FrameText(Zeros(32)));
  for (const char* name : {"frame.s", "frame"}) {
    chosen = Path(name);
    c().SaveAsClick();
    EXPECT_EQ(m().SRecordFileName(), Path(name).string() + ".s");
    EXPECT_TRUE(fs::is_regular_file(Path(name).string() + ".s")) << name;
  }
  EXPECT_FALSE(fs::exists(Path("frame.s.s.s")));
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ControlOpsTest, ReplaceQuestionNamesTheFileWritten) {
  c().SyncData(FrameText(Zeros(32)));
  std::ofstream(Path("frame.s.s")) << "keep";
  chosen = Path("frame.s");
  boxes.answer(platform::Answer::No);
  c().SaveAsClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            Path("frame.s.s").string() + " already exists.\nDo you want to replace it?");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(ReadFile(Path("frame.s.s")), "keep");
  EXPECT_TRUE(m().SRecordFileName().empty());
  boxes.answer(platform::Answer::Yes);
  c().SaveAsClick();
  EXPECT_EQ(ReadFile(Path("frame.s.s")), SrecordText(Zeros(32), 32));
}

TEST_F(ControlOpsTest, ALinkInThePlaceOfTheFileIsRefusedAndSaid) {
  std::ofstream(Path("target")) << "target";
  fs::create_symlink(Path("target"), Path("linked.s"));
  chosen = Path("linked");
  boxes.answer(platform::Answer::Yes);
  c().SaveAsClick();
  EXPECT_EQ(ReadFile(Path("target")), "target");
  EXPECT_TRUE(fs::is_symlink(Path("linked.s")));
  ASSERT_EQ(boxes.shown().size(), 2u);  // the replace question, then the failure
  EXPECT_EQ(boxes.shown()[1].text, "Cannot create file " + Path("linked.s").string() + ".");
  EXPECT_EQ(boxes.shown()[1].title, "Error");
}

TEST_F(ControlOpsTest, SaveAsksForANameOnlyWhileNoneIsKnown) {
  c().SaveClick();  // cancelled
  c().SaveClick();
  EXPECT_EQ(dialogs.size(), 2u);
  EXPECT_TRUE(m().SRecordFileName().empty());
  chosen = Path("known");
  c().SaveClick();
  EXPECT_EQ(m().SRecordFileName(), Path("known.s").string());
  chosen.clear();
  c().SyncData(FrameText(Hex("01 02 03")));
  c().SaveClick();  // written without asking
  EXPECT_EQ(dialogs.size(), 3u);
  EXPECT_EQ(ReadFile(Path("known.s")), SrecordText(Hex("01 02 03"), 3));
}

TEST_F(ControlOpsTest, FileThatCannotBeWrittenIsReportedAndNothingChanges) {
  chosen = Path("missing") / "frame";
  const Bytes before = Shown();
  c().SaveAsClick();
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "Cannot create file " + (Path("missing") / "frame.s").string() + ".");
  EXPECT_FALSE(fs::exists(Path("missing")));
  EXPECT_EQ(Shown(), before);
}

TEST_F(ControlOpsTest, OpenGivesTheLayoutCodeOr255) {
  EXPECT_EQ(c().OpenClick(), 255);  // cancelled
  chosen = Path("absent.s");
  const Bytes before = Shown();
  EXPECT_EQ(c().OpenClick(), 255);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "Cannot open file " + Path("absent.s").string() + ".");
  EXPECT_EQ(m().Slot, SlotCustom);
  EXPECT_EQ(Shown(), before);
  const struct {
    Bytes frame;
    int code;
  } cases[] = {
      {EthernetFrame(kMacs, false, "08 00", Cat({Ipv4Header(17), Hex("04 00 00 35 00 1A 00 00")})),
       SlotUdp},
      {EthernetFrame(kMacs, true, "08 00", Cat({Ipv4Header(17), Hex("02 08 02 08 00 1A 00 00")})),
       7},
      {EthernetFrame(kMacs, false, "08 06", Zeros(28)), SlotArp},
      {Zeros(60), SlotCustom},
  };
  for (const auto& k : cases) {
    WriteFrameFile(Path("in.s"), k.frame);
    chosen = Path("in.s");
    EXPECT_EQ(c().OpenClick(), k.code);
  }
}

// A file that is no frame of ours: its message names the file and the first bad line, and
// the frame in the editor, its slot and its layout stay as they were.
TEST_F(ControlOpsTest, ForeignFilesAreReportedAndKeepTheFrame) {
  const std::string good = SrecordText(Hex("01 02 03"), 3);
  const std::string s3 =
      good.substr(good.find("S3"), good.find("\r\n", good.find("S3")) - good.find("S3"));
  const struct {
    const char* name;
    std::string text;
    std::string first_line;
    int line;  // 0: no line named
  } cases[] = {
      {"only S1", "S1050000ABCD82\r\nS9030000FC\r\n", "The file holds no S3 data record.", 0},
      {"only S2", "S20500000011E9\r\n", "The file holds no S3 data record.", 0},
      {"empty", "", "The file holds no S3 data record.", 0},
      {"binary",
       std::string("\x7F"
                   "ELF\x02\x01\x00\xFF\n",
                   9),
       "The line is no S-record.", 1},
      {"plain text", "just some notes\n", "The line is no S-record.", 1},
      {"bad checksum", "S00500000000FA\r\n" + s3.substr(0, s3.size() - 2) + "00\r\n",
       "The record fails its checksum.", 2},
      {"odd digits", s3 + "0\r\n",
       "The record holds a character that is no hex digit, or an odd number of digits.", 1},
      {"count", "S309" + s3.substr(4) + "\r\n", "The record's count does not match its length.", 1},
      {"not hex", "S3080000000001G20399\r\n",
       "The record holds a character that is no hex digit, or an odd number of digits.", 1},
      {"address order", "S30500000005F5\r\n" + s3 + "\r\n",
       "The record's address is not where the data before it ends.", 1},
  };
  Layout(SlotTcp, true, 2, 80);
  const Bytes before = Shown();
  const Bytes slot_before = Slot(SlotTcp, 0, 80);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    boxes.clear();
    const fs::path file = Path("foreign.s");
    std::ofstream(file, std::ios::binary) << k.text;
    chosen = file;
    EXPECT_EQ(c().OpenClick(), 255);
    ASSERT_EQ(boxes.shown().size(), 1u);
    const std::string& text = boxes.shown()[0].text;
    EXPECT_EQ(text.substr(0, text.find('\n')), k.first_line);
    EXPECT_NE(text.find("File: " + file.string()), std::string::npos) << text;
    if (k.line) {
      EXPECT_NE(text.find("Place: line " + std::to_string(k.line)), std::string::npos) << text;
    }
    EXPECT_NE(text.find("Nothing was loaded; the frame in the editor was kept."), std::string::npos)
        << text;
    EXPECT_EQ(boxes.shown()[0].title, "Error");
    EXPECT_EQ(m().Slot, SlotTcp);
    EXPECT_EQ(m().VlanFlag, 1);
    EXPECT_EQ(m().MplsLabelCount, 2);
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Slot(SlotTcp, 0, 80), slot_before);
  }
  // What the editor writes reads back byte for byte.
  const Bytes frame = Cat({EthernetFrame(kMacs, false, "08 00",
                                         Cat({Ipv4Header(17), Hex("04 00 00 35 00 1A 00 00")}))});
  WriteFrameFile(Path("own.s"), frame);
  chosen = Path("own.s");
  boxes.clear();
  EXPECT_EQ(c().OpenClick(), SlotUdp);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(ControlOpsTest, OpenCutsAFileWithMoreThanTheEditorHolds) {
  Bytes big(2100);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  big[12] = 0x00;  // EtherType 0000: Custom
  big[13] = 0x00;
  WriteFrameFile(Path("big.s"), big);
  chosen = Path("big.s");
  EXPECT_EQ(c().OpenClick(), SlotCustom);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "The file holds more than 2032 bytes; only the first 2032 were loaded.");
  EXPECT_EQ(Shown(), Bytes(big.begin(), big.begin() + kEditorFrameBytes));
}

// ---- The header-record loader ----

TEST(RecordTexts, MacPairAndIpHeader) {
  Text dest, src;
  const Bytes macs = Hex("00 80 0C 01 02 03 FF FF FF FF FF FF");
  MACPairToText(dest, src, macs.data());
  EXPECT_EQ(dest, "00800C010203");
  EXPECT_EQ(src, "FFFFFFFFFFFF");
  const Bytes ip = Hex("45 00 00 2E 12 34 40 00 40 11 7A C0 0A 00 00 01 0A 00 00 02");
  EXPECT_EQ(IPHeaderToText(ip.data()),
            (std::array<Text, 11>{"4", "5", "0", "46", "4660", "16384", "64", "17", "7AC0",
                                  "10.0.0.1", "10.0.0.2"}));
}

class RecordLoader : public ControlOpsTest {
 protected:
  std::array<Text, 11> IpTexts(int entry) const {
    std::array<Text, 11> texts;
    for (std::size_t f = 0; f < texts.size(); ++f)
      texts[f] = h.editor.model->IpFieldText[f][static_cast<std::size_t>(entry)];
    return texts;
  }
};

const Bytes kIcmpLoaded = EthernetFrame(
    kMacs, false, "08 00", Cat({Ipv4Header(1), Hex("08 00 F7 FF 00 01 00 02"), Zeros(18)}));
const Bytes kIcmpRecord = EthernetFrame(
    kOtherMacs, false, "08 00",
    Cat({Ipv4Header(1, "C0 A8 00 01 C0 A8 00 02"), Hex("00 00 12 34 00 07 00 09"), Zeros(18)}));

TEST_F(RecordLoader, LoadedFrameIsShownWhileTheRecordFrameIsStored) {
  T_ProtocolHeader record;
  record.ICMPFrameText = FrameText(kIcmpRecord);
  const std::array<RowColour, 64> colours = h.face.colours;
  EXPECT_TRUE(c().SyncHexEditorData(FrameText(kIcmpLoaded), record));
  EXPECT_EQ(m().Slot, SlotIcmp);
  EXPECT_EQ(Shown(), kIcmpLoaded);
  EXPECT_EQ(h.editor.grid.RowCount(), 20);
  EXPECT_EQ(h.editor.grid.Cell(0, 0), "ICMP");
  EXPECT_EQ(h.editor.grid.Cell(1, 1), "00800C010203");
  EXPECT_EQ(h.editor.grid.Cell(1, 15), "8");  // the loaded frame's ICMP type
  EXPECT_EQ(h.face.column_width[1], 110);
  EXPECT_EQ(h.face.colours, colours);
  EXPECT_TRUE(h.face.grid_visible);
  // Slot 1 holds the record's frame, no change event took the shown one into it.
  EXPECT_EQ(Slot(SlotIcmp, 0, kIcmpRecord.size()), kIcmpRecord);
  EXPECT_EQ(Bytes(m().IcmpHeaderBytes.begin(), m().IcmpHeaderBytes.end()),
            Hex("00 00 12 34 00 07 00 09"));
  EXPECT_EQ(std::vector<Text>(m().IcmpFieldText().begin(), m().IcmpFieldText().end()),
            (std::vector<Text>{"0", "0", "1234", "7", "9"}));
  EXPECT_EQ(m().MacDestText()[SlotIcmp], "02000000000B");
  EXPECT_EQ(Bytes(m().MacSrcBytes[SlotIcmp].begin(), m().MacSrcBytes[SlotIcmp].end()),
            Hex("02 00 00 00 00 0C"));
  EXPECT_EQ(m().EtherTypeText()[SlotIcmp], "0800");
  EXPECT_EQ(IpTexts(SlotIcmp)[IpSource], "192.168.0.1");
  EXPECT_EQ(Bytes(m().IpHeaderBytes[SlotIcmp].begin(), m().IpHeaderBytes[SlotIcmp].end()),
            Ipv4Header(1, "C0 A8 00 01 C0 A8 00 02"));
}

TEST_F(RecordLoader, UnrecognisedFrameHidesTheGridAndTheRecordIsStoredAllTheSame) {
  T_ProtocolHeader record;
  record.ICMPFrameText = FrameText(kIcmpRecord);
  record.ARPFrameText =
      FrameText(EthernetFrame(kOtherMacs, false, "08 06", Hex("00 01 08 00 06 04 00 02")));
  c().Default(SlotTcp);
  const std::array<Text, 11> tcp_ip = IpTexts(SlotTcp);
  const Text tcp_mac = m().MacDestText()[SlotTcp];
  EXPECT_TRUE(c().SyncHexEditorData(FrameText(Zeros(60)), record));
  EXPECT_EQ(m().Slot, SlotCustom);
  EXPECT_FALSE(h.face.grid_visible);
  EXPECT_EQ(h.face.hex_left, 0);
  EXPECT_EQ(Slot(SlotIcmp, 0, kIcmpRecord.size()), kIcmpRecord);
  EXPECT_EQ(Bytes(m().ArpFields().begin(), m().ArpFields().begin() + 8),
            Hex("00 01 08 00 06 04 00 02"));
  EXPECT_EQ(m().ArpFieldText[4], "2");
  // Nothing holds a TCP frame: the TCP slot keeps what it had.
  EXPECT_EQ(IpTexts(SlotTcp), tcp_ip);
  EXPECT_EQ(m().MacDestText()[SlotTcp], tcp_mac);
}

TEST_F(RecordLoader, NonTcpFrameLeavesTheTcpSlot) {
  c().Default(SlotTcp);
  const Bytes buffer = Slot(SlotTcp, 0, kEditorFrameBytes);
  const auto links = m().LinkFieldText;
  const std::array<Text, 11> ip = IpTexts(SlotTcp);
  const auto upper = m().UpperFieldText;
  c().SyncHexEditorData(FrameText(kIcmpLoaded), T_ProtocolHeader{});
  EXPECT_EQ(Slot(SlotTcp, 0, kEditorFrameBytes), buffer);
  for (int field = 0; field < 7; ++field)
    EXPECT_EQ(m().LinkFieldText[field][SlotTcp], links[field][SlotTcp]) << field;
  EXPECT_EQ(IpTexts(SlotTcp), ip);
  EXPECT_EQ(m().TcpFieldText()[0], upper[kTcpTexts]);
}

TEST_F(RecordLoader, LoadedTcpFrameLeavesItsLinkAndIpTextsInTheTcpSlot) {
  c().Default(SlotTcp);
  m().LinkFieldText[LinkTpid][SlotTcp] = "8100";
  m().LinkFieldText[LinkVid][SlotTcp] = "5";
  const std::vector<Text> tcp_texts(m().TcpFieldText().begin(), m().TcpFieldText().end());
  const auto tcp_bytes = m().TcpHeaderBytes;
  const Bytes buffer = Slot(SlotTcp, 0, kEditorFrameBytes);
  const Bytes loaded =
      EthernetFrame(kMacs, false, "08 00", Cat({Ipv4Header(6), Hex("12 34 00 50"), Zeros(16)}));
  c().SyncHexEditorData(FrameText(loaded), T_ProtocolHeader{});
  EXPECT_EQ(m().Slot, SlotTcp);
  EXPECT_EQ(h.editor.grid.RowCount(), 24);
  EXPECT_EQ(h.editor.grid.Cell(1, 15), "4660");
  EXPECT_EQ(m().MacDestText()[SlotTcp], "00800C010203");
  EXPECT_EQ(m().MacSrcText()[SlotTcp], "FFFFFFFFFFFF");
  for (int field = LinkTpid; field <= LinkVid; ++field)
    EXPECT_EQ(m().LinkFieldText[field][SlotTcp], "") << field;
  EXPECT_EQ(m().EtherTypeText()[SlotTcp], "0800");
  EXPECT_EQ(IpTexts(SlotTcp), (std::array<Text, 11>{"4", "5", "0", "46", "4660", "16384", "64", "6",
                                                    "7AC0", "10.0.0.1", "10.0.0.2"}));
  EXPECT_EQ(std::vector<Text>(m().TcpFieldText().begin(), m().TcpFieldText().end()), tcp_texts);
  EXPECT_EQ(m().TcpHeaderBytes, tcp_bytes);
  EXPECT_EQ(Slot(SlotTcp, 0, kEditorFrameBytes), buffer);
}

TEST_F(RecordLoader, EmptyRecordFieldRebuildsTheTextsFromTheBuffer) {
  T_ProtocolHeader record;
  record.ICMPFrameText = FrameText(kIcmpRecord);
  c().SyncHexEditorData(FrameText(Zeros(60)), record);
  m().IcmpFieldText()[2] = "lost";
  m().MacDestText()[SlotIcmp] = "lost";
  c().SyncHexEditorData(FrameText(Zeros(60)), T_ProtocolHeader{});
  EXPECT_EQ(Slot(SlotIcmp, 0, kIcmpRecord.size()), kIcmpRecord);
  EXPECT_EQ(m().IcmpFieldText()[2], "1234");
  EXPECT_EQ(m().MacDestText()[SlotIcmp], "02000000000B");
}

TEST_F(RecordLoader, TaggedRecordFrameGivesItsTagTextsAndIsReadAfterTheTag) {
  T_ProtocolHeader record;
  record.ICMPFrameText = FrameText(EthernetFrame(
      kOtherMacs, true, "08 00", Cat({Ipv4Header(1, "0A 00 00 09 0A 00 00 0A"), Hex("03 01")})));
  c().SyncHexEditorData(FrameText(kIcmpLoaded), record);
  EXPECT_EQ(m().VlanFlag, 0);  // as the loaded frame set it
  EXPECT_EQ(m().VlanTpidText()[SlotIcmp], "8100");
  EXPECT_EQ(m().VlanPriText()[SlotIcmp], "1");
  EXPECT_EQ(m().VlanCfiText()[SlotIcmp], "0");
  EXPECT_EQ(m().VlanVidText()[SlotIcmp], "5");
  EXPECT_EQ(IpTexts(SlotIcmp)[IpSource], "10.0.0.9");
  EXPECT_EQ(m().IcmpFieldText()[0], "3");
  EXPECT_EQ(m().IcmpFieldText()[1], "1");
}

TEST_F(RecordLoader, LabelWalkEndsAtTheBottomOfStackBit) {
  for (int label = 0; label < kMplsLabels; ++label) m().MplsLabelText()[SlotUdp][label] = "kept";
  T_ProtocolHeader record;
  record.UDPFrameText = FrameText(EthernetFrame(
      kOtherMacs, true, "88 47",
      Cat({Hex("45 00 00 40 00 00 20 40 00 01 01 40"), Ipv4Header(17, "0A 00 00 03 0A 00 00 04"),
           Hex("00 35 00 36 00 08 AB CD")})));
  c().SyncHexEditorData(FrameText(kIcmpLoaded), record);
  const auto& labels = m().MplsLabelText()[SlotUdp];
  EXPECT_EQ(labels[0], "282624");  // 45 00 0 as a 20-bit label
  EXPECT_EQ(labels[1], "2");
  EXPECT_EQ(labels[2], "16");
  EXPECT_EQ(m().MplsExpText()[SlotUdp][2], "0");
  EXPECT_EQ(m().MplsBosText()[SlotUdp][2], "1");
  EXPECT_EQ(m().MplsTtlText()[SlotUdp][2], "64");
  for (int label = 3; label < kMplsLabels; ++label) EXPECT_EQ(labels[label], "kept") << label;
  EXPECT_EQ(IpTexts(SlotUdp)[IpSource], "10.0.0.3");  // from byte 26 + 4
  EXPECT_EQ(std::vector<Text>(m().UdpFieldText().begin(), m().UdpFieldText().end()),
            (std::vector<Text>{"53", "54", "8", "ABCD"}));
  EXPECT_EQ(m().MplsFlag, 0);
}

TEST_F(RecordLoader, ArpFrameAsUdpIsReadWhereUdpHasItsFields) {
  const Bytes arp = EthernetFrame(
      kOtherMacs, false, "08 06",
      Cat({Hex("00 01 08 00 06 04 00 01"), Zeros(12), Hex("AA BB CC DD EE FF 11 22")}));
  T_ProtocolHeader record;
  record.UDPFrameText = FrameText(arp);
  c().SyncHexEditorData(FrameText(Zeros(60)), record);
  EXPECT_EQ(m().EtherTypeText()[SlotUdp], "0806");
  EXPECT_EQ(Bytes(m().UdpHeaderBytes.begin(), m().UdpHeaderBytes.end()),
            Bytes(arp.begin() + 34, arp.begin() + 42));
}

TEST_F(RecordLoader, TaggedRipRecordIsReadAfterTheTag) {
  Bytes rip =
      EthernetFrame(kOtherMacs, true, "08 00",
                    Cat({Ipv4Header(17), Hex("02 08 02 08 00 2C 00 00 02 02 00 00"),
                         Hex("00 02 00 07 C0 A8 01 00 FF FF FF 00 C0 A8 01 FE 00 00 00 03")}));
  T_ProtocolHeader record;
  record.RIPFrameText = FrameText(rip);
  c().SyncHexEditorData(FrameText(Zeros(60)), record);
  ASSERT_EQ(rip[46], 0x02);
  EXPECT_EQ(m().RipCommandText(), "2");
  EXPECT_EQ(m().RipVersionText(), "2");
  EXPECT_EQ(m().RipEntryText[RipFamily][0], "0002");
  EXPECT_EQ(m().RipEntryText[RipTag][0], "0007");
  EXPECT_EQ(m().RipEntryText[RipAddress][0], "192.168.1.0");
  EXPECT_EQ(m().RipEntryText[RipMask][0], "255.255.255.0");
  EXPECT_EQ(m().RipEntryText[RipNextHop][0], "192.168.1.254");
  EXPECT_EQ(m().RipEntryText[RipMetric][0], "00000003");
  // Entries past the frame read the buffer's bytes beyond it.
  EXPECT_EQ(m().RipEntryText[RipAddress][24], "0.0.0.0");
  EXPECT_EQ(Bytes(m().RipUdpHeaderBytes.begin(), m().RipUdpHeaderBytes.end()),
            Hex("02 08 02 08 00 2C 00 00"));
}

TEST_F(RecordLoader, LoadedIpv4AndMplsFramesKeepTheLabelControls) {
  c().SyncHexEditorData(
      FrameText(EthernetFrame(kMacs, true, "08 00", Cat({Ipv4Header(89), Zeros(20)}))),
      T_ProtocolHeader{});
  EXPECT_EQ(m().Slot, SlotIpv4);
  EXPECT_EQ(h.editor.grid.RowCount(), 19);
  EXPECT_EQ(m().VlanFlag, 1);
  const Text ipv4_type = m().EtherTypeText()[SlotIpv4] = "untouched";
  h.editor.controls.label_items = {"Label1", "Label2"};
  h.editor.controls.label_count_text = "2";
  m().MplsLabelCount = 2;
  // The first entry 45 ... has no bottom-of-stack bit: the walk goes on, where SyncData stops.
  const Bytes mpls = EthernetFrame(kMacs, false, "88 47",
                                   Cat({Hex("45 00 00 40 00 00 21 07"), Ipv4Header(6), Zeros(20)}));
  c().SyncHexEditorData(FrameText(mpls), T_ProtocolHeader{});
  EXPECT_EQ(m().Slot, SlotTcp);
  EXPECT_EQ(m().MplsFlag, 1);
  EXPECT_EQ(m().MplsLabelCount, 2);
  EXPECT_EQ(h.editor.controls.label_items, (std::vector<Text>{"Label1", "Label2"}));
  EXPECT_EQ(h.editor.controls.label_count_text, "2");
  EXPECT_EQ(m().EtherTypeText()[SlotIpv4], ipv4_type);
  EXPECT_EQ(h.editor.grid.RowCount(), 28);
  EXPECT_EQ(h.editor.grid.Cell(0, 4), "Label");
  EXPECT_EQ(h.editor.grid.Cell(1, 4), "282624");
  EXPECT_EQ(h.editor.grid.Cell(1, 7), "64");
  EXPECT_EQ(IpTexts(SlotTcp)[IpSource], "10.0.0.1");   // from byte 22
  EXPECT_EQ(c().SyncData(FrameText(mpls)), SlotIpv4);  // SyncData stops at the 45
}

TEST_F(RecordLoader, FieldsOutsideTheSixHaveNoEffect) {
  T_ProtocolHeader plain;
  plain.UDPFrameText = FrameText(
      EthernetFrame(kOtherMacs, false, "08 00", Cat({Ipv4Header(17), Hex("00 35 00 36")})));
  T_ProtocolHeader noisy = plain;
  for (Text* unread :
       {&noisy.Text0, &noisy.Text1, &noisy.Text4, &noisy.Text5, &noisy.Text8, &noisy.Text11})
    *unread = FrameText(kIcmpRecord);
  HeadlessCustomEditor first, second;
  first.control.SyncHexEditorData(FrameText(kIcmpLoaded), noisy);
  second.control.SyncHexEditorData(FrameText(kIcmpLoaded), plain);
  const EditorModel& a = *first.editor.model;
  const EditorModel& b = *second.editor.model;
  EXPECT_EQ(a.SlotBytes, b.SlotBytes);
  EXPECT_EQ(a.LinkFieldText, b.LinkFieldText);
  EXPECT_EQ(a.IpFieldText, b.IpFieldText);
  EXPECT_EQ(a.UpperFieldText, b.UpperFieldText);
  EXPECT_EQ(a.MplsFieldText, b.MplsFieldText);
  EXPECT_EQ(a.RipEntryText, b.RipEntryText);
  EXPECT_EQ(a.IpHeaderBytes, b.IpHeaderBytes);
}

}  // namespace
