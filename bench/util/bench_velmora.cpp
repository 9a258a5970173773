// The helpers that run for every received frame, against the plain way of doing the same.
#include "util/VelmoraDLL.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_for(int rounds, const std::function<void()>& work) {
  const auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Divides the peer's time by ours, so 2 s against 0.5 s prints 4.00 and a figure below 1 means the
// peer was faster.
void report(const char* what, const char* peer, double ours, double theirs) {
  std::printf("%-34s %6.2f times as fast as %s\n", what, theirs / ours, peer);
}

// Peer: one snprintf a byte.
std::string hex_by_snprintf(const std::vector<uint8_t>& bytes) {
  std::string text;
  // Two digits, a space and the terminating null.
  char pair[4];
  for (uint8_t b : bytes) {
    std::snprintf(pair, sizeof pair, "%02X ", b);
    text += pair;
  }
  return text;
}

// Peer: the textbook big-endian sum with a 64-bit accumulator.
uint16_t checksum_textbook(const std::vector<uint8_t>& bytes) {
  uint64_t sum = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) sum += (bytes[i] << 8) | bytes[i + 1];
  // An odd last byte counts as the high half of a word whose low half is zero.
  if (bytes.size() % 2) sum += bytes.back() << 8;
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  // One fold can leave a new carry, hence the loop above: 0x1FFFF becomes 0x10000, then 1.
  return static_cast<uint16_t>(~sum);
}

}  // namespace

int main() {
  std::vector<uint8_t> frame(1514);
  // 37 is odd, so 256 consecutive bytes take each value once.
  for (size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 37);
  const int rounds = 20000;

  std::string text;
  // Gathers a result from each call and is printed at the end, so the compiler cannot discard the
  // timed work.
  size_t sink = 0;
  const double ours_hex = seconds_for(rounds, [&] {
    hex2hex(&text, frame.data(), static_cast<uint32_t>(frame.size()));
    sink += text.size();
  });
  const double peer_hex = seconds_for(rounds, [&] { sink += hex_by_snprintf(frame).size(); });
  report("hex2hex, 1514-byte frame", "snprintf a byte", ours_hex, peer_hex);

  const double ours_sum = seconds_for(
      rounds, [&] { sink += InternetChecksum(frame.data(), static_cast<uint16_t>(frame.size())); });
  const double peer_sum = seconds_for(rounds, [&] { sink += checksum_textbook(frame); });
  report("InternetChecksum, 1514 bytes", "a textbook 64-bit loop", ours_sum, peer_sum);

  std::printf("(%zu)\n", sink % 10);
  return 0;
}
