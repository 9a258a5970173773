// The transmit matrix's Apply against the tester simulator over a veth pair, in the same run as
// its peers: the same records sent by direct Ravik_LC_FillTxPkt calls, and the raw command
// round trip of a bare libpcap loop. Each port gets 128 selected rows, a third of them longer
// than 1012 bytes (those take a second data command). Apply runs twice: as the window runs it
// (the click's handler, the program's message pump, both windows shown, the progress bar
// painting) and as the model alone. Figures: window Apply / direct calls (target at most 1.5),
// model Apply / direct calls (target at most 1.1), Apply / (commands x raw round trip), and how
// often the bar painted and the longest the window went without handling its messages.

#include "app/ui/qt_platform_hooks.h"
#include "device/KorvexAPI.h"
#include "tests/support/raw_peer.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"
#include "txgen/matrix_model.h"
#include "txgen/matrix_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <functional>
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
void FillFullMatrix(MatrixModel& model) {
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
}

MatrixModel FullMatrix(int port) {
  MatrixModel model(port);
  FillFullMatrix(model);
  return model;
}

// Counts the bar's paints, and the longest stretch between two turns of the window's message
// handling, seen as the ticks of a zero-interval timer.
class WindowWatch : public QObject {
 public:
  explicit WindowWatch(QProgressBar* bar) {
    bar->installEventFilter(this);
    ticker_.setInterval(0);
    connect(&ticker_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.nsecsElapsed();
      longest_ns_ = std::max(longest_ns_, now - last_ns_);
      last_ns_ = now;
    });
  }
  void Start() {
    paints_ = 0;
    longest_ns_ = 0;
    clock_.start();
    last_ns_ = 0;
    ticker_.start();
  }
  void Stop() {
    longest_ns_ = std::max(longest_ns_, clock_.nsecsElapsed() - last_ns_);
    ticker_.stop();
  }
  int paints() const { return paints_; }
  double longest_ms() const { return static_cast<double>(longest_ns_) / 1e6; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  QTimer ticker_;
  QElapsedTimer clock_;
  qint64 last_ns_ = 0;
  qint64 longest_ns_ = 0;
  int paints_ = 0;
};

int CommandsOf(const std::vector<Ravik_FillTxPkt_T>& records) {
  int commands = 0;
  for (const Ravik_FillTxPkt_T& r : records) commands += r.FrameLength > kFirstDataBytes ? 3 : 2;
  return commands;
}

struct LibraryFigures {
  double window_s = -1;  // both windows' Apply, as a click runs it
  double apply_s = -1;   // both ports' Apply of the model alone
  double direct_s = -1;  // the same records by direct calls
  double own_s = -1;     // Apply without the device: checking, building, the file
  int commands = 0;
  int paints = 0;             // the bars' paints during the windows' Apply
  double longest_gap_ms = 0;  // the longest the windows went without handling messages
  int refused = 0;
};

LibraryFigures RunLibrary(const std::filesystem::path& folder, int round) {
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

  // The windows as the program shows them, their files in the simulator's folder.
  std::filesystem::create_directories(folder / "Config" / "Matrix");
  TfrmMatrix windows[2] = {TfrmMatrix(1), TfrmMatrix(2)};
  WindowWatch watch[2] = {WindowWatch(windows[0].ProgressBar1),
                          WindowWatch(windows[1].ProgressBar1)};
  for (TfrmMatrix& window : windows) {
    window.workspaceDir = [folder] { return folder.string(); };
    FillFullMatrix(window.model());
    window.ShowModel();
    window.show();
  }
  QApplication::processEvents();

  int& failed = figures.refused;
  const auto window_apply = [&] {
    for (WindowWatch& w : watch) w.Start();
    const auto start = std::chrono::steady_clock::now();
    for (TfrmMatrix& window : windows) {
      SetMatrixModified(window.Port(), 1);
      window.btnOkay->click();
      failed += MatrixModified(window.Port()) != 0;
    }
    figures.window_s = Seconds(start);
    for (WindowWatch& w : watch) {
      w.Stop();
      figures.paints += w.paints();
      figures.longest_gap_ms = std::max(figures.longest_gap_ms, w.longest_ms());
    }
  };
  const auto model_apply = [&] {
    const auto start = std::chrono::steady_clock::now();
    for (MatrixModel& model : ports) {
      ApplyHooks hooks;
      hooks.send = [&failed](const Ravik_FillTxPkt_T& r) {
        const bool taken = Ravik_LC_FillTxPkt(r) == 1;
        failed += taken ? 0 : 1;
        return taken;
      };
      int shown = 0;
      hooks.progress = [&shown](int block, int) {
        shown = block;
      };  // what the bar takes, no repaint
      model.Apply(hooks, folder / (std::string("Matrix_Port") + model.port_letter() + ".mtx"));
    }
    figures.apply_s = Seconds(start);
  };
  const auto direct = [&] {
    const auto start = std::chrono::steady_clock::now();
    for (const Ravik_FillTxPkt_T& r : records) failed += Ravik_LC_FillTxPkt(r) != 1;
    figures.direct_s = Seconds(start);
  };
  // One untimed pass first: the link, the caches and the simulator warm up for every figure.
  for (const Ravik_FillTxPkt_T& r : records) failed += Ravik_LC_FillTxPkt(r) != 1;
  // Each round its own order of the three.
  const std::function<void()> runs[3] = {window_apply, model_apply, direct};
  static constexpr int kOrders[6][3] = {{0, 1, 2}, {2, 1, 0}, {1, 0, 2},
                                        {2, 0, 1}, {0, 2, 1}, {1, 2, 0}};
  for (const int run : kOrders[round % 6]) runs[run]();

  const auto start = std::chrono::steady_clock::now();
  for (MatrixModel& model : ports) {
    ApplyHooks hooks;
    int shown = 0;
    hooks.progress = [&shown](int block, int) { shown = block; };
    model.Apply(hooks, folder / (std::string("Matrix_Port") + model.port_letter() + ".mtx"));
  }
  figures.own_s = Seconds(start);
  return figures;
}

// The library connects once and lives until its process ends: each round runs it in a child.
LibraryFigures LibraryRound(const testsupport::VethPair& pair, const std::filesystem::path& folder,
                            int round) {
  LibraryFigures figures;
  int fds[2];
  if (::pipe(fds) != 0) return figures;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return figures;
  if (child == 0) {
    ::close(fds[0]);
    ::setenv("KORVEX_ADAPTER", pair.host_end().c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int argc = 1;
    char name[] = "bench_matrix_apply";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    InstallQtPlatformHooks();
    Ravik_SYS_Init([](const unsigned char*, int32_t, int32_t, int32_t) {});
    char description[60];
    if (Ravik_SYS_DetectRavikDevice(description) == 1 && Ravik_SYS_ConnectToRavikDevice() == 1)
      figures = RunLibrary(folder, round);
    const bool written =
        ::write(fds[1], &figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    std::_Exit(written ? 0 : 1);
  }
  ::close(fds[1]);
  if (::read(fds[0], &figures, sizeof figures) != static_cast<ssize_t>(sizeof figures))
    figures = {};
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
  std::vector<double> raw, window, apply, direct, own, window_to_direct, apply_to_direct,
      apply_to_raw, gaps;
  int commands = 0;
  int paints = -1;
  for (int round = 0; round < kRounds; ++round) {
    const double round_trip = RawRoundTrip(peer);
    const LibraryFigures lib = LibraryRound(pair, folder, round);
    if (lib.apply_s < 0 || lib.direct_s < 0 || lib.window_s < 0) {
      std::fprintf(stderr, "bench_matrix_apply: the library did not connect or load\n");
      return 1;
    }
    if (lib.refused != 0)
      std::fprintf(stderr, "bench_matrix_apply: %d blocks or Applies refused\n", lib.refused);
    commands = lib.commands;
    paints = paints < 0 ? lib.paints : std::min(paints, lib.paints);
    raw.push_back(round_trip);
    window.push_back(lib.window_s);
    apply.push_back(lib.apply_s);
    direct.push_back(lib.direct_s);
    own.push_back(lib.own_s);
    gaps.push_back(lib.longest_gap_ms);
    window_to_direct.push_back(lib.window_s / lib.direct_s);
    apply_to_direct.push_back(lib.apply_s / lib.direct_s);
    apply_to_raw.push_back(lib.window_s / (lib.commands * round_trip));
  }
  const double window_ratio = Median(window_to_direct);
  const double model_ratio = Median(apply_to_direct);
  std::printf(
      "bench_matrix_apply: %d rounds on one veth pair against korvex-sim; 2 x 128 rows, %d commands a run;\n"
      "medians of the times and of the per-round ratios\n",
      kRounds, commands);
  std::printf(
      "raw libpcap round trip %.1f us; direct Ravik_LC_FillTxPkt calls %.1f ms; window Apply %.1f ms; "
      "model Apply %.1f ms, of which its own work (check, records, file) %.1f ms\n",
      1e6 * Median(raw), 1e3 * Median(direct), 1e3 * Median(window), 1e3 * Median(apply),
      1e3 * Median(own));
  std::printf("window Apply / direct calls %.2f (target <= 1.5%s)\n", window_ratio,
              window_ratio <= 1.5 ? "" : ", ABOVE");
  std::printf("model Apply / direct calls %.2f (target <= 1.1%s)\n", model_ratio,
              model_ratio <= 1.1 ? "" : ", ABOVE");
  std::printf("window Apply / (commands x raw round trip) %.2f\n", Median(apply_to_raw));
  std::printf(
      "while the windows applied: the bars painted at least %d times a run; the longest the windows went "
      "without handling messages %.1f ms (median)\n",
      paints, Median(gaps));
  return 0;
}
