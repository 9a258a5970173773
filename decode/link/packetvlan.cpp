// IEEE 802.1Q tag: tag protocol identifier, priority, CFI and VLAN ID, then the inner EtherType
// dispatched as for an untagged frame, or an 802.3 length shown as a SNAP pseudo-layer in
// front of the LLC header.
#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

// clang-format off
constexpr FieldSpec kTag[] = {
    {.label = "Tag protocol identifier                : 0x", .offset = 0, .width = 2,
     .closing = Closing::kTight},
    {.label = "User Priority                          : 0x", .offset = 2, .width = 2,
     .form = ValueForm::kDecimal, .shift = 13, .mask = 7},
    {.label = "CFI                                    : 0x", .offset = 2, .width = 2,
     .form = ValueForm::kDecimal, .shift = 12, .mask = 1},
    {.label = "VID                                    : ", .offset = 2, .width = 2,
     .form = ValueForm::kDecimal, .mask = 0x0FFF},
};
// clang-format on

constexpr uint64_t kTagLength = 4;
constexpr uint64_t kInnerLength = 2;
constexpr uint32_t kMaxLength = 1500;  // inner values up to here are 802.3 lengths
constexpr uint32_t kVlanType = 0x8100;
constexpr uint32_t kIpv4Type = 0x0800;

// The bytes after the IPv4 header, as a top-level line after everything the IPv4 decoder and
// those after it added. Only the header this call handed on counts, and only when it passed
// the IPv4 size test: the IPv4 decoder records its start (and header length) after that test,
// and no decoder above IPv4 calls it again.
void AddBytesAfterIpv4(const LayerBuilder& tag, uint64_t ipv4Offset) {
  const DecodeState& state = tag.State();
  if (state.Ipv4Start != ipv4Offset) return;
  const uint64_t after = ipv4Offset + state.IpHeaderLength;
  const uint64_t length = tag.FrameLength();
  if (after >= length) return;
  DecodeModel& model = tag.Call().model;
  const NodeId line = model.AddTopLevel("Datas: ( " + DecimalText(length - after) + " bytes )");
  // Its range sits at its own top-level position, never over an upper layer's.
  const int32_t position = model.Position(line);
  model.SetLayerNode(position, line);
  model.SetLayerRange(position, {after, length});
}

void DispatchInnerType(LayerBuilder& tag, uint32_t type) {
  const uint64_t inner = tag.Offset() + kTagLength;
  const ProtocolDecoder next = type == kVlanType ? nullptr : FindDecoder(EtherTypeDecoders(), type);
  if (next == nullptr) return;
  tag.AddField("Type                                   : 0x" + HexDecimalText(type, 4) + " )",
               {inner, inner + kInnerLength});
  tag.WriteCount();
  const uint64_t payload = inner + kInnerLength;
  tag.HandOn(next, payload);
  if (type == kIpv4Type) AddBytesAfterIpv4(tag, payload);
}

// An 802.3 length inside the tag: the pseudo-layer "SNAP( Ethenet SNAP Header )" with the
// length, then LLC, which hands on to IPv4 or IPX only when the length is above 4.
void AddLengthLayer(const LayerBuilder& tag, uint32_t length) {
  const DecodeCall& call = tag.Call();
  const int32_t layer = call.layer + 1;
  if (layer > kLastLayer) return;
  const uint64_t at = tag.Offset() + kTagLength;
  LayerBuilder pseudo(DecodeCall{call.frame, call.model, call.state, at, layer, tag.NextField(), 0},
                      "SNAP( Ethenet SNAP Header )");
  pseudo.SetLayerStart(at);
  pseudo.AddField("Data Length               : 0x" + HexDecimalText(length, 4) + " ) ",
                  {at, at + kInnerLength});
  pseudo.SetLayerEnd(at + kInnerLength);
  pseudo.WriteCount();
  pseudo.HandOn(DecodeLLC, at + kInnerLength, length);
}

}  // namespace

void DecodeVLAN(const DecodeCall& call) {
  LayerBuilder layer(call, "VLAN ( Virtual Local Area Network )");
  if (!layer.RequireSize(
          kTagLength, kMalformedText<"VLAN", "VLAN", MalformedWording::kNoBlankBeforeSecondPacket>,
          Malformed::kUnderTitle)) {
    return;
  }
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  layer.AddFields(kTag);
  layer.SetLayerEnd(o + kTagLength);
  layer.WriteCount();
  const uint32_t inner = layer.Frame().Read16(o + kTagLength);
  if (inner > kMaxLength) {
    DispatchInnerType(layer, inner);
  } else {
    AddLengthLayer(layer, inner);
  }
}

}  // namespace decode
