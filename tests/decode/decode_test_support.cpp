/*
 * Makes the input and the comparable output of the decode tests: a payload gets an Ethernet
 * header, the bytes become hex text for the decoder, and the decoded model becomes dump text.
 */
#include "tests/decode/decode_test_support.h"

#include "decode/core/dump_text.h"
#include "decode/core/field_text.h"

namespace decodetest {

// The blank also follows the last byte, so n bytes give 3n characters.
std::string FrameText(const Bytes& bytes) {
  std::string text;
  for (uint8_t byte : bytes) text += decode::HexText(byte, 2) + " ";
  return text;
}

// Adds no padding or checksum; the frame is 14 bytes plus the payload.
Bytes EthernetFrame(uint16_t type, const Bytes& payload) {
  Bytes frame = {0x00,
                 0x11,
                 0x22,
                 0x33,
                 0x44,
                 0x55,
                 0x66,
                 0x77,
                 0x88,
                 0x99,
                 0xAA,
                 0xBB,
                 static_cast<uint8_t>(type >> 8),
                 static_cast<uint8_t>(type)};
  for (uint8_t byte : payload) frame.push_back(byte);
  return frame;
}

std::string DumpOf(const decode::DecodeModel& model, bool ranges) {
  std::string out;
  decode::AppendDump(model, {.ranges = ranges, .at = std::nullopt}, out);
  return out;
}

}  // namespace decodetest
