// RTP: the first 16 bytes, the first two as bit-field lines, then sequence, timestamp, SSRC and
// one CSRC word. A leaf.
#include <span>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint64_t kFixedStart = 16;

constexpr FieldSpec kWords[] = {
    {.label = "SequenceNumber    : 0x", .offset = 2, .width = 2, .closing = Closing::kBare},
    {.label = "Timestamp         : 0x", .offset = 4, .width = 4, .closing = Closing::kBare},
    {.label = "SSRC              : 0x", .offset = 8, .width = 4},
    {.label = "CSRC              : 0x", .offset = 12, .width = 4, .closing = Closing::kBare},
};

// prefix + the bits of mask << shift among the byte's eight places + suffix.
std::string BitsLine(std::string_view prefix, uint8_t byte, uint32_t shift, uint64_t mask,
                     std::string_view suffix) {
  return std::string(prefix) + BitPatternText(byte, 1, 8, shift, mask) + std::string(suffix);
}

}  // namespace

void DecodeRTP(const DecodeCall& call) {
  LayerBuilder layer(call, "RTP(  Real-Time Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  if (!layer.RequireSize(kFixedStart, kMalformedText<"RTP">, Malformed::kUnderTitle)) {
    return;
  }
  const uint8_t b0 = layer.Frame().Byte(o);
  const uint8_t b1 = layer.Frame().Byte(o + 1);
  const ByteRange first{o, o + 1};
  const ByteRange second{o + 1, o + 2};
  layer.AddField(BitsLine("Ver               : ", b0, 6, 3, " = Version"), first);
  layer.AddField(BitsLine("P                 : ", b0, 5, 1, " = Padding"), first);
  layer.AddField(BitsLine("X                 : ", b0, 4, 1, " = Extension"), first);
  layer.AddField(
      BitsLine("CC                : ", b0, 0, 0xF, " = CSRC Count : ") + DecimalText(b0 & 0xFu),
      first);
  layer.AddField(BitsLine("M                 : ", b1, 7, 1, " = Marker"), second);
  layer.AddField("PayLoadType       : 0x" + HexText(b1 & 0x7Fu, 1), second);
  layer.AddFields(kWords);
  layer.SetLayerEnd(o + kFixedStart);
}

}  // namespace decode
