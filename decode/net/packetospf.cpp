// OSPF version 2: the 24-byte header, then the bodies of the five packet types with their lists.
// A leaf. The lists' lengths come from the packet; every walk also ends at the frame's end, and
// every range is clamped to the frame, since a packet can claim far more than it carries.
#include "decode/net/packetospf.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

// Turns an OSPF packet into lines: DecodeOSPF shows the common header, then switches on the type
// byte to one body routine. Offsets in the body tables count from a base passed along with them,
// which is the packet start, an LSA start or a list entry. Fixed-size lists go through
// WalkEntries; LSAs with bodies differ in size, so their routines return where the next one
// begins. Option and flag bits hang under the line added last, so the order of the add calls
// matters.
constexpr uint64_t kMinimumSize = 16;  // less than the 24-byte header, as this decoder asks
constexpr uint64_t kHeaderSize = 24;
constexpr uint64_t kLsaHeaderSize = 20;
// A display limit on top of the packet's own length. It is signed to match the result of
// EntriesAfter, as std::min needs both arguments of one type.
constexpr int64_t kMostNeighbours = 30;

// The numbers are the values of header byte 1; both the switch in DecodeOSPF and
// OspfPacketTypeName rely on them.
enum PacketType : uint8_t {
  kHello = 1,
  kDatabaseDescription = 2,
  kLinkStateRequest = 3,
  kLinkStateUpdate = 4,
  kLinkStateAck = 5,
};

// Any nonzero value counts as set, so a caller may pass a masked bit without shifting it down, as
// AddDescriptionFlags does with flags & 4.
std::string BitText(uint64_t bit, std::string_view one, std::string_view zero) {
  return std::string(bit != 0 ? one : zero);
}
// The dash is added here so that OspfAuthTypeName returns the bare name to its other callers.
std::string DashedAuthTypeName(uint64_t type) { return "- " + OspfAuthTypeName(type); }
std::string DashedLsaTypeName(uint64_t type) { return "- " + OspfLsaTypeName(type); }
// Uses the name slot to put a unit behind the number; the value itself plays no part.
std::string Seconds(uint64_t) { return " seconds "; }

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Version             : 0x", .clamp = true},
    {.label = "Type                : 0x", .offset = 1, .name = OspfPacketTypeName, .clamp = true},
    {.label = "Length              : 0x", .offset = 2, .width = 2, .clamp = true},
    {.label = "RouterID            : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "AreaID              : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Checksum            : 0x", .offset = 12, .width = 2, .clamp = true},
    {.label = "Authentication Type  : 0x", .offset = 14, .width = 2, .name = DashedAuthTypeName,
     .clamp = true},
    {.label = "Authentication Value : 0x", .offset = 16, .width = 8, .form = ValueForm::kHexBytes,
     .clamp = true},
};

// Ends with the capabilities byte on purpose: AddHello hangs the option bits under the last line
// added, so nothing may follow that byte in this table.
constexpr FieldSpec kHelloFixed[] = {
    {.label = "Network Mask        : ", .offset = 24, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Hello Interval      : 0x", .offset = 28, .width = 2, .clamp = true},
    {.label = "Optional capabilities : 0x", .offset = 30, .clamp = true},
};
// Takes up at byte 31 and runs to byte 43; the neighbour list starts at 44.
constexpr FieldSpec kHelloRest[] = {
    {.label = "Router Priority     : 0x", .offset = 31, .clamp = true},
    {.label = "Router Dead Interval: ", .offset = 32, .width = 4, .form = ValueForm::kDecimal,
     .name = Seconds, .clamp = true},
    {.label = "Designed Router     : ", .offset = 36, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Backup Designed Router : ", .offset = 40, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
};
// clang-format on

constexpr FieldSpec kDescriptionFixed[] = {
    {.label = "Interface MTU : 0x", .offset = 24, .width = 2, .clamp = true},
    {.label = "Options       : 0x", .offset = 26, .clamp = true},
};
// clang-format off
constexpr FieldSpec kDescriptionFlags = {.label = "Flags         : 0x", .offset = 27,
                                         .clamp = true};
// Kept apart from kDescriptionFixed because the flag lines are added between the two.
constexpr FieldSpec kDescriptionSequence = {.label = "Sequence Num  : 0x", .offset = 28,
                                            .width = 4, .clamp = true};

// Offsets count from the start of an entry, which is 12 bytes long, the step AddLinkStateRequest
// uses.
constexpr FieldSpec kRequestEntry[] = {
    {.label = "Link State Type    : 0x", .width = 4, .clamp = true},
    {.label = "Link State ID      : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Advertising Router : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
};

constexpr FieldSpec kLsaCount = {.label = "Number Of LSAs  : 0x", .offset = 24, .width = 4,
                                 .closing = Closing::kTight, .clamp = true};
// clang-format on

// The option bits, bit 6 first (bit 7 has no line).
std::string OpaqueText(uint64_t b) {
  return BitText(b, "Opaque - LSA's forwarded", "Opaque - LSA's not forwarded");
}
std::string DemandText(uint64_t b) {
  return BitText(b, "Demand Circuit bit", "No Demand of circuit bit");
}
std::string ExternalAttributesText(uint64_t b) {
  return BitText(b, "External Attributes bit", "No External Attributes bit");
}
std::string NssaText(uint64_t b) { return BitText(b, "NSSA capability", "No NSSA capability"); }
std::string MulticastText(uint64_t b) {
  return BitText(b, "Multicast capability", "No Multicast capability");
}
std::string ExternalRoutingText(uint64_t b) {
  return BitText(b, "External routing capability", "No External routing capability");
}
std::string TosRoutingText(uint64_t b) {
  return BitText(b, "Type of service routing capability", "No Type of service routing capability");
}

// clang-format off
constexpr FieldSpec kOptionBits[] = {
    {.label = " = ", .form = ValueForm::kBitPattern, .shift = 6, .mask = 1, .name = OpaqueText},
    {.label = " = ", .form = ValueForm::kBitPattern, .shift = 5, .mask = 1, .name = DemandText},
    {.label = " = ", .form = ValueForm::kBitPattern, .shift = 4, .mask = 1,
     .name = ExternalAttributesText},
    {.label = " = ", .form = ValueForm::kBitPattern, .shift = 3, .mask = 1, .name = NssaText},
    {.label = " = ", .form = ValueForm::kBitPattern, .shift = 2, .mask = 1,
     .name = MulticastText},
    {.label = " = ", .form = ValueForm::kBitPattern, .shift = 1, .mask = 1,
     .name = ExternalRoutingText},
    {.label = " = ", .form = ValueForm::kBitPattern, .mask = 1, .name = TosRoutingText},
};
// clang-format on

std::string VirtualLinkText(uint64_t b) {
  return BitText(b, "Endpoint of virtual link", "Not endpoint of virtual link");
}
std::string BoundaryRouterText(uint64_t b) {
  return BitText(b, "AS boundary router", "Non AS boundary router");
}
std::string AreaBorderText(uint64_t b) {
  return BitText(b, "Area border router", "Non Area border router");
}

// clang-format off
constexpr FieldSpec kRouterFlags = {.label = "Router Type Flag  : 0x", .offset = 20,
                                    .closing = Closing::kTight, .clamp = true};
// Offsets count from the LSA start, so byte 20 is the first one behind the LSA header.
constexpr FieldSpec kRouterFlagBits[] = {
    {.label = " = ", .offset = 20, .form = ValueForm::kBitPattern, .shift = 2, .mask = 1,
     .name = VirtualLinkText, .clamp = true},
    {.label = " = ", .offset = 20, .form = ValueForm::kBitPattern, .shift = 1, .mask = 1,
     .name = BoundaryRouterText, .clamp = true},
    {.label = " = ", .offset = 20, .form = ValueForm::kBitPattern, .mask = 1,
     .name = AreaBorderText, .clamp = true},
};
constexpr FieldSpec kLinkCount = {.label = "Number Of Links     : 0x", .offset = 22, .width = 2,
                                  .clamp = true};
// Covers bytes 0 to 8 of a link. AddRouterBody adds bytes 9 to 11 itself, since that line joins
// two values.
constexpr FieldSpec kRouterLink[] = {
    {.label = "Link ID          :", .width = 4, .form = ValueForm::kIpv4, .clamp = true},
    {.label = "Link Data        :", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Link Type        : 0x", .offset = 8, .closing = Closing::kTight, .clamp = true},
};
// The mask directly follows the 20-byte LSA header, so the lists of LSA types 2 to 5 begin at byte
// 24.
constexpr FieldSpec kNetworkMask = {.label = "NetworkMask   : ", .offset = 20, .width = 4,
                                    .form = ValueForm::kIpv4, .clamp = true};

// AddLsaHeaderLines cuts this table behind the options line; a line put in before it must also
// raise kLsaOptionsLine.
constexpr FieldSpec kLsaHeaderLines[] = {
    {.label = "Age           : ", .width = 2, .clamp = true},
    {.label = "Options       : 0x", .offset = 2, .clamp = true},
    {.label = "Type          : 0x", .offset = 3, .name = DashedLsaTypeName, .clamp = true},
    {.label = "LinkState ID  : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Advertising Router : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4,
     .clamp = true},
    {.label = "Sequence Num  : 0x", .offset = 12, .width = 4, .clamp = true},
    {.label = "Checksum      : 0x", .offset = 16, .width = 2, .clamp = true},
    {.label = "Length        : 0x", .offset = 18, .width = 2, .clamp = true},
};
// clang-format on
constexpr size_t kLsaOptionsLine = 1;  // index in kLsaHeaderLines

// Entries of a list from start, entrySize bytes each: at most count, and none that would start
// at or past the frame's end. Each step moves by the entry's fixed size, so no walk stands still.
template <typename AddEntry>
uint64_t WalkEntries(const LayerBuilder& layer, uint64_t start, int64_t count, uint64_t entrySize,
                     AddEntry addEntry) {
  uint64_t at = start;
  // Only the start of an entry is tested, so the last one may stick out of the frame and the
  // callbacks clamp their ranges. With start 100, count 5, size 4 and a frame of 110 bytes,
  // entries are added at 100, 104 and 108.
  for (int64_t k = 0; k < count && at < layer.FrameLength(); ++k, at += entrySize) {
    addEntry(at, k);
  }
  // Lies behind the last entry visited and can exceed the frame length (112 in that example), so
  // it has to be clamped before it serves as a range.
  return at;
}

// Entries that a 16-bit length leaves after a fixed part: signed, truncated toward zero.
int64_t EntriesAfter(uint64_t length, int64_t fixedPart, int64_t entrySize) {
  // The cast comes before the subtraction, which would otherwise wrap for a short length: 20 - 24
  // gives -4, over 4 gives -1, and max makes it 0. A length of 50 with a fixed part of 44 and
  // entries of 4 gives 6 / 4 = 1.
  return std::max<int64_t>(0, (static_cast<int64_t>(length) - fixedPart) / entrySize);
}

// AddFields takes a span, so a single spec is wrapped as a span of one; base is the position its
// offset counts from.
void AddSpec(LayerBuilder& layer, const FieldSpec& spec, uint64_t base) {
  layer.AddFields(std::span(&spec, 1), base);
}

// Reads four bytes: one for the number behind the label and three for the metric. Bytes 00 00 00
// 0A with the label "Tos   = " give "Tos   = 0 , Metric : 10".
std::string MetricLine(std::string_view label, const FrameReader& frame, uint64_t at) {
  return std::string(label) + DecimalText(frame.Byte(at)) +
         " , Metric : " + DecimalText(frame.Read24(at + 1));
}

// The fixed part ends at byte 44 and four-byte neighbour addresses fill the rest, so a length of
// 52 gives (52 - 44) / 4 = 2 neighbours.
void AddHello(LayerBuilder& layer, uint64_t o, uint64_t length) {
  layer.AddFields(kHelloFixed, o);
  // LastChild must still be the capabilities line here; adding kHelloRest first would hang the
  // bits under the wrong line.
  AddOspfOptionLines(layer, layer.Call().model.LastChild(layer.Title()), o + 30);
  layer.AddFields(kHelloRest, o);
  const int64_t neighbours = std::min(EntriesAfter(length, 44, 4), kMostNeighbours);
  WalkEntries(layer, o + 44, neighbours, 4, [&](uint64_t at, int64_t k) {
    layer.AddField("Neighbor" + DecimalText(k + 1) + "            : " + IpToText(layer.Frame(), at),
                   layer.Clamped(at, at + 4));
  });
}

// Hangs four lines under the flags byte, with dots for the bits a line does not describe. A value
// of 0x07 gives "00000... = Reserved", ".....1.. = Initial Bit", "......1. = More Message" and
// ".......1 = Master".
void AddDescriptionFlags(LayerBuilder& layer, uint64_t o) {
  AddSpec(layer, kDescriptionFlags, o);
  const NodeId flagsLine = layer.Call().model.LastChild(layer.Title());
  const uint8_t flags = layer.Frame().Byte(o + 27);
  std::string reserved;
  // Runs from bit 7 down to bit 3 so that the text reads from the highest bit on the left.
  for (int bit = 7; bit >= 3; --bit) reserved.push_back((flags >> bit) & 1 ? '1' : '0');
  const ByteRange range = layer.Clamped(o + 27, o + 28);
  const auto digit = [&](int bit) { return std::string(1, (flags >> bit) & 1 ? '1' : '0'); };
  layer.AddSubField(flagsLine, reserved + "... = Reserved", range);
  layer.AddSubField(
      flagsLine,
      "....." + digit(2) + ".. = " + BitText(flags & 4, "Initial Bit", "Not Initial Bit"), range);
  layer.AddSubField(
      flagsLine,
      "......" + digit(1) + ". = " + BitText(flags & 2, "More Message", "The Last Message"), range);
  layer.AddSubField(flagsLine, "......." + digit(0) + " = " + BitText(flags & 1, "Master", "Slave"),
                    range);
}

// Serves database descriptions and acknowledgments, which list LSA headers without bodies; that is
// why a fixed step of 20 is enough. The walk counts from 0, the headings from 1.
void AddLsaHeaderList(LayerBuilder& layer, uint64_t start, int64_t count) {
  WalkEntries(layer, start, count, kLsaHeaderSize, [&](uint64_t at, int64_t k) {
    AddLsaHeaderLines(layer, static_cast<uint64_t>(k) + 1, at);
  });
}

// Eight fixed bytes follow the common header, so the list starts at 32: a length of 72 gives (72 -
// 32) / 20 = 2 headers.
void AddDatabaseDescription(LayerBuilder& layer, uint64_t o, uint64_t length) {
  layer.AddFields(kDescriptionFixed, o);
  AddOspfOptionLines(layer, layer.Call().model.LastChild(layer.Title()), o + 26);
  AddDescriptionFlags(layer, o);
  AddSpec(layer, kDescriptionSequence, o);
  AddLsaHeaderList(layer, o + 32, EntriesAfter(length, 32, 20));
}

// Entries follow the common header directly: a length of 48 gives (48 - 24) / 12 = 2. Each gets a
// heading over its 12 bytes, then its three fields.
void AddLinkStateRequest(LayerBuilder& layer, uint64_t o, uint64_t length) {
  WalkEntries(layer, o + 24, EntriesAfter(length, 24, 12), 12, [&](uint64_t at, int64_t k) {
    layer.AddField("--- Link State Request Message " + DecimalText(k + 1) + " ---",
                   layer.Clamped(at, at + 12));
    layer.AddFields(kRequestEntry, at);
  });
}

// The 32-bit count at byte 24 and the frame's end bound this loop; the packet length is not used.
// The walk is written out because the step differs from one LSA to the next.
void AddLinkStateUpdate(LayerBuilder& layer, uint64_t o) {
  AddSpec(layer, kLsaCount, o);
  const uint64_t lsas = layer.Frame().Read32(o + 24);
  DecodeModel& model = layer.Call().model;
  uint64_t h = o + 28;
  for (uint64_t k = 0; k < lsas && h < layer.FrameLength(); ++k) {
    const NodeId title = AddLsaHeaderLines(layer, k + 1, h);
    // Each path through AddLsaBodyLines returns at least h + 20, so h grows with every pass even
    // if an LSA claims a length of 0.
    const uint64_t next = AddLsaBodyLines(layer, h);
    // The heading was added with the range of the LSA header alone; it is widened once the end of
    // the body is known.
    model.SetFieldRange(layer.Layer(), model.Position(title), layer.Clamped(h, next));
    h = next;
  }
}

// Walks the links by the count at byte 22 rather than by the LSA length and returns the position
// behind the last link. Links vary in size, as each carries its own TOS list.
uint64_t AddRouterBody(LayerBuilder& layer, uint64_t h) {
  const FrameReader& frame = layer.Frame();
  AddSpec(layer, kRouterFlags, h);
  // Taken right after the flags line is added; the link count line below would otherwise become
  // the last child.
  const NodeId flagsLine = layer.Call().model.LastChild(layer.Title());
  for (const FieldSpec& bit : kRouterFlagBits) {
    layer.AddSubField(flagsLine, FieldLineText(frame, h, bit), FieldLineRange(frame, h, bit));
  }
  AddSpec(layer, kLinkCount, h);
  uint64_t i = h + 24;
  // The 16-bit count may claim up to 65535 links, so the frame's end is tested as well before each
  // one.
  for (uint64_t link = 0, links = frame.Read16(h + 22); link < links && i < layer.FrameLength();
       ++link) {
    layer.AddFields(kRouterLink, i);
    const uint8_t tosCount = frame.Byte(i + 9);
    layer.AddField("Number Of Tos : " + DecimalText(tosCount) +
                       " , Metric : " + DecimalText(frame.Read16(i + 10)),
                   layer.Clamped(i + 9, i + 12));
    WalkEntries(layer, i + 12, tosCount, 4, [&](uint64_t j, int64_t t) {
      layer.AddField("-- TOS #" + DecimalText(t + 1), layer.Clamped(j, j + 4));
      layer.AddField(MetricLine("Tos   = ", frame, j), layer.Clamped(j, j + 4));
    });
    // Steps by the claimed TOS count, not by where the walk stopped: two entries make a link of 12
    // + 8 = 20 bytes. A claim beyond the frame puts i past its end, and the loop stops.
    i += 12 + 4 * uint64_t{tosCount};
  }
  return i;
}

// Handles LSA types 2 to 5, which share the mask and differ in their list entries. The fixed part
// of 24 is the 20-byte LSA header plus the four-byte mask, and the result is the position behind
// the last entry walked.
uint64_t AddMaskedBody(LayerBuilder& layer, uint64_t h, uint64_t length, uint8_t type) {
  const FrameReader& frame = layer.Frame();
  AddSpec(layer, kNetworkMask, h);
  // The entries are plain router addresses: an LSA length of 32 gives (32 - 24) / 4 = 2 of them.
  if (type == 2) {
    return WalkEntries(layer, h + 24, EntriesAfter(length, 24, 4), 4, [&](uint64_t at, int64_t) {
      layer.AddField("Attached Router   : " + IpToText(frame, at), layer.Clamped(at, at + 4));
    });
  }
  if (type == 3 || type == 4) {
    return WalkEntries(layer, h + 24, EntriesAfter(length, 24, 4), 4, [&](uint64_t at, int64_t) {
      layer.AddField(MetricLine("Tos   = ", frame, at), layer.Clamped(at, at + 4));
    });
  }
  // Reached for type 5, the remaining value the caller lets through. An entry has 12 bytes, so a
  // length of 36 gives one.
  return WalkEntries(layer, h + 24, EntriesAfter(length, 24, 12), 12, [&](uint64_t e, int64_t) {
    // The shift leaves the top bit alone: 0x80 shows as 1 and 0x7F as 0.
    layer.AddField("Exteranl Router Type : " + DecimalText(frame.Byte(e) >> 7),
                   layer.Clamped(e, e + 1));
    layer.AddField(MetricLine("Tos                  : ", frame, e), layer.Clamped(e, e + 4));
    layer.AddField("Forwarding Address   : " + IpToText(frame, e + 4), layer.Clamped(e + 4, e + 8));
    layer.AddField("External Route Tag   : " + IpToText(frame, e + 8),
                   layer.Clamped(e + 8, e + 12));
  });
}

}  // namespace

std::string OspfPacketTypeName(uint64_t type) {
  switch (type) {
    case kHello: return "Hello";
    case kDatabaseDescription: return "Database description";
    case kLinkStateRequest: return "Link state request";
    case kLinkStateUpdate: return "Link state update";
    case kLinkStateAck: return "Link state acknowledgment";
    default: return "Unkown";
  }
}

std::string OspfAuthTypeName(uint64_t type) {
  switch (type) {
    case 0: return "None";
    case 1: return "Simple";
    case 2: return "Cryptographic";
    default: return "Reserved";
  }
}

// Types above 5 give an empty name, so DashedLsaTypeName leaves a bare dash behind the number.
std::string OspfLsaTypeName(uint64_t type) {
  switch (type) {
    case 0: return "Unknow";
    case 1: return "Router Links";
    case 2: return "Network Links";
    case 3: return "Summary (IP)";
    case 4: return "Summary (ASBR)";
    case 5: return "AS External";
    default: return {};
  }
}

// Takes the position of the options byte itself, as the specs in kOptionBits carry no offset. That
// lets packets and LSA headers share it although the byte lies elsewhere in each: 30 in a hello,
// 26 in a description, 2 in an LSA header. All seven lines mark the same byte.
void AddOspfOptionLines(LayerBuilder& layer, NodeId optionsLine, uint64_t p) {
  const ByteRange range = layer.Clamped(p, p + 1);
  for (const FieldSpec& bit : kOptionBits) {
    layer.AddSubField(optionsLine, FieldLineText(layer.Frame(), p, bit), range);
  }
}

// Returns the heading so that AddLinkStateUpdate can widen its range later; k is the number shown,
// counted from 1.
NodeId AddLsaHeaderLines(LayerBuilder& layer, uint64_t k, uint64_t h) {
  const NodeId title = layer.AddField("--- LSA Header " + DecimalText(k) + " ---",
                                      layer.Clamped(h, h + kLsaHeaderSize));
  const std::span lines(kLsaHeaderLines);
  // Adds Age and Options first, so that the options line is the last child when the bits are hung
  // under it; the other lines follow after that.
  layer.AddFields(lines.first(kLsaOptionsLine + 1), h);
  AddOspfOptionLines(layer, layer.Call().model.LastChild(layer.Title()), h + 2);
  layer.AddFields(lines.subspan(kLsaOptionsLine + 1), h);
  return title;
}

// Picks the body by the LSA's own type at byte 3, not by the packet type, and returns where the
// next LSA starts. The length at byte 18 counts from the LSA header, so it is compared with
// offsets from h.
uint64_t AddLsaBodyLines(LayerBuilder& layer, uint64_t h) {
  const uint8_t type = layer.Frame().Byte(h + 3);
  const uint64_t length = layer.Frame().Read16(h + 18);
  if (type == 1) return AddRouterBody(layer, h);
  if (type >= 2 && type <= 5) return AddMaskedBody(layer, h, length, type);
  // Any other type shows no body; the next LSA lies where this one's length says.
  return h + std::max(length, kLsaHeaderSize);
}

void DecodeOSPF(const DecodeCall& call) {
  LayerBuilder layer(call, "OSPF ( Open Shortest Path First Routing Protocol)");
  const uint64_t o = layer.Offset();
  // Set before the size test, so the layer has its start even when the frame is too short and the
  // function returns early.
  layer.SetLayerStart(o);
  if (!layer.RequireSize(kMinimumSize, kMalformedText<"OSPF">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kHeader);
  // The size test lets through frames that end inside the 24-byte header, so the end is cut to the
  // frame. The body routines leave this end as it is.
  layer.SetLayerEnd(std::min(o + kHeaderSize, layer.FrameLength()));
  const uint64_t length = layer.Frame().Read16(o + 2);
  // A type outside 1 to 5 falls to the default, and the packet shows its header lines alone.
  switch (layer.Frame().Byte(o + 1)) {
    case kHello: AddHello(layer, o, length); break;
    case kDatabaseDescription: AddDatabaseDescription(layer, o, length); break;
    case kLinkStateRequest: AddLinkStateRequest(layer, o, length); break;
    case kLinkStateUpdate: AddLinkStateUpdate(layer, o); break;
    // An acknowledgment has no fixed part of its own, so the headers start at 24: a length of 64
    // gives (64 - 24) / 20 = 2.
    case kLinkStateAck: AddLsaHeaderList(layer, o + 24, EntriesAfter(length, 24, 20)); break;
    default: break;
  }
  layer.WriteCount();
}

}  // namespace decode
