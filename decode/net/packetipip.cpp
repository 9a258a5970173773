// An IPv4 header carried inside another (IP in IP): twelve lines over a 20-byte inner header,
// whatever its length field says, then the payload by the inner protocol through a table of
// its own. Nesting ends at the decode's last layer.
#include <span>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/net/packetinternet.h"

namespace decode {

namespace {

// Shows an inner IPv4 header through one fixed table and hands its payload to the decoder chosen
// by the inner protocol byte. DecodeIPIP tests for 20 bytes, adds the lines, closes the layer and
// then hands on, in that order. Unlike DecodeInternet, it stores no header length, start or total
// length in the decode state, so a later decoder that reads those does not get the inner header's
// values from here.
constexpr uint64_t kInnerHeader = 20;

// clang-format off
constexpr FieldSpec kInnerHeaderLines[] = {
    {.label = "Version                       : 0x", .shift = 4, .mask = 0xF},
    {.label = "Length                        : 0x", .mask = 0xF, .scale = 4},
    {.label = "Differentiated Services Field : 0x", .offset = 1},
    {.label = " = Precedence  ", .offset = 1, .form = ValueForm::kBitPattern, .shift = 5, .mask = 7,
     .name = PrecedenceName, .sub = true},
    {.label = " = Delay", .offset = 1, .form = ValueForm::kBitPattern, .shift = 4, .mask = 1,
     .sub = true},
    {.label = " = Throughput", .offset = 1, .form = ValueForm::kBitPattern, .shift = 3, .mask = 1,
     .sub = true},
    {.label = " = Reliability", .offset = 1, .form = ValueForm::kBitPattern, .shift = 2, .mask = 1,
     .sub = true},
    {.label = " = Reserved", .offset = 1, .form = ValueForm::kBitPattern, .mask = 3, .sub = true},
    {.label = "Total Length                  : 0x", .offset = 2, .width = 2},
    {.label = "Identification                : 0x", .offset = 4, .width = 2},
    {.label = "Flags                         : 0x", .offset = 6, .width = 2, .shift = 12, .digits = 4},
    {.label = " = Don't Fragments", .offset = 6, .width = 2, .form = ValueForm::kBitPattern,
     .shift = 14, .mask = 1, .sub = true, .places = 4},
    {.label = " = More Fragments", .offset = 6, .width = 2, .form = ValueForm::kBitPattern,
     .shift = 13, .mask = 1, .sub = true, .places = 4},
    {.label = "Fragment Offset               : 0x", .offset = 6, .width = 2, .mask = 0x1FFF},
    {.label = "Time To Live                  : 0x", .offset = 8},
    {.label = "Protocol                      : 0x", .offset = 9},
    {.label = "Header Checksum               : 0x", .offset = 10, .width = 2},
    {.label = "Source                        : ", .offset = 12, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Destination                   : ", .offset = 16, .width = 4,
     .form = ValueForm::kIpv4},
};
// clang-format on

}  // namespace

void DecodeIPIP(const DecodeCall& call) {
  LayerBuilder layer(call, "IPIP");
  // The size asked for is exactly what the table reads, as its last field, the destination, takes
  // bytes 16 to 19; a longer table would need a larger minimum.
  if (!layer.RequireSize(kInnerHeader, kMalformedText<"IPIP">, Malformed::kUnderTitle)) {
    return;
  }
  // Here h is the position of the inner header in the frame, not a header length as in
  // DecodeInternet.
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  layer.AddFields(kInnerHeaderLines);
  layer.SetLayerEnd(h + kInnerHeader);
  // The payload starts at the value given to SetLayerEnd, so the two layers meet without gap or
  // overlap: with h = 34 the protocol is read at 43 and the payload begins at 54.
  layer.HandOn(FindDecoder(IpipProtocolDecoders(), layer.Frame().Byte(h + 9)), h + kInnerHeader);
}

}  // namespace decode
