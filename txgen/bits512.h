#pragma once
// A 512-bit unsigned value, bit 0 the least significant, for the masked packet preview.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace txgen {

class Bits512 {
 public:
  static constexpr int kWords = 16;
  static constexpr int kBits = 512;

  Bits512() = default;
  explicit Bits512(uint32_t low) { words_[0] = low; }
  // The low `count` bits set (all of them from 512 on).
  static Bits512 LowBits(unsigned count);

  uint32_t Word(int index) const { return words_[static_cast<size_t>(index)]; }
  Bits512 operator&(const Bits512& other) const;
  Bits512 operator|(const Bits512& other) const;
  Bits512 operator~() const;
  // Shifts by 512 bits or more give 0.
  Bits512 operator<<(unsigned count) const;
  Bits512 operator>>(unsigned count) const;
  bool operator==(const Bits512&) const = default;

 private:
  std::array<uint32_t, kWords> words_{};
};

// Hex digits (an optional leading "0x" is dropped), read in groups of 8 from the right, each
// shifted in from below; digits beyond the lowest 128 fall out. The text must be hex digits.
Bits512 HexToBits(std::string_view text);
// The value as `digits` upper-case hex digits, words above those digits left out; the top word
// shows at least the digits of its group.
std::string BitsToHex(const Bits512& value, size_t digits);
// True when the text, without a leading "0x", is hex digits only.
bool IsHexText(std::string_view text);

}  // namespace txgen
