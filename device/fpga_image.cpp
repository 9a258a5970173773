#include "device/fpga_image.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace device {
namespace {

constexpr uint8_t kMarker[] = {0x40, 0x00, 0x01, 0x00};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Only a regular file is an image: a pipe would block the open until a writer comes, and a
// device such as /dev/zero would be read without end.
std::FILE* open_regular_file(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  std::FILE* file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
  if (!file) ::close(fd);
  return file;
}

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
  std::unique_ptr<std::FILE, FileCloser> file(open_regular_file(path));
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
