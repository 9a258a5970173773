/*
 * Loads each regular file of a folder whole, as a pair of name and text, and sorts the pairs by
 * name, because directory iteration promises no order.
 */
#include "tests/decode/seed_frames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace decodetest {

std::vector<SeedFrame> ReadSeedFrames(const std::string& folder) {
  std::vector<SeedFrame> seeds;
  std::error_code error;
  // With the error_code overload, a folder that cannot be opened gives an empty result, not an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    seeds.push_back({entry.path().filename().string(), text.str()});
  }
  std::sort(seeds.begin(), seeds.end(),
            [](const SeedFrame& a, const SeedFrame& b) { return a.name < b.name; });
  return seeds;
}

}  // namespace decodetest
