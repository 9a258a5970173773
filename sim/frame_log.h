#pragma once
// The simulator's log: one line per frame either way (time, direction, EtherType, code, length,
// hex) and one line per notable event, so a test can read back exactly what crossed the wire.

#include "sim/frame.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace sim {

class FrameLog {
 public:
  // nullptr logs nowhere. The log does not own the stream.
  explicit FrameLog(std::FILE* out) : out_(out) {}

  void frame(uint64_t now_us, bool sent, ByteView frame);
  void note(uint64_t now_us, std::string_view text);
  void flush();

 private:
  void stamp(uint64_t now_us);
  std::FILE* out_;
};

// Lower-case hex of the bytes, no separators.
std::string to_hex(ByteView bytes);

}  // namespace sim
