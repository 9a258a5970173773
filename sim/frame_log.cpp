/*
 * Writes each log entry as a line with the time in front, or nothing when the stream is null.
 */
#include "sim/frame_log.h"

namespace sim {

std::string to_hex(ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

void FrameLog::stamp(uint64_t now_us) {
  // Pads the microseconds to six digits, so 1000050 prints as 1.000050. Callers must have tested
  // the stream first.
  std::fprintf(out_, "%llu.%06llu", static_cast<unsigned long long>(now_us / 1000000),
               static_cast<unsigned long long>(now_us % 1000000));
}

void FrameLog::frame(uint64_t now_us, bool sent, ByteView frame) {
  if (!out_) return;
  stamp(now_us);
  std::fprintf(out_, " %s %04x %04x %zu %s\n", sent ? "tx" : "rx", get16(frame, 12),
               get16(frame, 14), frame.size(), to_hex(frame).c_str());
}

void FrameLog::note(uint64_t now_us, std::string_view text) {
  if (!out_) return;
  stamp(now_us);
  // A string_view need not end in a zero byte, so the precision bounds the read.
  std::fprintf(out_, " -- %.*s\n", static_cast<int>(text.size()), text.data());
}

void FrameLog::flush() {
  if (out_) std::fflush(out_);
}

}  // namespace sim
