// The transmit matrix's Apply against the tester simulator over a veth pair, in the same run as
// its peers: the same records sent by direct Ravik_LC_FillTxPkt calls, and the raw command
// round trip of a bare libpcap loop. Each port gets 128 selected rows, a third of them longer
// than 1012 bytes (those take a second data command). Figures: Apply / direct calls (target
// at most 1.1) and Apply / (commands x raw round trip).

#include "device/KorvexAPI.h"
#include "tests/support/raw_peer.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"
#include "txgen/matrix_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::RawPeer;
using testsupport::SimProcess;
using namespace txgen;

constexpr int kRounds = 15;
constexpr int kRawCommands = 2000;
constexpr int kLongFrame = 1500;
constexpr int kFirstDataBytes = 1012;

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// 128 selected rows, every third one long.
MatrixModel FullMatrix(int port) {
  MatrixModel model(port);
  for (int row = 1; row <= kMatrixFrameRows; ++row) {
    model.SetText(kColNo, row, std::to_string(row));
    model.FillNewRow(row);
    model.SetBox(kColSelect, row, true);
    const int length = row % 3 == 0 ? kLongFrame : 60 + 7 * row;
    model.SetText(kColLength, row, std::to_string(length));
    std::string pattern;
    for (int b = 0; b < length; ++b) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      const auto value = static_cast<uint8_t>(b * 7 + row);
      pattern += {kDigits[value >> 4], kDigits[value & 0x0F], ' '};
    }
    model.SetText(kColPattern, row, pattern);
  }
  model.SyncSelectAllBoxes();
  return model;
}

int CommandsOf(const std::vector<Ravik_FillTxPkt_T>& records) {
  int commands = 0;
  for (const Ravik_FillTxPkt_T& r : records) commands += r.FrameLength > kFirstDataBytes ? 3 : 2;
  return commands;
}

struct LibraryFigures {
  double apply_s = -1;   // both ports' Apply
  double direct_s = -1;  // the same records by direct calls
  double own_s = -1;     // Apply without the device: checking, building, the file
  int commands = 0;
};

LibraryFigures RunLibrary(const std::filesystem::path& folder, bool apply_first) {
  LibraryFigures figures;
  if (Ravik_SYS_ChangeToPGMode() != 1) return figures;
  MatrixModel ports[2] = {FullMatrix(1), FullMatrix(2)};
  std::vector<Ravik_FillTxPkt_T> records;
  for (const MatrixModel& model : ports) {
    const ApplyCheck check = model.CheckApply();
    for (int row = 1; row <= kMatrixFrameRows; ++row) {
      model.FillApplyRecord(row, static_cast<uint32_t>(row), check, records.emplace_back());
    }
  }
  figures.commands = CommandsOf(records);
  int failed = 0;
  const auto apply = [&] {
    const auto start = std::chrono::steady_clock::now();
    for (MatrixModel& model : ports) {
      ApplyHooks hooks;
      hooks.send = [&failed](const Ravik_FillTxPkt_T& r) {
        const bool taken = Ravik_LC_FillTxPkt(r) == 1;
        failed += taken ? 0 : 1;
        return taken;
      };
      int shown = 0;
      hooks.progress = [&shown](int block, int) { shown = block; };  // what the bar takes, no repaint
      model.Apply(hooks, folder / (std::string("Matrix_Port") + model.port_letter() + ".mtx"));
    }
    figures.apply_s = Seconds(start);
  };
  const auto direct = [&] {
    const auto start = std::chrono::steady_clock::now();
    for (const Ravik_FillTxPkt_T& r : records) failed += Ravik_LC_FillTxPkt(r) != 1;
    figures.direct_s = Seconds(start);
  };
  // One untimed pass first: the link, the caches and the simulator warm up for both figures.
  for (const Ravik_FillTxPkt_T& r : records) failed += Ravik_LC_FillTxPkt(r) != 1;
  if (apply_first) {
    apply();
    direct();
  } else {
    direct();
    apply();
  }
  const auto start = std::chrono::steady_clock::now();
  for (MatrixModel& model : ports) {
    ApplyHooks hooks;
    int shown = 0;
    hooks.progress = [&shown](int block, int) { shown = block; };
    model.Apply(hooks, folder / (std::string("Matrix_Port") + model.port_letter() + ".mtx"));
  }
  figures.own_s = Seconds(start);
  if (failed != 0) std::fprintf(stderr, "bench_matrix_apply: %d blocks refused\n", failed);
  return figures;
}

// The library connects once and lives until its process ends: each round runs it in a child.
LibraryFigures LibraryRound(const testsupport::VethPair& pair, const std::filesystem::path& folder,
                            bool apply_first) {
  LibraryFigures figures;
  int fds[2];
  if (::pipe(fds) != 0) return figures;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return figures;
  if (child == 0) {
    ::close(fds[0]);
    ::setenv("KORVEX_ADAPTER", pair.host_end().c_str(), 1);
    Ravik_SYS_Init([](const unsigned char*, int32_t, int32_t, int32_t) {});
    char description[60];
    if (Ravik_SYS_DetectRavikDevice(description) == 1 && Ravik_SYS_ConnectToRavikDevice() == 1)
      figures = RunLibrary(folder, apply_first);
    const bool written = ::write(fds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    std::_Exit(written ? 0 : 1);
  }
  ::close(fds[1]);
  if (::read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures)) figures = {};
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return figures;
}

double RawRoundTrip(RawPeer& peer) {
  const testsupport::Frame command = testsupport::command_frame(0x800E);
  peer.drain(20);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRawCommands; ++i) {
    peer.send(command);
    if (!peer.receive_code(0x400E, 1000)) std::fprintf(stderr, "raw: acknowledgement lost\n");
  }
  return Seconds(start) / kRawCommands;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  if (const auto why = testsupport::veth_unavailable()) {
    std::printf("bench_matrix_apply: skipped: %s\n", why->c_str());
    return 0;
  }
  testsupport::VethPair pair;
  SimProcess sim(pair, {"--log", "/dev/null"});
  RawPeer peer(pair.host_end());
  const std::filesystem::path folder = sim.folder();
  std::vector<double> raw, apply, direct, own, apply_to_direct, apply_to_raw;
  int commands = 0;
  for (int round = 0; round < kRounds; ++round) {
    const double round_trip = RawRoundTrip(peer);
    const LibraryFigures lib = LibraryRound(pair, folder, round % 2 == 0);
    if (lib.apply_s < 0 || lib.direct_s < 0) {
      std::fprintf(stderr, "bench_matrix_apply: the library did not connect or load\n");
      return 1;
    }
    commands = lib.commands;
    raw.push_back(round_trip);
    apply.push_back(lib.apply_s);
    direct.push_back(lib.direct_s);
    own.push_back(lib.own_s);
    apply_to_direct.push_back(lib.apply_s / lib.direct_s);
    apply_to_raw.push_back(lib.apply_s / (lib.commands * round_trip));
  }
  const double ratio = Median(apply_to_direct);
  std::printf(
      "bench_matrix_apply: %d rounds on one veth pair against korvex-sim; 2 x 128 rows, %d commands a run;\n"
      "medians of the times and of the per-round ratios\n",
      kRounds, commands);
  std::printf("raw libpcap round trip %.1f us; direct Ravik_LC_FillTxPkt calls %.1f ms; Apply %.1f ms, of which "
              "its own work (check, records, file) %.1f ms\n",
              1e6 * Median(raw), 1e3 * Median(direct), 1e3 * Median(apply), 1e3 * Median(own));
  std::printf("Apply / direct calls %.2f (target <= 1.1%s)\n", ratio, ratio <= 1.1 ? "" : ", ABOVE");
  std::printf("Apply / (commands x raw round trip) %.2f\n", Median(apply_to_raw));
  return 0;
}
