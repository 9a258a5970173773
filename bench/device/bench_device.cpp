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
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::RawPeer;
using testsupport::SimProcess;

constexpr int kRounds = 7;
constexpr int kCommands = 3000;
constexpr int kReports = 3000;
constexpr size_t kShortFrame = 64;
constexpr size_t kSplitFrame = 1000;

std::mutex reports_mutex;
std::condition_variable reports_done;
int reports_seen = 0;

void on_frame(const unsigned char* frame, int32_t length, int32_t, int32_t) {
  if (length < 16 || frame[12] != 0xFF || frame[13] != 0xAC || frame[14] != 0x00 || frame[15] != 0x00) return;
  std::lock_guard lock(reports_mutex);
  if (++reports_seen >= kReports) reports_done.notify_all();
}

template <typename F>
double per_second(int count, F&& run) {
  const auto t0 = std::chrono::steady_clock::now();
  run();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return count / seconds;
}

std::string capture_command(int count, size_t length) {
  return "capture 1 " + std::to_string(count) + " " + std::to_string(length) +
         (length > 756 ? " split force" : " force");
}

double raw_commands(RawPeer& peer) {
  const testsupport::Frame command = testsupport::command_frame(0x800E);
  peer.drain(20);  // what the library's rounds caused is in the peer's buffer too
  return per_second(kCommands, [&] {
    for (int i = 0; i < kCommands; ++i) {
      peer.send(command);
      if (!peer.receive_code(0x400E, 1000)) std::fprintf(stderr, "raw: acknowledgement lost\n");
    }
  });
}

double raw_reports(RawPeer& peer, SimProcess& sim, size_t length) {
  const testsupport::Frame ack = testsupport::command_frame(0x801F);
  peer.drain(20);
  // As a capture start does: frees the simulator's window of anything left unacknowledged.
  peer.send(ack);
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
  std::unique_lock lock(reports_mutex);
  reports_seen = 0;
  lock.unlock();
  const double rate = per_second(kReports, [&] {
    sim.must(capture_command(kReports, length));
    // Blocked, not polling, like the raw loop: a busy waiter would keep the processors awake
    // and speed up every wake-up on the link.
    lock.lock();
    if (!reports_done.wait_for(lock, std::chrono::seconds(60), [] { return reports_seen >= kReports; }))
      std::fprintf(stderr, "library: reports lost\n");
    lock.unlock();
  });
  // The receive thread acknowledges the last report after the callback returns.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return rate;
}

// Processor time the process uses while the link is idle, as a share of one core.
double idle_cpu_share() {
  const auto cpu = [] {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  };
  const double before = cpu();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return (cpu() - before) / 0.5;
}

// Command rate, short and split report rates, and the idle processor share of a library round.
constexpr int kFigures = 4;

// One round of the library's loops in a child process: the library connects once and runs
// until its process ends, so each round gets a process of its own and the raw loops can take
// turns with it under the same load.
bool library_round(testsupport::VethPair& pair, SimProcess& sim, double* figures) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(fds[0]);
    ::setenv("KORVEX_ADAPTER", pair.host_end().c_str(), 1);
    Ravik_SYS_Init(on_frame);
    char description[60];
    double out[kFigures] = {0, 0, 0, 0};
    if (Ravik_SYS_DetectRavikDevice(description) == 1 && Ravik_SYS_ConnectToRavikDevice() == 1) {
      out[3] = idle_cpu_share();
      out[0] = library_commands();
      out[1] = library_reports(sim, kShortFrame);
      out[2] = library_reports(sim, kSplitFrame);
    }
    const bool written = ::write(fds[1], out, sizeof out) == static_cast<ssize_t>(sizeof out);
    std::_Exit(written ? 0 : 1);  // the receive thread ends with the process
  }
  ::close(fds[1]);
  const bool read = ::read(fds[0], figures, kFigures * sizeof(double)) == static_cast<ssize_t>(kFigures * sizeof(double));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return read && figures[0] > 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void report(const char* what, const std::vector<double>& raw, const std::vector<double>& library, double target) {
  std::vector<double> ratios;
  for (size_t i = 0; i < raw.size(); ++i) ratios.push_back(library[i] / raw[i]);
  const double ratio = median(ratios);
  std::printf("%-44s raw libpcap loop %8.0f/s  library %8.0f/s  ratio %.2f (target >= %.1f%s)\n", what,
              median(raw), median(library), ratio, target, ratio >= target ? "" : ", BELOW");
}

}  // namespace

int main() {
  if (const auto why = testsupport::veth_unavailable()) {
    std::printf("bench_device: skipped: %s\n", why->c_str());
    return 0;
  }
  testsupport::VethPair pair;
  SimProcess sim(pair, {"--capture-window", "1", "--log", "/dev/null"});
  RawPeer peer(pair.host_end());
  std::vector<double> raw_a, raw_b, raw_split, lib_a, lib_b, lib_split, idle;
  for (int r = 0; r < kRounds; ++r) {
    raw_a.push_back(raw_commands(peer));
    raw_b.push_back(raw_reports(peer, sim, kShortFrame));
    raw_split.push_back(raw_reports(peer, sim, kSplitFrame));
    double figures[kFigures];
    if (!library_round(pair, sim, figures)) {
      std::fprintf(stderr, "bench_device: the library did not connect\n");
      return 1;
    }
    lib_a.push_back(figures[0]);
    lib_b.push_back(figures[1]);
    lib_split.push_back(figures[2]);
    idle.push_back(figures[3]);
  }
  std::printf("bench_device: %d rounds on one veth pair against korvex-sim, raw loop and library taking turns;\n"
              "medians of the rates and of the per-round ratios\n", kRounds);
  report("(a) command round trips", raw_a, lib_a, 0.9);
  report("(b) captured-frame reports, 64 bytes", raw_b, lib_b, 0.8);
  report("(b) captured-frame reports, 1000 bytes split", raw_split, lib_split, 0.8);
  std::printf("library process CPU while the link is idle: %.1f%% of one core\n", 100 * median(idle));
  return 0;
}
