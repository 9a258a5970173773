// Decodes share nothing: eight threads, each with its own model, dump what one thread does.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/seed_frames.h"

namespace {

using namespace decodetest;

std::string DumpAll(const std::vector<SeedFrame>& seeds, size_t rounds) {
  // One model serves all decodes of a call, so each decode after the first runs on a used model.
  decode::DecodeModel model;
  std::string out;
  for (size_t round = 0; round < rounds; ++round) {
    for (const SeedFrame& seed : seeds) {
      decode::DecodeFrame(seed.text, model);
      out += DumpOf(model, true);
    }
  }
  return out;
}

TEST(DecodeThreads, EightThreadsDumpWhatOneDoes) {
  const std::vector<SeedFrame> seeds = ReadSeedFrames(DECODE_SEED_FOLDER);
  // Without seeds every dump would be empty and the comparison would pass without testing
  // anything.
  ASSERT_GT(seeds.size(), 50u);
  constexpr size_t kRounds = 20;
  const std::string expected = DumpAll(seeds, kRounds);
  // Sized before any thread starts: each thread holds a reference to its own string, which a
  // growing vector would invalidate.
  std::vector<std::string> dumps(8);
  std::vector<std::thread> threads;
  for (std::string& dump : dumps) {
    threads.emplace_back([&seeds, &dump] { dump = DumpAll(seeds, kRounds); });
  }
  // All threads must have ended before their strings are read.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& dump : dumps) EXPECT_TRUE(dump == expected);
}

}  // namespace
