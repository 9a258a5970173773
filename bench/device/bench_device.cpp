// Device library throughput over a veth pair against the tester simulator, each figure as a
// ratio to a bare libpcap loop on the same link in the same run:
//   (a) command round trips a second (command to acknowledgement), against a raw loop that sleeps
//       in poll() and against one that waits as the library does (its reader polls without
//       sleeping for a moment after each command, the caller watches its event before it
//       sleeps); processor time per round trip beside each,
//   (b) captured-frame reports a second delivered to the frame callback, each acknowledged,
//   (c) a burst: 100,000 captured-frame reports and 100,000 plain frames sent back to back
//       with no acknowledgement awaited; every one must reach the callback intact, and the
//       kernel's drop count and the receive ring's memory are printed.

#include "device/KorvexAPI.h"
#include "platform/clock.h"
#include "platform/debug_log.h"
#include "platform/event.h"
#include "platform/wait.h"
#include "tests/support/raw_peer.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <pcap/pcap.h>
#include <poll.h>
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

constexpr int kBurstRounds = 3;
constexpr int kBurstFrames = 100000;  // of each kind
constexpr size_t kBurstLength = 60;

std::mutex reports_mutex;
std::condition_variable reports_done;
int reports_seen = 0;

void on_frame(const unsigned char* frame, int32_t length, int32_t, int32_t) {
  if (length < 16 || frame[12] != 0xFF || frame[13] != 0xAC || frame[14] != 0x00 ||
      frame[15] != 0x00)
    return;
  std::lock_guard lock(reports_mutex);
  if (++reports_seen >= kReports) reports_done.notify_all();
}

// What a burst run saw.
struct Burst {
  double rate = 0;                // frames a second, from the first command to the last frame
  double reports = 0, plain = 0;  // intact ones delivered
  double kernel_drops = -1;       // -1: not known
  double cpu_us = 0;              // processor time of the process per round trip (commands)
  double ring_mib = 0;            // memory of the process's packet rings
};

// Processor time of the whole process (every thread), in seconds.
double process_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// What the kernel maps into the process for its packet sockets: the rings of its capture
// handles, in MiB.
double packet_ring_mib() {
  std::ifstream maps("/proc/self/maps");
  double bytes = 0;
  for (std::string line; std::getline(maps, line);) {
    unsigned long start = 0, end = 0;
    if (line.find(" socket:[") != std::string::npos &&
        std::sscanf(line.c_str(), "%lx-%lx", &start, &end) == 2)
      bytes += static_cast<double>(end - start);
  }
  return bytes / (1 << 20);
}

// A captured-frame report of the simulator's numbering: frame byte i is (first byte + i).
bool intact_report(const unsigned char* f, size_t length) {
  if (length != 28 + kBurstLength || f[12] != 0xFF || f[13] != 0xAC || f[14] != 0 || f[15] != 0)
    return false;
  if ((static_cast<uint32_t>(f[20]) << 24 | f[21] << 16 | f[22] << 8 | f[23]) != kBurstLength)
    return false;
  for (size_t i = 1; i < kBurstLength; ++i)
    if (f[28 + i] != static_cast<uint8_t>(f[28] + i)) return false;
  return true;
}

// A plain frame of the simulator: after its headers the bytes count up.
bool intact_plain(const unsigned char* f, size_t length) {
  if (length != kBurstLength) return false;
  const uint16_t type = static_cast<uint16_t>(f[12] << 8 | f[13]);
  size_t body = 0;
  switch (type) {
    case 0x0806: body = 14 + 28; break;
    case 0x0800: body = 14 + 28; break;
    case 0x8100: body = 18 + 28; break;
    default: return false;
  }
  for (size_t i = body + 1; i < length; ++i)
    if (f[i] != static_cast<uint8_t>(f[i - 1] + 1)) return false;
  return true;
}

struct BurstCount {
  std::atomic<int> reports{0}, plain{0};
  std::atomic<int64_t> last_ns{0};
  int total() const { return reports.load() + plain.load(); }
};
BurstCount burst_count;

int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void count_burst_frame(const unsigned char* frame, size_t length) {
  if (intact_report(frame, length)) {
    ++burst_count.reports;
  } else if (intact_plain(frame, length)) {
    ++burst_count.plain;
  } else {
    return;
  }
  burst_count.last_ns.store(now_ns());
}

void on_burst_frame(const unsigned char* frame, int32_t length, int32_t, int32_t) {
  if (length > 0) count_burst_frame(frame, static_cast<size_t>(length));
}

// Starts the burst and waits until every frame has come or none came for two seconds.
Burst run_burst(SimProcess& sim, const std::function<void()>& read_some) {
  burst_count.reports = 0;
  burst_count.plain = 0;
  const int64_t start = now_ns();
  burst_count.last_ns = start;
  sim.must("window 0");
  sim.must("capture 1 " + std::to_string(kBurstFrames) + " " + std::to_string(kBurstLength) +
           " force");
  sim.must("plain " + std::to_string(kBurstFrames) + " mix");
  while (burst_count.total() < 2 * kBurstFrames &&
         now_ns() - burst_count.last_ns.load() < 2'000'000'000)
    read_some();
  sim.must("window 1");
  Burst b;
  b.rate = burst_count.total() / (static_cast<double>(burst_count.last_ns.load() - start) / 1e9);
  b.reports = burst_count.reports;
  b.plain = burst_count.plain;
  return b;
}

// The peer of the burst: a bare libpcap reader that sees every frame, as a capture tool would,
// and acknowledges each report as the library does.
Burst raw_burst(const std::string& interface, SimProcess& sim) {
  char error[PCAP_ERRBUF_SIZE] = {};
  pcap_t* handle = pcap_create(interface.c_str(), error);
  if (!handle) return {};
  pcap_set_snaplen(handle, 2100);
  pcap_set_promisc(handle, 1);
  pcap_set_immediate_mode(handle, 1);
  pcap_set_buffer_size(handle, 60000 * 2192);
  const double rings_before = packet_ring_mib();
  if (pcap_activate(handle) < 0 || pcap_setdirection(handle, PCAP_D_IN) != 0 ||
      pcap_setnonblock(handle, 1, error) != 0) {
    pcap_close(handle);
    return {};
  }
  const double ring_mib = packet_ring_mib() - rings_before;
  const int fd = pcap_get_selectable_fd(handle);
  const testsupport::Frame ack = testsupport::command_frame(0x801F);
  Burst b = run_burst(sim, [&] {
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    const int r = pcap_next_ex(handle, &header, &data);
    if (r == 1) {
      if (header->caplen >= 16 && data[12] == 0xFF && data[13] == 0xAC && data[14] == 0 &&
          data[15] == 0)
        pcap_inject(handle, ack.data(), ack.size());
      count_burst_frame(data, header->caplen);
    } else if (r == 0) {
      pollfd p{fd, POLLIN, 0};
      ::poll(&p, 1, 100);
    }
  });
  pcap_stat stats{};
  if (pcap_stats(handle, &stats) == 0) b.kernel_drops = stats.ps_drop;
  b.ring_mib = ring_mib;
  pcap_close(handle);
  return b;
}

// The library's kernel drop count, from its debug log.
std::atomic<long long> library_kernel_drops{-1};

void note_debug_line(const std::string& line) {
  const std::string tail = " received frames dropped by the kernel so far";
  const std::string head = "KorvexAPI: ";
  if (line.starts_with(head) && line.ends_with(tail))
    library_kernel_drops =
        std::stoll(line.substr(head.size(), line.size() - head.size() - tail.size()));
}

Burst library_burst(SimProcess& sim) {
  platform::set_debug_log_hook(note_debug_line);
  if (Ravik_LC_StartRxCapture(1) != 1) return {};  // plain frames pass while a capture is on
  library_kernel_drops = 0;
  Burst b = run_burst(sim, [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
  std::this_thread::sleep_for(std::chrono::milliseconds(1200));  // the library's next loss check
  b.kernel_drops = static_cast<double>(library_kernel_drops.load());
  Ravik_LC_StopRxCapture(1);
  return b;
}

// A loop's rate and the processor time it took per step.
struct Timed {
  double rate = 0;
  double cpu_us = 0;
};

template <typename F>
Timed timed(int count, F&& run) {
  const double cpu0 = process_cpu_seconds();
  const auto t0 = std::chrono::steady_clock::now();
  run();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return {count / seconds, (process_cpu_seconds() - cpu0) * 1e6 / count};
}

template <typename F>
double per_second(int count, F&& run) {
  return timed(count, std::forward<F>(run)).rate;
}

std::string capture_command(int count, size_t length) {
  return "capture 1 " + std::to_string(count) + " " + std::to_string(length) +
         (length > 756 ? " split force" : " force");
}

constexpr uint16_t kCommandCode = 0x800E;
constexpr uint16_t kCommandAck = 0x400E;

// One thread that sends and then sleeps in poll() until the acknowledgement is there.
Timed raw_commands(RawPeer& peer) {
  const testsupport::Frame command = testsupport::command_frame(kCommandCode);
  peer.drain(20);  // what the library's rounds caused is in the peer's buffer too
  return timed(kCommands, [&] {
    for (int i = 0; i < kCommands; ++i) {
      peer.send(command);
      if (!peer.receive_code(kCommandAck, 1000))
        std::fprintf(stderr, "raw: acknowledgement lost\n");
    }
  });
}

// A raw loop that waits as the library does: a reader thread on a handle of its own polls
// without sleeping for the same moment after each command and otherwise sleeps in poll(); the
// caller waits on an event through the library's own waiter, which watches before it sleeps.
class LibraryLikeRawLoop {
 public:
  explicit LibraryLikeRawLoop(const std::string& interface) {
    char error[PCAP_ERRBUF_SIZE] = {};
    handle_ = pcap_create(interface.c_str(), error);
    if (!handle_) return;
    pcap_set_snaplen(handle_, 2100);
    pcap_set_promisc(handle_, 1);
    pcap_set_immediate_mode(handle_, 1);
    pcap_set_buffer_size(handle_, 4 << 20);
    if (pcap_activate(handle_) < 0 || pcap_setdirection(handle_, PCAP_D_IN) != 0 ||
        pcap_setnonblock(handle_, 1, error) != 0 || (fd_ = pcap_get_selectable_fd(handle_)) < 0) {
      pcap_close(handle_);
      handle_ = nullptr;
      return;
    }
    reader_ = std::thread([this] { read(); });
  }
  ~LibraryLikeRawLoop() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (handle_) pcap_close(handle_);
  }
  LibraryLikeRawLoop(const LibraryLikeRawLoop&) = delete;
  LibraryLikeRawLoop& operator=(const LibraryLikeRawLoop&) = delete;

  Timed run(RawPeer& peer) {
    if (!handle_) return {};
    const testsupport::Frame command = testsupport::command_frame(kCommandCode);
    peer.drain(20);
    return timed(kCommands, [&] {
      for (int i = 0; i < kCommands; ++i) {
        reply_.reset();
        poll_until_ns_ = now_ns() + kBusyPollNs;
        peer.send(command);
        if (!platform::waiter().wait_event(reply_, 1000))
          std::fprintf(stderr, "raw: acknowledgement lost\n");
      }
    });
  }

 private:
  // As the library's receive thread: this long after a command it looks again at once.
  static constexpr int64_t kBusyPollNs = 200'000;

  void read() {
    while (!stop_) {
      pcap_pkthdr* header = nullptr;
      const u_char* data = nullptr;
      const int r = pcap_next_ex(handle_, &header, &data);
      if (r == 1) {
        if (header->caplen >= 16 && data[12] == 0xFF && data[13] == 0xAC &&
            (data[14] << 8 | data[15]) == kCommandAck)
          reply_.set();
      } else if (r < 0) {
        return;
      } else if (now_ns() < poll_until_ns_.load()) {
        std::this_thread::yield();
      } else {
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, 150);
      }
    }
  }

  pcap_t* handle_ = nullptr;
  int fd_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<int64_t> poll_until_ns_{0};
  platform::AutoResetEvent reply_;
  std::thread reader_;
};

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

Timed library_commands() {
  return timed(kCommands, [] {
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
    if (!reports_done.wait_for(lock, std::chrono::seconds(60),
                               [] { return reports_seen >= kReports; }))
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

// What one library loop measures.
enum class LibraryLoop { IdleCpu, Commands, ShortReports, SplitReports, Burst };

Burst run_library_loop(LibraryLoop loop, SimProcess& sim) {
  Burst figure;
  switch (loop) {
    case LibraryLoop::IdleCpu: figure.rate = idle_cpu_share(); break;
    case LibraryLoop::Commands: {
      const Timed t = library_commands();
      figure.rate = t.rate;
      figure.cpu_us = t.cpu_us;
      break;
    }
    case LibraryLoop::ShortReports: figure.rate = library_reports(sim, kShortFrame); break;
    case LibraryLoop::SplitReports: figure.rate = library_reports(sim, kSplitFrame); break;
    case LibraryLoop::Burst: figure = library_burst(sim); break;
  }
  return figure;
}

// One library loop in a child process: the library connects once and runs until its process
// ends, so the raw loops can take turns with it under the same load. A process for each loop,
// not each round: a loop that keeps threads busy leaves them placed on processors in a way the
// next loop would inherit (right after the command loop, reports ran at about half the rate they reach
// in a fresh process). A rate of -1 when the library did not connect.
Burst library_loop(testsupport::VethPair& pair, SimProcess& sim, LibraryLoop loop) {
  Burst figure;
  figure.rate = -1;
  int fds[2];
  if (::pipe(fds) != 0) return figure;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return figure;
  if (child == 0) {
    ::close(fds[0]);
    ::setenv("KORVEX_ADAPTER", pair.host_end().c_str(), 1);
    Ravik_SYS_Init(loop == LibraryLoop::Burst ? on_burst_frame : on_frame);
    char description[60];
    // The parent's handles are mapped here too.
    const double rings_before = packet_ring_mib();
    if (Ravik_SYS_DetectRavikDevice(description) == 1 && Ravik_SYS_ConnectToRavikDevice() == 1) {
      const double ring_mib = packet_ring_mib() - rings_before;
      figure = run_library_loop(loop, sim);
      figure.ring_mib = ring_mib;
    }
    const bool written =
        ::write(fds[1], &figure, sizeof figure) == static_cast<ssize_t>(sizeof figure);
    std::_Exit(written ? 0 : 1);  // the receive thread ends with the process
  }
  ::close(fds[1]);
  if (::read(fds[0], &figure, sizeof figure) != static_cast<ssize_t>(sizeof figure))
    figure.rate = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return figure;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void report(const char* what, const std::vector<double>& raw, const std::vector<double>& library,
            double target) {
  std::vector<double> ratios;
  for (size_t i = 0; i < raw.size(); ++i) ratios.push_back(library[i] / raw[i]);
  const double ratio = median(ratios);
  std::printf("%-44s raw libpcap loop %8.0f/s  library %8.0f/s  ratio %.2f", what, median(raw),
              median(library), ratio);
  if (target > 0) std::printf(" (target >= %.1f%s)", target, ratio >= target ? "" : ", BELOW");
  std::printf("\n");
}

void report_cpu(const char* what, const std::vector<double>& raw_us,
                const std::vector<double>& library_us) {
  std::printf("%-44s raw libpcap loop %6.1f us    library %6.1f us\n", what, median(raw_us),
              median(library_us));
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
  LibraryLikeRawLoop like_library(pair.host_end());
  std::vector<double> raw_a, raw_a_cpu, like_a, like_a_cpu, raw_b, raw_split, lib_a, lib_a_cpu,
      lib_b, lib_split, idle;
  double lib_ring_mib = 0;
  for (int r = 0; r < kRounds; ++r) {
    const Timed sleeping = raw_commands(peer);
    raw_a.push_back(sleeping.rate);
    raw_a_cpu.push_back(sleeping.cpu_us);
    const Timed polling = like_library.run(peer);
    like_a.push_back(polling.rate);
    like_a_cpu.push_back(polling.cpu_us);
    raw_b.push_back(raw_reports(peer, sim, kShortFrame));
    raw_split.push_back(raw_reports(peer, sim, kSplitFrame));
    const Burst commands = library_loop(pair, sim, LibraryLoop::Commands);
    lib_ring_mib = commands.ring_mib;
    const double lib_figures[] = {commands.rate,
                                  library_loop(pair, sim, LibraryLoop::ShortReports).rate,
                                  library_loop(pair, sim, LibraryLoop::SplitReports).rate,
                                  library_loop(pair, sim, LibraryLoop::IdleCpu).rate};
    if (std::any_of(std::begin(lib_figures), std::end(lib_figures),
                    [](double f) { return f < 0; })) {
      std::fprintf(stderr, "bench_device: the library did not connect\n");
      return 1;
    }
    lib_a.push_back(lib_figures[0]);
    lib_a_cpu.push_back(commands.cpu_us);
    lib_b.push_back(lib_figures[1]);
    lib_split.push_back(lib_figures[2]);
    idle.push_back(lib_figures[3]);
  }
  std::printf(
      "bench_device: %d rounds on one veth pair against korvex-sim, raw loop and library taking turns;\n"
      "medians of the rates and of the per-round ratios\n",
      kRounds);
  report("(a) command round trips, raw loop sleeping", raw_a, lib_a, 0);
  report("(a) command round trips, raw loop polling", like_a, lib_a, 0.9);
  report_cpu("(a) CPU per round trip, raw loop sleeping", raw_a_cpu, lib_a_cpu);
  report_cpu("(a) CPU per round trip, raw loop polling", like_a_cpu, lib_a_cpu);
  std::printf("library receive ring: %.1f MiB mapped for its packet handles\n", lib_ring_mib);
  report("(b) captured-frame reports, 64 bytes", raw_b, lib_b, 0.8);
  report("(b) captured-frame reports, 1000 bytes split", raw_split, lib_split, 0.8);
  std::printf("library process CPU while the link is idle: %.1f%% of one core\n",
              100 * median(idle));

  std::vector<double> raw_burst_rates, lib_burst_rates;
  bool all_delivered = true;
  for (int r = 0; r < kBurstRounds; ++r) {
    peer.drain(20);
    const Burst raw = raw_burst(pair.host_end(), sim);
    peer.drain(20);
    const Burst lib = library_loop(pair, sim, LibraryLoop::Burst);
    if (lib.rate < 0) {
      std::fprintf(stderr, "bench_device: the library did not connect\n");
      return 1;
    }
    raw_burst_rates.push_back(raw.rate);
    lib_burst_rates.push_back(lib.rate);
    all_delivered = all_delivered && lib.reports == kBurstFrames && lib.plain == kBurstFrames;
    std::printf(
        "(c) burst round %d: library delivered %.0f/%d reports and %.0f/%d plain frames intact "
        "(%.2f, %.2f), kernel dropped %.0f, ring %.1f MiB; raw reader %.0f and %.0f, kernel dropped "
        "%.0f, ring %.1f MiB\n",
        r + 1, lib.reports, kBurstFrames, lib.plain, kBurstFrames, lib.reports / kBurstFrames,
        lib.plain / kBurstFrames, lib.kernel_drops, lib.ring_mib, raw.reports, raw.plain,
        raw.kernel_drops, raw.ring_mib);
  }
  report("(c) burst of 100,000 reports + 100,000 plain", raw_burst_rates, lib_burst_rates, 0.8);
  std::printf("(c) every frame of every burst delivered intact: %s\n",
              all_delivered ? "yes (1.00)" : "NO");
  return all_delivered ? 0 : 1;
}
