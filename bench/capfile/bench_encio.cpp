// Reads and writes a 10,000-frame capture file (frames of 60 to 1518 bytes) with encio and
// with the format's other implementation on the same data in the same run, and prints the
// ratios (peer time / our time; above 1.0 we are faster).
#include "capfile/encio.h"
#include "tests/capfile/enc_testkit.h"
#include "tests/capfile/run_program.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// Odd, so the sorted times have a true middle: with 9 runs, times[4] has four values on each side.
constexpr int kRuns = 9;

// Median wall time of kRuns runs, in milliseconds.
double median_ms(const std::function<void()>& run) {
  std::vector<double> times;
  for (int i = 0; i < kRuns; ++i) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Only exit code 0 counts as success. Time measured around this call includes starting the peer's
// process.
bool run_peer(const std::vector<std::string>& argv) {
  return enctest::run_program(argv[0], {argv.begin() + 1, argv.end()}).exit_code == 0;
}

void report(const char* what, double ours, const char* peer, double theirs) {
  std::printf("%-34s encio %8.2f ms   %-28s %8.2f ms   ratio %5.2f\n", what, ours, peer, theirs,
              theirs / ours);
}

}  // namespace

int main() {
  enctest::ScopedTimeZone zone("UTC");
  testsupport::TempFolder dir;
  // The int64_t comes first in the product because its value, about 1.14e18, does not fit in 32
  // bits.
  const auto frames =
      enctest::mixed_frames(EncMaxFrames, int64_t{1136998800} * 1000000000, 200, 42);
  const enctest::EncRecords records(frames);
  const std::string ours = dir.file("ours.enc");
  const std::string pcap = dir.file("frames.pcap");
  const std::string theirs = dir.file("theirs.enc");
  enctest::write_pcap(pcap, frames);

  ExportToSnifferENC(records.data(), records.size(), true, ours, "");
  // The loader is given a pointer and no capacity, so the array has room for EncMaxFrames from the
  // start. The timed reads reuse it.
  std::vector<EncFrame_T> loaded(EncMaxFrames);
  int32_t count = 0;
  if (LoadFromSnifferEnc(loaded.data(), &count, ours) != 1 || count != EncMaxFrames) {
    std::fprintf(stderr, "bench_encio: our own file did not read back\n");
    return 1;
  }
  for (int32_t i = 0; i < count; ++i) std::free(loaded[static_cast<size_t>(i)].text);
  // The timed runs ignore run_peer's result, so a missing tool would be measured as a very quick
  // peer. This check stops the benchmark first.
  if (!run_peer({"capinfos", "-c", ours}) ||
      !run_peer({"editcap", "-F", "ngsniffer", pcap, theirs})) {
    std::fprintf(stderr, "bench_encio: capinfos/editcap not usable (package tshark)\n");
    return 1;
  }

  std::printf("10,000 frames of 60-1518 bytes, %d runs each, medians\n", kRuns);
  // Freeing the texts is part of our measured time. Without it, each run would overwrite the
  // pointers and keep another 10,000 texts allocated.
  const double read_ours = median_ms([&] {
    int32_t n = 0;
    LoadFromSnifferEnc(loaded.data(), &n, ours);
    for (int32_t i = 0; i < n; ++i) std::free(loaded[static_cast<size_t>(i)].text);
  });
  report("read", read_ours, "capinfos", median_ms([&] { run_peer({"capinfos", ours}); }));
  report("read", read_ours, "capinfos -c (count only)", median_ms([&] {
           run_peer({"capinfos", "-c", ours});
         }));
  // The records were built beforehand, so this times the export alone, while editcap also has to
  // read its pcap input.
  const double write_ours =
      median_ms([&] { ExportToSnifferENC(records.data(), records.size(), true, ours, ""); });
  report("write", write_ours, "editcap -F ngsniffer", median_ms([&] {
           run_peer({"editcap", "-F", "ngsniffer", pcap, theirs});
         }));
  return 0;
}
