// libFuzzer target: any bytes as a capture file through the reader. Checks what the reader
// promises callers: a count within the array and texts that match their lengths.
#include "capfile/encio.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One in-memory file, rewritten for each input and opened by its /proc path.
  static const int fd = memfd_create("encio-fuzz", 0);
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  static std::vector<EncFrame_T> frames(EncMaxFrames);
  if (fd < 0 || ftruncate(fd, 0) != 0) std::abort();
  if (size > 0 && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) std::abort();

  constexpr int32_t untouched = -1;
  int32_t count = untouched;
  const int32_t result = LoadFromSnifferEnc(frames.data(), &count, path);
  if (result != 0 && result != 1) std::abort();
  if (result == 1 && count == untouched) std::abort();
  if (count != untouched && (count < 0 || count > EncMaxFrames)) std::abort();
  for (int32_t i = 0; i < count; ++i) {
    const size_t length = static_cast<uint16_t>(frames[static_cast<size_t>(i)].length);
    if (length == 0 || std::strlen(frames[static_cast<size_t>(i)].text) != 3 * length) std::abort();
    std::free(frames[static_cast<size_t>(i)].text);
  }
  return 0;
}
