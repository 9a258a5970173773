#include "device/fpga_image.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace device {
namespace {

constexpr uint8_t kMarker[] = {0x40, 0x00, 0x01, 0x00};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads up to and including the marker; false at the end of the file.
bool skip_to_marker(std::FILE* f) {
  size_t matched = 0;
  for (int c; (c = std::fgetc(f)) != EOF;) {
    if (c == kMarker[matched]) {
      if (++matched == sizeof kMarker) return true;
    } else {
      // The marker has no repeated prefix but its first byte.
      matched = c == kMarker[0] ? 1 : 0;
    }
  }
  return false;
}

bool all_ff(const uint8_t* block) {
  return std::all_of(block, block + kFpgaBlockBytes, [](uint8_t b) { return b == 0xFF; });
}

}  // namespace

FpgaImageStatus read_fpga_image(const char* path, std::vector<uint8_t>& blocks) {
  blocks.clear();
  if (!path) return FpgaImageStatus::Unreadable;
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path, "rb"));
  if (!file) return FpgaImageStatus::Unreadable;
  return read_fpga_image(file.get(), blocks);
}

FpgaImageStatus read_fpga_image(std::FILE* file, std::vector<uint8_t>& blocks) {
  blocks.clear();
  if (!skip_to_marker(file))
    return std::ferror(file) ? FpgaImageStatus::Unreadable : FpgaImageStatus::Bad;
  uint8_t block[kFpgaBlockBytes];
  while (std::fread(block, 1, sizeof block, file) == sizeof block) {
    if (blocks.size() == kMaxFpgaBlocks * kFpgaBlockBytes) return FpgaImageStatus::Bad;
    blocks.insert(blocks.end(), block, block + sizeof block);
    if (all_ff(block)) break;
  }
  if (std::ferror(file)) return FpgaImageStatus::Unreadable;
  return blocks.empty() ? FpgaImageStatus::Bad : FpgaImageStatus::Ok;
}

}  // namespace device
