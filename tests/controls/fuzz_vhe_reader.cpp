// Any bytes as a .vhe file and as the hex text of a pattern: bounded, never a crash.
#include "controls/hex_pattern.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::istringstream file(input);
  const std::vector<uint8_t> pattern = controls::ReadVhePattern(file);
  if (pattern.size() > controls::kPatternCapacity || pattern.size() > size) std::abort();
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != data[i]) std::abort();

  const controls::HexTextPattern parsed = controls::PatternFromHexText(input);
  if (parsed.bytes.size() > controls::kPatternCapacity || parsed.groups != size / 3) std::abort();
  // The pattern's own text reads back as the same bytes.
  const std::string text = controls::PatternToHexText(pattern.data(), pattern.size());
  if (controls::PatternFromHexText(text).bytes != pattern) std::abort();
  return 0;
}
