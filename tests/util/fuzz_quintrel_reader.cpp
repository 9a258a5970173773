// Pattern files from anywhere: the reader must never crash, hang or leak, whatever the lines.
#include "util/VelmoraDLL.h"

#include "platform/message_box.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The static initialiser runs on the first input only, and the hook then answers boxes for later
  // inputs too, so no run waits for a button.
  static const bool quiet = [] {
    platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons b,
                                      platform::Icon) { return platform::default_answer(b); });
    return true;
  }();
  (void)quiet;

  // The reader takes a path, so the input goes into a memory file named through /proc/self/fd. The
  // descriptor must stay open until the load returns.
  const int fd = ::memfd_create("pattern-file", 0);
  if (fd < 0) return 0;
  if (size > 0 && ::write(fd, data, size) != static_cast<ssize_t>(size)) {
    ::close(fd);
    return 0;
  }
  VMPatternData_T* patterns = nullptr;
  uint16_t count = 0;
  if (LoadQuintrel(&patterns, count, "/proc/self/fd/" + std::to_string(fd)) == 1 && count > 0) {
    // The caller owns the array and each FrameText. The texts are freed first, because their
    // pointers lie in the array.
    for (uint16_t i = 0; i < count; ++i) {
      if (!patterns[i].FrameText) std::abort();
      std::free(patterns[i].FrameText);
    }
    std::free(patterns);
  }
  ::close(fd);
  return 0;
}
