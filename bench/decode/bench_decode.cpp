// decode-dump against the peer decoder, `tshark -n -V`, on the same 10,000-frame capture that
// holds every dispatch path (the chain fuzzer's seeds, over and over): whole processes, output
// thrown away, best of three runs each, in the same run.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/pcap_files.h"
#include "tests/decode/program_run.h"
#include "tests/decode/seed_frames.h"

namespace {

constexpr size_t kFrames = 10'000;
constexpr int kRuns = 3;

// The frame bytes of a seed's text, as the decode takes them.
decodetest::Bytes BytesOf(const std::string& text) {
  decode::DecodeModel model;
  decode::DecodeFrame(text, model);
  const auto bytes = model.FrameBytes();
  return {bytes.begin(), bytes.end()};
}

// Seconds of the fastest of kRuns runs, or a negative value when a run failed.
double BestSeconds(const std::string& program, const std::vector<std::string>& args) {
  double best = 1e30;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    if (decodetest::RunDiscardingOutput(program, args) != 0) return -1;
    best = std::min(
        best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main() {
  const std::vector<decodetest::SeedFrame> seeds = decodetest::ReadSeedFrames(DECODE_SEED_FOLDER);
  if (seeds.empty()) {
    std::printf("bench_decode: no seed frames in %s\n", DECODE_SEED_FOLDER);
    return 1;
  }
  std::vector<decodetest::Bytes> frames;
  for (size_t i = 0; i < kFrames; ++i) frames.push_back(BytesOf(seeds[i % seeds.size()].text));
  testsupport::TempFolder folder;
  const std::string pcap = folder.file("mixed.pcap");
  if (!decodetest::WritePcap(pcap, frames)) {
    std::printf("bench_decode: cannot write %s\n", pcap.c_str());
    return 1;
  }
  const double ours = BestSeconds(DECODE_DUMP_PATH, {pcap});
  const double peer = BestSeconds("tshark", {"-n", "-V", "-r", pcap});
  std::printf("decode-dump: %zu frames (%zu dispatch paths) in %.3f s, %.2f us a frame\n", kFrames,
              seeds.size(), ours, ours / kFrames * 1e6);
  if (peer < 0) {
    std::printf("tshark -n -V failed or is missing: peer comparison skipped\n");
    return ours < 0 ? 1 : 0;
  }
  std::printf("tshark -n -V: %.3f s, %.2f us a frame\n", peer, peer / kFrames * 1e6);
  std::printf("ratio tshark / decode-dump: %.1fx (target >= 10x)\n", peer / ours);
  return ours < 0 ? 1 : 0;
}
