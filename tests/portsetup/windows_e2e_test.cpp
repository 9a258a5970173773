// The port settings through the real device library to the tester simulator over a veth pair:
// the Apply of the TAP media type window and of port A's capture setup window, and port A's
// X-trailer window in PG mode in English and in Japanese.

#include "core/program_state.h"
#include "app/ui/main_controller.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_form.h"
#include "app/ui/program_language.h"
#include "portsetup/capture_setup_component.h"
#include "portsetup/di_offset_edit.h"
#include "portsetup/port_setting_windows.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr int kApplied = 20;

// Runs in the forked child; ends with kApplied when both Applies ran.
[[noreturn]] void RunApplies(const std::string& adapter, const fs::path& folder) {
  testsupport::RunProgramInChild(adapter, folder, [] {
    testsupport::ScriptedBoxes boxes;
    MainController* controller = testsupport::StartMainProgram();
    if (!controller || CurrentMode != ModeTap) std::_Exit(testsupport::kProgramNotConnected);
    controller->mainForm()->miSetMediaTypeTAP->trigger();
    auto* media = controller->mainForm()->mdiArea->findChild<TFrmSetMediaType*>();
    if (!media) std::_Exit(11);
    // Auto-negotiation advertising the two half-duplex speeds only.
    TFrmRavik_MediaType* frame = media->VMRavik_MediaType1->PortFrames[0];
    frame->chk10MFull_Nway->setChecked(false);
    frame->chk100MFull_Nway->setChecked(false);
    QTest::mouseClick(media->btnApply, Qt::LeftButton);

    controller->mainForm()->CaptureSetupPortA->trigger();
    auto* capture = controller->mainForm()->mdiArea->findChild<TFrmRxCapture*>();
    portsetup::CaptureSetupFrame* setup = portsetup::FrameOfPort(1);
    if (!capture || !setup) std::_Exit(12);
    setup->edtCapSize_Upper.Text = "1000";
    setup->edtCapSize_Lower.Text = "100";
    QTest::mouseClick(capture->btnApply, Qt::LeftButton);
    if (!boxes.shown().empty()) std::_Exit(13);
    std::_Exit(kApplied);
  });
}

// Runs in the forked child: port A's X-trailer window in PG mode, both trailers enabled with
// their offsets, applied; ends with kApplied.
[[noreturn]] void RunXTrailerApply(const std::string& adapter, const fs::path& folder,
                                   ProgramLanguage language) {
  testsupport::RunProgramInChild(adapter, folder, [language] {
    if (language == ProgramLanguage::Japanese && !InstallProgramLanguage(language)) std::_Exit(15);
    testsupport::ScriptedBoxes boxes;
    MainController* controller = testsupport::StartMainProgram();
    if (!controller) std::_Exit(testsupport::kProgramNotConnected);
    QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
    if (CurrentMode != ModePg) std::_Exit(11);
    controller->mainForm()->DTrailerPortA->trigger();
    auto* window = controller->mainForm()->mdiArea->findChild<TFrmTxXTrailer*>();
    if (!window) std::_Exit(12);
    TfrmRavik_TxXTrailerSetup* tx = window->VMRavik_TxXTrailerSetup1->PortFrames[0];
    TfrmRavik_RxDTrailerSetup* rx = window->VMRavik_RxDTrailerSetup1->PortFrames[0];
    if (!tx || !rx) std::_Exit(13);
    tx->chkTx_XTrial->click();
    tx->edtDI_Offset->setText("100");
    rx->chkEnable->click();
    rx->edtDI_Offset->setText("200");
    boxes.clear();
    QTest::mouseClick(window->btnApply, Qt::LeftButton);
    if (!boxes.shown().empty()) std::_Exit(14);
    std::_Exit(kApplied);
  });
}

using PhyWrite = std::pair<int, uint16_t>;

std::vector<PhyWrite> PhyWrites(const std::vector<testsupport::LoggedFrame>& frames) {
  std::vector<PhyWrite> writes;
  for (const auto& f : frames)
    if (f.bytes.size() > 18)
      writes.emplace_back(f.bytes[16], static_cast<uint16_t>(f.bytes[17] << 8 | f.bytes[18]));
  return writes;
}

uint16_t Be16(const std::vector<uint8_t>& b, size_t at) {
  return b.size() > at + 1 ? static_cast<uint16_t>(b[at] << 8 | b[at + 1]) : 0;
}

}  // namespace

TEST(PortWindowsEndToEnd, TapMediaTypeAndCaptureSetupReachTheTester) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder =
      testsupport::MakeProgramFolder("korvex-portwin-e2e", KORVEX_PROGRAM_FOLDER);

  EXPECT_EXIT(RunApplies(link.host_end(), folder), ::testing::ExitedWithCode(kApplied), "")
      << sim.log_tail();

  // The last three PHY writes of each port are the Apply's: both ports advertise 10 and 100 half.
  const std::vector<PhyWrite> applied = {{0, 0x8000}, {4, 0x00A0}, {0, 0x1200}};
  const auto a = sim.received(0x8020);
  const auto b = sim.received(0x8120);
  ASSERT_GE(a.size(), 3u) << sim.log_tail();
  ASSERT_GE(b.size(), 3u);
  EXPECT_EQ(PhyWrites({a.end() - 3, a.end()}), applied);
  EXPECT_EQ(PhyWrites({b.end() - 3, b.end()}), applied);
  // Port B follows port A after the two seconds.
  EXPECT_GE(b[b.size() - 3].seconds - a.back().seconds, 1.9);

  // One capture configuration of port A with the Apply's bounds, and no capture started.
  const auto control = sim.received(0x8005);
  ASSERT_FALSE(control.empty());
  const auto& c = control.back().bytes;
  EXPECT_EQ(Be16(c, 20), 1000);
  EXPECT_EQ(Be16(c, 22), 100);
  const auto udf = sim.received(0x8009);
  ASSERT_FALSE(udf.empty());
  EXPECT_GT(udf.back().seconds, control.back().seconds) << "the UDF counters follow";
  EXPECT_EQ(sim.stat("capturing_a"), 0);
  EXPECT_GT(control.back().seconds, b.back().seconds) << "after the media types";
  fs::remove_all(folder);
}

// The trailer commands of each port that reached the tester, as sent.
struct TrailerFrames {
  std::vector<std::vector<uint8_t>> tx_a, rx_a, tx_b, rx_b;
};

TrailerFrames XTrailerApplied(ProgramLanguage language, const std::string& name) {
  testsupport::VethPair link;
  testsupport::SimProcess sim(link);
  const fs::path folder = testsupport::MakeProgramFolder(name, KORVEX_PROGRAM_FOLDER);
  EXPECT_EXIT(RunXTrailerApply(link.host_end(), folder, language),
              ::testing::ExitedWithCode(kApplied), "")
      << sim.log_tail();
  TrailerFrames frames;
  const std::pair<uint16_t, std::vector<std::vector<uint8_t>>*> codes[] = {{0x8016, &frames.tx_a},
                                                                           {0x8015, &frames.rx_a},
                                                                           {0x8116, &frames.tx_b},
                                                                           {0x8115, &frames.rx_b}};
  for (const auto& [code, list] : codes)
    for (const auto& frame : sim.received(code)) list->push_back(frame.bytes);
  fs::remove_all(folder);
  return frames;
}

// The caption of port A's window reads differently in Japanese; the tester is set up the same.
TEST(PortWindowsEndToEnd, XTrailerOfPortAReachesPortAInBothLanguages) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  const TrailerFrames english = XTrailerApplied(ProgramLanguage::English, "korvex-xtrailer-en-e2e");
  const TrailerFrames japanese =
      XTrailerApplied(ProgramLanguage::Japanese, "korvex-xtrailer-ja-e2e");
  ASSERT_EQ(english.tx_a.size(), 1u);
  ASSERT_EQ(english.rx_a.size(), 1u);
  EXPECT_TRUE(english.tx_b.empty());
  EXPECT_TRUE(english.rx_b.empty());
  EXPECT_EQ(Be16(english.tx_a[0], 16) & 0x07FF, 100);
  EXPECT_EQ(Be16(english.rx_a[0], 16) & 0x07FF, 200);
  EXPECT_EQ(japanese.tx_a, english.tx_a);
  EXPECT_EQ(japanese.rx_a, english.rx_a);
  EXPECT_TRUE(japanese.tx_b.empty()) << "port B's transmit trailer was set";
  EXPECT_TRUE(japanese.rx_b.empty()) << "port B's receive trailer was set";
}
