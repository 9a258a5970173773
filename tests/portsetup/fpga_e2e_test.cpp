// The FPGA download from the main window through the real device library to the tester
// simulator over a veth pair: the lock, the download window, the image's blocks on the wire, the
// outcome message and the end of the program.

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "platform/message_box.h"
#include "portsetup/fpga_download_form.h"
#include "portsetup/password_form.h"
#include "tests/portsetup/fpga_access_file.h"
#include "tests/support/main_program.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr size_t kBlocks = 3;  // two data blocks and the all-0xFF end block

std::string Image() {
  std::string bytes = "pof header" + std::string("\x40\x00\x01\x00", 4);
  for (size_t b = 0; b + 1 < kBlocks; ++b)
    for (size_t i = 0; i < 256; ++i) bytes += static_cast<char>(b * 31 + i);
  return bytes + std::string(256, '\xFF') + "not sent";
}

// Runs in the forked child: the download ends the process.
[[noreturn]] void RunDownload(const std::string& adapter, const fs::path& folder,
                              const fs::path& image, const std::string& code,
                              const fs::path& boxes_file) {
  testsupport::RunProgramInChild(adapter, folder, [&] {
    // Every box is written down for the parent and answered with its first button.
    platform::set_message_box_hook([boxes_file](const std::string& text, const std::string& title,
                                                platform::Buttons buttons, platform::Icon) {
      std::ofstream(boxes_file, std::ios::app) << title << "|" << text << "\n--\n";
      return platform::default_answer(buttons);
    });
    MainController* controller = testsupport::StartMainProgram();
    if (!controller) std::_Exit(testsupport::kProgramNotConnected);
    controller->mainForm()->FPGADownload1->trigger();
    TFrm_Password* lock = controller->accessLock();
    if (!lock) std::_Exit(11);
    QTest::keyClicks(lock->edtpassword, QString::fromStdString(code));
    QTest::mouseClick(lock->btnOk, Qt::LeftButton);
    TFrmFPGADownlad* window = controller->fpgaDownloadWindow();
    if (!window) std::_Exit(12);
    window->edtFPGAFile->setText(QString::fromStdString(image.string()));
    QTest::mouseClick(window->btnDownload, Qt::LeftButton);
  });
}

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text, line;
  while (std::getline(in, line)) text += line + "\n";
  return text;
}

}  // namespace

TEST(FpgaDownloadEndToEnd, ImageReachesTheTesterAndTheProgramEnds) {
  if (auto why = testsupport::veth_unavailable()) GTEST_SKIP() << *why;
  const fs::path folder = testsupport::MakeProgramFolder("korvex-fpga-e2e", KORVEX_PROGRAM_FOLDER);
  fs::create_directories(folder / "Config");
  fs::create_directories(folder / "FPGA");
  const fs::path image = folder / "FPGA" / "image.pof";
  std::ofstream(image, std::ios::binary) << Image();
  const std::string code = porttest::RandomAccessCode();
  std::ofstream(folder / "Config" / "FpgaAccess.cfg", std::ios::binary)
      << porttest::AccessFileText({code});
  ::setenv("KORVEX_FPGA_ACCESS_FILE", (folder / "Config" / "FpgaAccess.cfg").c_str(), 1);
  const fs::path boxes = folder / "boxes.txt";

  testsupport::VethPair link;
  testsupport::SimProcess sim(link, {"--fpga-image", image.string(), "--fpga-delay", "300"});
  EXPECT_EXIT(RunDownload(link.host_end(), folder, image, code, boxes),
              ::testing::ExitedWithCode(1), "")
      << sim.log_tail();

  EXPECT_EQ(sim.received(0x8072).size(), kBlocks) << sim.log_tail();
  EXPECT_EQ(sim.stat("fpga_received"), static_cast<long long>(kBlocks));
  EXPECT_EQ(sim.stat("fpga_mismatched"), 0);
  EXPECT_EQ(sim.stat("fpga_finished"), 1);
  // The simulator reports FPGA version 1.2 at connection: a successful download asks for a
  // restart.
  EXPECT_EQ(ReadText(boxes),
            "message|Please restart Korvex Window, hardware and check FPGA version again. \n"
            " If the FPGA version is not correct, please download again.\n--\n");
  fs::remove_all(folder);
}
