// The meter dashboard in PG mode as the GUI thread sees it: the longest gap a 1 ms probe timer
// sees around one sampler tick with every chart at 3,600 points a line, and around the tick that
// saves an hour's history (10 monitor logs of 3,600 lines). Against the 50 ms target and the
// 1,000 ms sampler period. Then a day's log in the meter log viewer: loading it and one pan.
#include "counters/load_meter_log_form.h"
#include "counters/meter_dashboard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {
constexpr int kHour = 3600;
constexpr double kTargetMs = 50;
constexpr double kSamplerPeriodMs = 1000;

// The longest pause between probe ticks while `work` runs once in the event loop.
double LongestGap(const std::function<void()>& work) {
  QElapsedTimer clock;
  double last = 0, worst = 0;
  QTimer probe;
  probe.setTimerType(Qt::PreciseTimer);
  probe.setInterval(1);
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    worst = std::max(worst, now - last);
    last = now;
  });
  QEventLoop loop;
  clock.start();
  probe.start();
  QTimer::singleShot(50, work);
  QTimer::singleShot(200, &loop, &QEventLoop::quit);
  loop.exec();
  return worst;
}

void Print(const char* what, double ms) {
  std::printf(
      "  %-44s longest gap %.2f ms = %.2f x the %.0f ms target = %.4f x the %.0f ms tick: %s\n",
      what, ms, ms / kTargetMs, kTargetMs, ms / kSamplerPeriodMs, kSamplerPeriodMs,
      ms <= kTargetMs ? "met" : "MISSED");
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  namespace fs = std::filesystem;
  const fs::path workspace =
      fs::temp_directory_path() / ("korvex-bench-dashboard-" + std::to_string(::getpid()));
  fs::create_directories(workspace / "Config/Monitor");
  fs::create_directories(workspace / "Record/Monitor");
  fs::create_directories(workspace / "Record/Alarm");
  {
    std::ofstream thresholds(workspace / "Config/Monitor/threshold.trs", std::ios::binary);
    for (int i = 0; i < 29; ++i) thresholds << "2000000000\r\n";
  }
  const QString folder = QString::fromStdString(workspace.string());
  auto* dashboard = new counters::TfrmMeters(nullptr, folder);
  dashboard->resize(714, 597);
  dashboard->show();
  dashboard->StartMeters(folder, 2, true);
  dashboard->tmSetMeterDisplayTimer();
  dashboard->tmSetMeterDisplayTimer();
  dashboard->tbnShowGraphClick();
  dashboard->Timer1->stop();  // ticks come from here only
  for (int i = 0; i < kHour; ++i) dashboard->Timer1Timer();
  std::printf(
      "meter dashboard, PG mode, 12 charts with data, 10 of them line charts, %d samples a line\n",
      kHour);
  Print("sampler tick", LongestGap([&] { dashboard->Timer1Timer(); }));
  dashboard->SaveDue = true;
  Print("sampler tick with the hour's save (10 files)",
        LongestGap([&] { dashboard->Timer1Timer(); }));
  std::size_t files = 0;
  for (const auto& day : fs::directory_iterator(workspace / "Record/Monitor"))
    for (const auto& file : fs::directory_iterator(day.path())) files += file.is_regular_file();
  std::printf("  files written: %zu\n", files);
  delete dashboard;

  // A day's log in the viewer: loading it, and panning along it a sample at a time.
  const fs::path day_log = workspace / "day.csv";
  {
    std::ofstream log(day_log, std::ios::binary);
    log << "Time,Rx Packet/s,Rx Utilization,Error/s,Rx Byte/s,Broadcast/s,Multicast/s\r\n";
    for (int i = 0; i < 86400; ++i)
      log << "\"12:00:00\"," << i % 148809 << "," << i % 100 << ",0," << i * 64 << "," << i % 7
          << ",1\r\n";
  }
  counters::TLoadMeterLogForm viewer;
  viewer.resize(714, 280);
  viewer.show();
  std::printf("meter log viewer, a day's log of 86400 samples, 6 series\n");
  const double load_ms = LongestGap([&] {
    viewer.LoadLogFile(QString::fromStdString(day_log.string()));
    viewer.ShowLogChart();
    viewer.repaint();
  });
  // Once per opened file, so only reported against the tick.
  std::printf("  %-44s longest gap %.2f ms = %.4f x the %.0f ms tick\n", "loading and plotting it",
              load_ms, load_ms / kSamplerPeriodMs, kSamplerPeriodMs);
  Print("a pan 40,000 samples on, with its repaint", LongestGap([&] {
          viewer.PanBy(40000);
          viewer.repaint();
        }));
  fs::remove_all(workspace);
  return 0;
}
