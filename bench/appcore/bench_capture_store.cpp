// Captured-frame reports of both ports straight into the frame callback with the capture store
// on and its chunk files written to a temporary folder, against plain buffered writes of the
// same frame bytes in the same run.
#include "app/core/capture_store.h"
#include "app/core/frame_intake.h"
#include "app/core/program_state.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Report = std::vector<uint8_t>;

constexpr size_t kFrames = 600000;
// A capture starts again after this many frames, so chunk files are replaced and the folder
// stays small; the plain writer starts its file again as often.
constexpr size_t kFramesPerCapture = 20000;
constexpr int kRounds = 5;

std::vector<Report> MakeReports() {
  std::vector<Report> reports;
  uint32_t stamp = 1;
  for (size_t i = 0; i < 4096; ++i) {
    const size_t length = 64 + (i * 7919) % (1518 - 64 + 1);
    Report r(28 + length, 0);
    r[12] = 0xFF;
    r[13] = 0xAC;
    r[14] = (i % 2) ? 0x01 : 0x00;  // port B, port A
    r[22] = static_cast<uint8_t>(length >> 8);
    r[23] = static_cast<uint8_t>(length);
    stamp += 168;  // about a 64-byte frame time at 100 Mbit/s
    for (int b = 0; b < 4; ++b) r[24 + b] = static_cast<uint8_t>(stamp >> (24 - 8 * b));
    for (size_t k = 0; k < length; ++k) r[28 + k] = static_cast<uint8_t>(i + k);
    reports.push_back(std::move(r));
  }
  return reports;
}

double Seconds(Clock::time_point from) {
  return std::chrono::duration<double>(Clock::now() - from).count();
}

double RunStore(const std::vector<Report>& reports) {
  const auto start = Clock::now();
  for (size_t i = 0; i < kFrames; ++i) {
    if (i % kFramesPerCapture == 0) {
      for (int port = 1; port <= 2; ++port) {
        StopCapture(port, PgCaptureOn[port - 1]);
        StartCapture(port, PgCaptureOn[port - 1]);
      }
    }
    const Report& r = reports[i % reports.size()];
    DeviceFrameCallback(r.data(), static_cast<int32_t>(r.size()), 0, 0);
  }
  for (int port = 1; port <= 2; ++port) StopCapture(port, PgCaptureOn[port - 1]);
  const double seconds = Seconds(start);
  // Every frame of the last capture must have been stored.
  if (ReadCaptureStatus(1).StoredFrames + ReadCaptureStatus(2).StoredFrames !=
      (kFrames - 1) % kFramesPerCapture + 1) {
    std::fprintf(stderr, "frames were not stored\n");
    std::exit(1);
  }
  return seconds;
}

double RunPlain(const std::vector<Report>& reports, const std::string& file) {
  const auto start = Clock::now();
  std::FILE* f = nullptr;
  static std::vector<char> buffer(1 << 20);
  for (size_t i = 0; i < kFrames; ++i) {
    if (i % kFramesPerCapture == 0) {
      if (f) std::fclose(f);
      std::remove(file.c_str());  // as the store replaces its chunk files
      f = std::fopen(file.c_str(), "wb");
      if (!f) std::abort();
      // The peer at its best: a buffer as large as a whole chunk.
      std::setvbuf(f, buffer.data(), _IOFBF, buffer.size());
    }
    const Report& r = reports[i % reports.size()];
    std::fwrite(r.data() + 28, 1, r.size() - 28, f);
  }
  std::fclose(f);
  return Seconds(start);
}

// Adapter frames in PG mode: both station tallies, nothing stored.
double RunTallies(size_t frames) {
  std::vector<uint8_t> frame(60, 0);
  frame[12] = 0x08;
  frame[14] = 0x45;
  const auto start = Clock::now();
  for (size_t i = 0; i < frames; ++i) {
    frame[5] = static_cast<uint8_t>(i % 100);  // 100 stations talk to one
    frame[29] = static_cast<uint8_t>(i % 100);
    DeviceFrameCallback(frame.data(), static_cast<int32_t>(frame.size()), 0, 0);
  }
  return Seconds(start);
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string folder = pattern;
  InitProgramState();
  WorkSpaceDir.set(folder);
  CurrentMode = ModePg;
  PortSettings[0].RxCaptureGUI.FilePath = folder;
  PortSettings[0].RxCaptureGUI.FilePrefix = "A";
  PortSettings[1].RxCaptureGUI.FilePath = folder;
  PortSettings[1].RxCaptureGUI.FilePrefix = "B";

  const std::vector<Report> reports = MakeReports();
  double bytes = 0;
  for (size_t i = 0; i < kFrames; ++i) {
    bytes += static_cast<double>(reports[i % reports.size()].size() - 28);
  }

  double store = 1e9;
  double plain = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    store = std::min(store, RunStore(reports));
    plain = std::min(plain, RunPlain(reports, folder + "/plain.bin"));
  }
  std::filesystem::create_directories(folder + "/Record/Filter");
  constexpr size_t kTallyFrames = 20000;
  const double tallies = RunTallies(kTallyFrames);
  std::filesystem::remove_all(folder);

  const double storeRate = kFrames / store;
  const double plainRate = kFrames / plain;
  std::printf("frames %zu (64-1518 bytes, ports A and B), best of %d rounds\n", kFrames, kRounds);
  std::printf("capture store:   %10.0f frames/s  %7.1f MB/s of frame bytes\n", storeRate,
              bytes / store / 1e6);
  std::printf("plain fwrite:    %10.0f frames/s  %7.1f MB/s\n", plainRate, bytes / plain / 1e6);
  std::printf("store / plain:   %.2f (target >= 0.50)\n", storeRate / plainRate);
  std::printf("store / 300000:  %.2f (target >= 1.00)\n", storeRate / 300000.0);
  std::printf("station tallies: %10.0f adapter frames/s (both files replaced every frame)\n",
              kTallyFrames / tallies);
  return 0;
}
