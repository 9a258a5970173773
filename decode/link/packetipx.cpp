// IPX: the 30-byte header; the packet type selects nothing and the bytes after it are not
// shown.
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

// Only the all-ones value gets a note; every other checksum, zero included, returns an empty
// string.
std::string ChecksumNote(uint64_t checksum) {
  return checksum == 0xFFFF ? "Checksum is not used" : "";
}

// Compares the whole 16-bit socket, and serves both the destination and the source line, so a
// packet with 0x0452 at both ends is named twice.
std::string IpxSocketName(uint64_t socket) { return socket == 0x0452 ? "SAP" : ""; }

constexpr FieldSpec kIpxHeader[] = {
    {.label = "Checksum            : 0x", .offset = 0, .width = 2, .name = ChecksumNote},
    {.label = "Packet Length       : 0x", .offset = 2, .width = 2},
    {.label = "Transparent Control : 0x", .offset = 4},
    {.label = "Packet Type         : 0x", .offset = 5},
    {.label = "Destination Network : 0x", .offset = 6, .width = 4},
    {.label = "Destination Node    : ", .offset = 10, .width = 6, .form = ValueForm::kMac},
    {.label = "Destination Socket  : 0x", .offset = 16, .width = 2, .name = IpxSocketName},
    {.label = "Source Network      : 0x", .offset = 18, .width = 4},
    {.label = "Source Node         : ", .offset = 22, .width = 6, .form = ValueForm::kMac},
    {.label = "Source Socket       : 0x", .offset = 28, .width = 2, .name = IpxSocketName},
};

// The last field, the source socket, starts at 28 and is two bytes wide, so 30 is the smallest
// size that covers every line of the table. Keep the two in step.
constexpr uint64_t kIpxLength = 30;

}  // namespace

void DecodeIPX(const DecodeCall& call) {
  LayerBuilder layer(call, "IPX ( Internet Packet Exchange Protocol )");
  layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kIpxLength, kMalformedText<"IPX">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kIpxHeader);
  layer.WriteCount();
  // The end comes from the fixed header size, not from the Packet Length field, which is only
  // displayed.
  layer.SetLayerEnd(layer.Offset() + kIpxLength);
}

}  // namespace decode
