#pragma once
// The frames of the chain fuzzer's seed corpus (one a dispatch path, growing with the
// decoders): the eight-thread test and the benchmark decode them too.

#include <string>
#include <vector>

namespace decodetest {

struct SeedFrame {
  std::string name;  // the seed file's name
  std::string text;  // its FrameHexText
};

// Every seed of the folder, in name order.
std::vector<SeedFrame> ReadSeedFrames(const std::string& folder);

}  // namespace decodetest
