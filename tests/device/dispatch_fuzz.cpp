// Arbitrary frames into the receive dispatch, with no adapter behind it. The input is a flags
// byte (bit 0 and 1: capture on port A, B) followed by frames, each a big-endian 16-bit length
// and that many bytes.
#include "device/KorvexAPI.h"
#include "device/library_state.h"
#include "device/receive.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

volatile uint8_t sink;

// Reads every byte the library hands over, so a report longer than its buffer shows.
void touch(const unsigned char* frame, int32_t length, int32_t, int32_t) {
  uint8_t sum = 0;
  for (int32_t i = 0; i < length; ++i) sum = static_cast<uint8_t>(sum + frame[i]);
  sink = sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Ravik_SYS_Init(touch);
  device::port_state(1).capture_on.store(data[0] & 1);
  device::port_state(2).capture_on.store(data[0] & 2);
  size_t at = 1;
  while (at + 2 <= size) {
    size_t length = static_cast<size_t>(data[at] << 8 | data[at + 1]);
    at += 2;
    if (length > size - at) length = size - at;
    // The receive thread copies at most its buffer's size. Each frame gets a buffer of exactly
    // its length, so a read past the frame shows even where the receive buffer would hide it.
    const size_t copied = std::min(length, device::kReceiveBufferBytes);
    std::vector<uint8_t> frame(data + at, data + at + copied);
    device::dispatch_received_frame(frame.data(), frame.size(), 1, 2);
    at += length;
  }
  return 0;
}
