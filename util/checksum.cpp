/*
 * Computes the checksum of a packet given as hex text. PatternCheckSum turns the text into bytes,
 * zeroes the checksum field that the mode selects, and sums the header or segment, with a pseudo
 * header for modes 3 and 4.
 */
#include "util/VelmoraDLL.h"
#include "util/hex_digit.h"
#include "util/internet_checksum.h"
#include "util/number_text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

// The work buffer has room for the highest fixed offset the modes read or zero beyond the bytes
// converted; bytes the text does not give read as zero and are never summed.
constexpr size_t kFixedFieldsEnd = 38;
// The segment is taken from byte 20 whatever header length the image states.
constexpr size_t kSegmentStart = 20;

// count receives the bytes really given, while the vector is 38 longer, so even an empty text
// leaves offsets 0 to 37 readable.
std::vector<uint8_t> image_bytes(std::string_view hex, size_t& count) {
  count = hex.size() / 2;  // a lone last digit is ignored
  std::vector<uint8_t> bytes(count + kFixedFieldsEnd, 0);
  for (size_t k = 0; k < count; ++k) {
    const char high = hex[2 * k], low = hex[2 * k + 1];
    const int h = hexdigit::StrictValue(high);
    if (h < 0) velmora::throw_not_integer(std::string("0x") + high);
    const int l = hexdigit::StrictValue(low);
    if (l < 0) velmora::throw_not_integer(std::string("0x") + low);
    bytes[k] = static_cast<uint8_t>(h * 16 + l);
  }
  return bytes;
}

// Layout: both addresses from bytes 12 to 19 of the IP header, a zero byte, the protocol, then the
// length with its high byte first.
std::array<uint8_t, 12> pseudo_header(const std::vector<uint8_t>& ip, uint8_t protocol,
                                      uint8_t length_high, uint8_t length_low) {
  std::array<uint8_t, 12> header{};
  std::copy(ip.begin() + 12, ip.begin() + 20, header.begin());
  header[9] = protocol;
  header[10] = length_high;
  header[11] = length_low;
  return header;
}

}  // namespace

uint16_t InternetChecksum(const uint8_t* data, uint16_t length) {
  return internet_checksum::InternetChecksum(data, length);
}

uint16_t PseudoHeaderChecksum(const uint8_t* pseudo_header, uint16_t pseudo_length,
                              const uint8_t* segment, uint16_t segment_length) {
  return internet_checksum::PseudoHeaderChecksum(pseudo_header, pseudo_length, segment,
                                                 segment_length);
}

uint8_t PatternCheckSum(std::string text, uint8_t mode, uint16_t* result, uint16_t first) {
  // first is 1-based and counts characters, not bytes: 3 skips one byte, while 0 and 1 both skip
  // nothing.
  const size_t skip = first > 0 ? first - 1u : 0u;
  const std::string_view hex =
      skip < text.size() ? std::string_view(text).substr(skip) : std::string_view();
  size_t count = 0;
  std::vector<uint8_t> ip = image_bytes(hex, count);

  // A length taken from the image never reaches past the bytes converted.
  auto clipped = [count](size_t from, size_t length) {
    return static_cast<uint16_t>(from >= count ? 0 : std::min(length, count - from));
  };
  // The low four bits count 32-bit words: 0x45 gives 5 * 4 = 20 bytes.
  const size_t ihl = (ip.front() & 0x0Fu) * 4u;
  const uint8_t* segment = ip.data() + kSegmentStart;

  switch (mode) {
    case 0:
      ip[10] = ip[11] = 0;
      *result = InternetChecksum(ip.data(), clipped(0, ihl));
      break;
    case 1:
    case 2: {
      ip[22] = ip[23] = 0;
      // With 60 bytes and a 20-byte header this is 40. If the header length exceeds count the
      // difference wraps to a large value, which clipped() cuts to the bytes present.
      const size_t message_length = (count - ihl) & 0xFFFF;  // the difference taken as 16 bits
      *result = InternetChecksum(segment, clipped(kSegmentStart, message_length));
      break;
    }
    case 3: {
      ip[36] = ip[37] = 0;
      // The high four bits count 32-bit words, so 0x50 gives 20; the maximum of 60 fits the single
      // length byte passed below.
      const size_t header_length = (ip[32] >> 4) * 4u;
      const auto pseudo = pseudo_header(ip, 6, 0, static_cast<uint8_t>(header_length));
      *result = PseudoHeaderChecksum(pseudo.data(), pseudo.size(), segment,
                                     clipped(kSegmentStart, header_length));
      break;
    }
    case 4: {
      ip[26] = ip[27] = 0;
      const size_t udp_length = ip[24] * 256u + ip[25];
      // The pseudo header carries the length as the image states it; only the summed range is
      // clipped.
      const auto pseudo = pseudo_header(ip, 17, ip[24], ip[25]);
      *result = PseudoHeaderChecksum(pseudo.data(), pseudo.size(), segment,
                                     clipped(kSegmentStart, udp_length));
      break;
    }
    default: break;
  }
  return 1;
}
