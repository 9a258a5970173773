// The capture window's largest page, offscreen, one run: a chosen .dts with its .enc of 10,000
// frames of 2,032 bytes loaded into the page grid, against tshark reading the frame lengths of
// the same .enc (tshark -r F -T fields -e frame.len). Also: sorting the page by Length and
// decoding its last row, each once.
#include "capfile/encio.h"
#include "capture/capture_window.h"
#include "capture/packet_view.h"
#include "controls/vm_grid.h"
#include "core/program_state.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QToolButton>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFrames = EncMaxFrames;
constexpr int kFrameBytes = 2032;

double MsSince(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Gives frame i as "XX " groups, three characters per byte, 6,096 in all. Byte b is (b + i) mod
// 256, so byte 10 of frame 250 is "04 ". Bytes 12 to 14 are fixed to the IPv4 EtherType and the
// first byte of an IPv4 header, so every frame starts out as IPv4.
std::string FrameText(int i) {
  static const char* digits = "0123456789ABCDEF";
  std::string text;
  text.reserve(3 * kFrameBytes);
  for (int b = 0; b < kFrameBytes; ++b) {
    uint8_t v = static_cast<uint8_t>(b + i);
    if (b == 12) v = 0x08;
    if (b == 13) v = 0x00;
    if (b == 14) v = 0x45;
    text += digits[v >> 4];
    text += digits[v & 15];
    text += ' ';
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  // Qt chooses its platform plugin while QApplication is constructed, so this has to come first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Answers each box with its default and echoes the text to stderr, so an unattended run does not
  // stop to wait for a click.
  platform::set_message_box_hook(
      [](const std::string& text, const std::string&, platform::Buttons b, platform::Icon) {
        std::fprintf(stderr, "box: %s\n", text.c_str());
        return platform::default_answer(b);
      });
  // The process id keeps two runs at the same time out of each other's files.
  const fs::path folder =
      fs::temp_directory_path() / ("korvex-bench-capture-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  WorkSpaceDir.set(folder.string());

  // Each frame's text points into one of these strings. The vector has its full size up front, so
  // no string moves, and it must outlive the export.
  std::vector<std::string> texts(kFrames);
  std::vector<EncFrame_T> frames(kFrames);
  std::ofstream dts(folder / "page.dts", std::ios::binary);
  for (int i = 0; i < kFrames; ++i) {
    texts[i] = FrameText(i);
    EncFrame_T& f = frames[i];
    f.year = 2026;
    f.month = 1;
    f.day = 2;
    f.hour = 3;
    f.microseconds = i;
    f.daylight = -1;
    f.text = texts[i].data();
    f.length = kFrameBytes;
    // Values cycle through 0 to 999 out of order: frame 142 gets 994 and frame 143 gets 1.
    dts << (i * 7 % 1000) << "\r\n";
  }
  // Flushes the buffered lines to disk before the window opens the file.
  dts.close();
  const fs::path enc = folder / "page.enc";
  ExportToSnifferENC(frames.data(), kFrames, true, enc.string(), folder.string());

  CurrentMode = ModePg;
  capture::TFrmShowCaptured window({ModePg, 1}, "Capture Window_Port A");
  // Takes the place of the file dialog and picks page.dts at once, so no user time enters the fill
  // measurement.
  window.chooseFile = [&](const controls::FileDialogRequest&) {
    return std::optional<controls::FileDialogChoice>({folder / "page.dts", 1});
  };
  window.resize(617, 444);
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  const auto t0 = Clock::now();
  window.tlbtnENCClick();
  // repaint() draws immediately, where update() would only queue the drawing and leave it out of
  // the measured time.
  window.AdvStringGrid1->repaint();
  const double fill_ms = MsSince(t0);
  const int rows = window.AdvStringGrid1->RowCount();

  const auto t1 = Clock::now();
  // The peer's time includes process start-up and ends when it exits or after 120 seconds. Its
  // output is collected and counted outside the interval.
  QProcess tshark;
  tshark.start("tshark",
               {"-r", QString::fromStdString(enc.string()), "-T", "fields", "-e", "frame.len"});
  tshark.waitForFinished(120000);
  const double tshark_ms = MsSince(t1);
  const int tshark_lines = static_cast<int>(tshark.readAllStandardOutput().count('\n'));

  const auto t2 = Clock::now();
  window.HeaderClick(3);
  window.AdvStringGrid1->repaint();
  const double sort_ms = MsSince(t2);
  const auto t3 = Clock::now();
  // Runs after the sort, so this decodes whichever frame the sort placed last. Row 0 is the
  // header, which makes rows - 1 both the last row and the number of frames printed below.
  window.AdvStringGrid1ClickCell(4, rows - 1);
  window.VMPacketView_Captured->repaint();
  const double decode_ms = MsSince(t3);

  std::printf("capture page of %d frames x %d bytes: grid rows %d, tshark lines %d\n", kFrames,
              kFrameBytes, rows - 1, tshark_lines);
  std::printf("fill page (read .dts/.enc, classify, grid, paint): %.1f ms\n", fill_ms);
  std::printf("tshark -r F -T fields -e frame.len:               %.1f ms\n", tshark_ms);
  std::printf("ratio tshark / fill: %.2f (target >= 1)\n", tshark_ms / fill_ms);
  std::printf("sort by Length: %.1f ms; decode last row: %.1f ms\n", sort_ms, decode_ms);
  fs::remove_all(folder);
  return 0;
}
