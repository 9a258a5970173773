// IGMP versions 1 to 3: the version comes from the message type (and a query's length); version
// 3 walks a query's sources and a report's group records. A leaf.
#include "decode/net/packetigmp.h"

#include <algorithm>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

constexpr uint8_t kQuery = 0x11;
constexpr uint8_t kReportV1 = 0x12;
constexpr uint8_t kReportV2 = 0x16;
constexpr uint8_t kLeave = 0x17;
constexpr uint8_t kReportV3 = 0x22;
constexpr uint64_t kMinimumSize = 8;
constexpr uint64_t kQueryV3Size = 12;
constexpr uint64_t kAddressSize = 4;
constexpr uint64_t kRecordHeaderSize = 8;

// The type line joins its " ( dec ) " and the name with " - ", so two blanks stand before the
// dash.
std::string DashedTypeName(uint64_t type) { return " - " + IgmpTypeName(type); }

constexpr FieldSpec kTypeLine = {.label = "Type                 : 0x", .name = DashedTypeName};

constexpr FieldSpec kVersion1[] = {
    {.label = "MaxResponseTime      : Unused", .offset = 1, .form = ValueForm::kText},
    {.label = "Checksum             : 0x", .offset = 2, .width = 2, .form = ValueForm::kHexBytes},
    {.label = "GroupAddress         : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4},
};
constexpr FieldSpec kVersion2[] = {
    {.label = "MaxResponseTime      : 0x", .offset = 1},
    kVersion1[1],
    kVersion1[2],
};
// clang-format off
constexpr FieldSpec kQueryV3[] = {
    {.label = "Max Response Time    : 0x", .offset = 1},
    kVersion1[1],
    {.label = "Group Address        : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Reserved             : 0x", .offset = 8},
    {.label = "Suppress Router-Side Processing (S) : 0x", .offset = 8, .shift = 3, .mask = 1,
     .digits = 2},
    {.label = "Querier's Robustness Variable (QRV) : 0x", .offset = 8, .mask = 7, .digits = 2},
    {.label = "Querier's Query Interval Code(QQIC) : 0x", .offset = 9},
    {.label = "Num Of Source        : 0x", .offset = 10, .width = 2},
};
// clang-format on
constexpr FieldSpec kReportV3Header[] = {
    {.label = "Reserved             : 0x", .offset = 1},
    kVersion1[1],
    {.label = "Reserved             : 0x", .offset = 4, .width = 2},
    {.label = "Num Of Group         : 0x", .offset = 6, .width = 2},
};
// clang-format off
constexpr FieldSpec kGroupRecord[] = {
    {.label = "Record Type       : 0x", .clamp = true},
    {.label = "Aux Data Len      : 0x", .offset = 1, .clamp = true},
    {.label = "Num Of Source     : 0x", .offset = 2, .width = 2, .clamp = true},
    {.label = "Multicast Address : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
};
// clang-format on

// The bytes an IGMP message at o can hold: to the end of the IPv4 packet that carries it when
// that packet's total length is sound, else to the frame's end. Padding behind a short query in
// a minimum-size Ethernet frame is no part of the message.
uint64_t MessageBytes(const LayerBuilder& layer) {
  const DecodeState& state = layer.State();
  uint64_t end = layer.FrameLength();
  if (state.IpHeaderLength != 0 && state.Ipv4TotalLength >= state.IpHeaderLength) {
    end = std::min(end, state.Ipv4Start + state.Ipv4TotalLength);
  }
  return end > layer.Offset() ? end - layer.Offset() : 0;
}

int VersionOf(uint8_t type, const LayerBuilder& layer) {
  switch (type) {
    case kReportV1: return 1;
    case kReportV2:
    case kLeave: return 2;
    case kReportV3: return 3;
    case kQuery: return MessageBytes(layer) >= kQueryV3Size ? 3 : 2;
    default: return 0;
  }
}

// count addresses from start, one line each, up to the frame's end; gives the end of the last.
uint64_t AddAddresses(LayerBuilder& layer, uint64_t start, uint64_t count, std::string_view label) {
  uint64_t at = start;
  for (uint64_t k = 0; k < count && at < layer.FrameLength(); ++k, at += kAddressSize) {
    layer.AddField(std::string(label) + IpToText(layer.Frame(), at),
                   layer.Clamped(at, at + kAddressSize));
  }
  return at;
}

uint64_t AddGroupRecords(LayerBuilder& layer) {
  const FrameReader& frame = layer.Frame();
  const uint64_t groups = frame.Read16(layer.Offset() + 6);
  uint64_t r = layer.Offset() + kRecordHeaderSize;
  for (uint64_t g = 0; g < groups && r < layer.FrameLength(); ++g) {
    const uint64_t sources = frame.Read16(r + 2);
    const uint64_t auxBytes = uint64_t{frame.Byte(r + 1)} * 4;  // counted in 32-bit words
    const uint64_t sourcesEnd = r + kRecordHeaderSize + kAddressSize * sources;
    layer.AddField("---- IGMP Group Record ----", layer.Clamped(r, sourcesEnd));
    layer.AddFields(kGroupRecord, r);
    AddAddresses(layer, r + kRecordHeaderSize, sources, "Source Address    : ");
    r = sourcesEnd + auxBytes;
  }
  return r;
}

}  // namespace

std::string IgmpTypeName(uint64_t type) {
  switch (type) {
    case kQuery: return "Membership Query";
    case kReportV1:
    case kReportV2:
    case kReportV3: return "Membership Report";
    case kLeave: return "Leave Group";
    default: return "Reserved";
  }
}

void DecodeIGMP(const DecodeCall& call) {
  LayerBuilder layer(call, "IGMP ( Internet Group Management Protocol )");
  if (!layer.RequireSize(kMinimumSize, kMalformedText<"IGMP">, Malformed::kBesideTitle)) {
    return;
  }
  const uint64_t o = layer.Offset();
  const FrameReader& frame = layer.Frame();
  layer.SetLayerStart(o);
  const uint8_t type = frame.Byte(o);
  const int version = VersionOf(type, layer);
  if (version == 0) {
    layer.AddFields(std::span(&kTypeLine, 1));
    layer.SetLayerEnd(o + kMinimumSize);
    layer.WriteCount();
    return;
  }
  layer.AddField("Version              : " + DecimalText(version), {o, o + 1});
  layer.AddFields(std::span(&kTypeLine, 1));
  uint64_t end = o + kMinimumSize;
  if (version == 1) {
    layer.AddFields(kVersion1);
  } else if (version == 2) {
    layer.AddFields(kVersion2);
  } else if (type == kQuery) {
    layer.AddFields(kQueryV3);
    end = AddAddresses(layer, o + kQueryV3Size, frame.Read16(o + 10), "Source Address       : ");
  } else {
    layer.AddFields(kReportV3Header);
    end = AddGroupRecords(layer);
  }
  layer.SetLayerEnd(std::min(end, layer.FrameLength()));
  layer.WriteCount();
}

}  // namespace decode
