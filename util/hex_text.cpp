#include "util/VelmoraDLL.h"
#include "util/hex_digit.h"
#include "util/number_text.h"

#include <algorithm>
#include <string_view>

namespace {

// What the two reshaping helpers give for the text "0".
constexpr std::string_view kAllOnes = "FFFFFFFFFFFF";

// Spaced hex to packed: drops the character after each pair (every third one).
std::string remove_every_third(std::string_view text) {
  std::string packed;
  packed.reserve(text.size() - text.size() / 3);
  for (size_t i = 0; i < text.size(); ++i)
    if (i % 3 != 2) packed += text[i];
  return packed;
}

}  // namespace

uint8_t IsStrInt(std::string text) { return velmora::parse_int32(text).has_value(); }

uint8_t IsStrFloat(std::string text) { return velmora::parse_double(text).has_value(); }

int32_t HexToInt(std::string text) {
  if (text.compare(0, 2, "0x") != 0) text.insert(0, "0x");
  const auto value = velmora::parse_int32(text);
  if (!value) velmora::throw_not_integer(text);
  return *value;
}

std::string* hex2hex(std::string* result, const uint8_t* bytes, uint32_t length) {
  const size_t count = length & 0xFFFFu;
  std::string text(count * 3, ' ');
  for (size_t i = 0; i < count; ++i) {
    text[3 * i] = hexdigit::kUpper[bytes[i] >> 4];
    text[3 * i + 1] = hexdigit::kUpper[bytes[i] & 0x0F];
  }
  *result = std::move(text);
  return result;
}

std::string* RawDataHexI2HexII(std::string* result, std::string packed, std::string /*unused*/) {
  if (packed == "0") {
    *result = kAllOnes;
    return result;
  }
  // A blank after every two characters; a lone last character gets one too.
  std::string spaced;
  spaced.reserve(packed.size() + packed.size() / 2 + 1);
  for (size_t i = 0; i < packed.size(); i += 2) {
    spaced.append(packed, i, 2);
    spaced += ' ';
  }
  *result = std::move(spaced);
  return result;
}

std::string* RawDataHexII2HexI(std::string* result, std::string spaced) {
  if (spaced == "0")
    *result = kAllOnes;
  else
    *result = remove_every_third(spaced);
  return result;
}

uint8_t TransferRawData(uint8_t* buffer, std::string spaced, uint16_t* position) {
  const std::string packed = remove_every_third(spaced);
  const size_t start = *position;
  // The position is 16 bits wide: what would carry it past 65535 is not stored.
  const size_t count = std::min(packed.size() / 2, size_t{0xFFFF} - start);
  for (size_t k = 0; k < count; ++k) {
    try {
      buffer[start + k] = static_cast<uint8_t>(HexToInt(packed.substr(2 * k, 2)) & 0xFF);
    } catch (const ConversionError&) {
      return 1;
    }
  }
  *position = static_cast<uint16_t>(start + count);
  return 1;
}
