#pragma once
// Seeded random bytes for the oracle tests' frames, so every run compares the same frames.

#include <cstdint>
#include <random>

#include "tests/decode/decode_test_support.h"

namespace decodetest {

class SeededBytes {
 public:
  explicit SeededBytes(uint32_t seed) : engine_(seed) {}
  uint8_t Byte() {
    return static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(engine_));
  }
  Bytes Some(size_t count) {
    Bytes bytes(count);
    for (uint8_t& b : bytes) b = Byte();
    return bytes;
  }

 private:
  std::mt19937 engine_;
};

}  // namespace decodetest
