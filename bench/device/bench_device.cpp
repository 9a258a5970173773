// Device library throughput over a veth pair against the tester simulator, each figure as a
// ratio to a bare libpcap request/answer loop on the same link in the same run:
//   (a) command round trips a second (command to acknowledgement),
//   (b) captured-frame reports a second delivered to the frame callback, each acknowledged.

#include "device/KorvexAPI.h"
#include "platform/clock.h"
#include "tests/support/raw_peer.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

using testsupport::RawPeer;
using testsupport::SimProcess;

constexpr int kRounds = 7;
constexpr int kCommands = 3000;
constexpr int kReports = 3000;
constexpr size_t kShortFrame = 64;
constexpr size_t kSplitFrame = 1000;

std::atomic<int> reports_seen{0};

void on_frame(const unsigned char* frame, int32_t length, int32_t, int32_t) {
  if (length >= 16 && frame[12] == 0xFF && frame[13] == 0xAC && frame[14] == 0x00 && frame[15] == 0x00)
    if (reports_seen.fetch_add(1) + 1 >= kReports) reports_seen.notify_all();
}

template <typename F>
double per_second(int count, F&& run) {
  const auto t0 = std::chrono::steady_clock::now();
  run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return count / seconds;
}

// The best round: other load on a shared machine only ever slows a round down.
double best(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

std::string capture_command(int count, size_t length) {
  return "capture 1 " + std::to_string(count) + " " + std::to_string(length) +
         (length > 756 ? " split force" : " force");
}

double raw_commands(RawPeer& peer) {
  const testsupport::Frame command = testsupport::command_frame(0x800E);
  peer.drain(20);  // the answers to the library's commands are in the peer's buffer too
  return per_second(kCommands, [&] {
    for (int i = 0; i < kCommands; ++i) {
      peer.send(command);
      if (!peer.receive_code(0x400E, 1000)) std::fprintf(stderr, "raw: acknowledgement lost\n");
    }
  });
}

double raw_reports(RawPeer& peer, SimProcess& sim, size_t length) {
  const testsupport::Frame ack = testsupport::command_frame(0x801F);
  return per_second(kReports, [&] {
    sim.must(capture_command(kReports, length));
    for (int seen = 0; seen < kReports;) {
      auto frame = peer.receive_code(0x0000, 1000);
      if (!frame) {
        std::fprintf(stderr, "raw: report lost\n");
        return;
      }
      peer.send(ack);
      if (testsupport::be16(*frame, 12) == 0xFFAC) ++seen;  // a first part is not a report yet
    }
  });
}

double library_commands() {
  return per_second(kCommands, [] {
    for (int i = 0; i < kCommands; ++i) Ravik_LC_ClearCounterStatistics(1);
  });
}

double library_reports(SimProcess& sim, size_t length) {
  reports_seen = 0;
  return per_second(kReports, [&] {
    sim.must(capture_command(kReports, length));
    // Blocked, not polling, like the raw loop: a busy waiter would keep the processors awake
    // and speed up every wake-up on the link.
    for (int seen = reports_seen.load(); seen < kReports; seen = reports_seen.load()) reports_seen.wait(seen);
  });
}

// Processor time the process uses in a second of idle link, as a share of one core.
double idle_cpu_share() {
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  };
  const double before = cpu();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  return cpu() - before;
}

void report(const char* what, double raw, double library, double target) {
  const double ratio = library / raw;
  std::printf("%-44s raw libpcap loop %8.0f/s  library %8.0f/s  ratio %.2f (target >= %.1f%s)\n", what, raw,
              library, ratio, target, ratio >= target ? "" : ", BELOW");
}

}  // namespace

int main() {
  if (const auto why = testsupport::veth_unavailable()) {
    std::printf("bench_device: skipped: %s\n", why->c_str());
    return 0;
  }
  double idle_cpu = 0;
  std::vector<double> raw_a, raw_b, raw_split, lib_a, lib_b, lib_split;
  {
    testsupport::VethPair pair;
    SimProcess sim(pair, {"--capture-window", "1", "--log", "/dev/null"});
    RawPeer peer(pair.host_end());
    // The report loops run before the library connects: it would acknowledge them too.
    for (int r = 0; r < kRounds; ++r) {
      raw_b.push_back(raw_reports(peer, sim, kShortFrame));
      raw_split.push_back(raw_reports(peer, sim, kSplitFrame));
    }
    ::setenv("KORVEX_ADAPTER", pair.host_end().c_str(), 1);
    Ravik_SYS_Init(on_frame);
    char description[60];
    if (Ravik_SYS_DetectRavikDevice(description) != 1 || Ravik_SYS_ConnectToRavikDevice() != 1) {
      std::fprintf(stderr, "bench_device: the library did not connect\n");
      return 1;
    }
    idle_cpu = idle_cpu_share();
    // Command loops take turns, so both see the same load on the machine; the library's
    // receive thread also sees the raw loop's answers and drops them.
    for (int r = 0; r < kRounds; ++r) {
      raw_a.push_back(raw_commands(peer));
      lib_a.push_back(library_commands());
      lib_b.push_back(library_reports(sim, kShortFrame));
      lib_split.push_back(library_reports(sim, kSplitFrame));
    }
  }
  std::printf("bench_device: best of %d rounds on one veth pair against korvex-sim\n", kRounds);
  report("(a) command round trips", best(raw_a), best(lib_a), 0.9);
  report("(b) captured-frame reports, 64 bytes", best(raw_b), best(lib_b), 0.8);
  report("(b) captured-frame reports, 1000 bytes split", best(raw_split), best(lib_split), 0.8);
  std::printf("library process CPU while the link is idle: %.1f%% of one core\n", 100 * idle_cpu);
  std::fflush(stdout);
  // The library's receive thread runs until the process ends; the link is already gone.
  std::_Exit(0);
}
