// ICMP: type, code and checksum of every message, identifier and sequence of echoes. A leaf.
#include "decode/net/packeticmp.h"

#include <span>
#include <string_view>
#include <utility>

#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"

namespace decode {

namespace {

constexpr uint8_t kEchoReply = 0;
constexpr uint8_t kEchoRequest = 8;

using NamedCode = std::pair<uint8_t, std::string_view>;

// Shared by the types whose one named code is 0; another code under them gets no name.
constexpr NamedCode kNoCode[] = {{0, "No Code"}};
constexpr NamedCode kUnreachable[] = {
    {0, "Net Unreachable"},
    {1, "Host Unreachable"},
    {2, "Protocol Unreachable"},
    {3, "Port Unreachable"},
    {4, "Fragmentation Needed and Don't Fragment was Set"},
    {5, "Source Route Failed"},
    {6, "Destination Network Unknown"},
    {7, "Destination Host Unknown"},
    {8, "Source Host Isolated"},
    {9, "Communication with Destination Network is Administratively Prohibited"},
    {10, "Communication with Destination Host is Administratively Prohibited"},
    {11, "Destination Network Unreachable for Type of Service"},
    {12, "Destination Host Unreachable for Type of Service"},
    {13, "Communication Administratively Prohibited"},
    {14, "Host Precedence Violation"},
    {15, "Precedence cutoff in effect"},
};
constexpr NamedCode kRedirect[] = {
    {0, "Redirect Datagram for the Network (or subnet)"},
    {1, "Redirect Datagram for the Host"},
    {2, "Redirect Datagram for the Type of Service and Network"},
    {3, "Redirect Datagram for the Type of Service and Host"},
};
constexpr NamedCode kAlternateAddress[] = {{0, "Alternate Address for Host"}};
// The numbers jump from 0 to 16, so a code must be looked up by its number and not used as an
// index into the list.
constexpr NamedCode kRouterAdvertisement[] = {{0, "Normal router advertisement"},
                                              {16, "Does not route common traffic"}};
constexpr NamedCode kTimeExceeded[] = {{0, "Time to Live exceeded in Transit"},
                                       {1, "Fragment Reassembly Time Exceeded"}};
constexpr NamedCode kParameterProblem[] = {
    {0, "Pointer indicates the error"}, {1, "Missing a Required Option"}, {2, "Bad Length"}};
constexpr NamedCode kPhoturis[] = {
    {0, "Bad SPI"},           {1, "Authentication Failed"}, {2, "Decompression Failed"},
    {3, "Decryption Failed"}, {4, "Need Authentication"},   {5, "Need Authorization"}};

// Picks the code list for a type. A type without a list gives an empty span, so the caller's loop
// finds nothing. The spans stay valid after the return because they view constants at namespace
// scope.
std::span<const NamedCode> CodesOfType(uint64_t type) {
  switch (type) {
    case 0:
    case 4:
    case 8:
    case 10:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: return kNoCode;
    case 3: return kUnreachable;
    case 5: return kRedirect;
    case 6: return kAlternateAddress;
    case 9: return kRouterAdvertisement;
    case 11: return kTimeExceeded;
    case 12: return kParameterProblem;
    case 40: return kPhoturis;
    default: return {};
  }
}

// The order matters: DecodeICMP takes the entries by position, with the code line at index 1 and
// the lines after it from index 2.
constexpr FieldSpec kFixedPart[] = {
    {.label = "Type               : 0x", .name = IcmpTypeName},
    {.label = "Code               : 0x", .offset = 1},  // named by hand: the name needs the type
    {.label = "CheckSum           : 0x", .offset = 2, .width = 2},
};
// These lines read up to byte 7, which the eight-byte size test in DecodeICMP covers.
constexpr FieldSpec kEcho[] = {
    {.label = "Identifier         : 0x", .offset = 4, .width = 2},
    {.label = "Sequence Number    : 0x", .offset = 6, .width = 2},
};

}  // namespace

std::string IcmpTypeName(uint64_t type) {
  static constexpr NamedValue kNames[] = {
      {0, "Echo reply"},
      {3, "Destination unreachable"},
      {4, "Source quench"},
      {5, "Redirect"},
      {6, "Alternate Host Address"},
      {8, "Echo request"},
      {9, "Router advertisement"},
      {10, "Router solicitation"},
      {11, "Time exceeded"},
      {12, "Parameter problem"},
      {13, "Timestamp request"},
      {14, "Timestamp reply"},
      {15, "Information request"},
      {16, "Information reply"},
      {17, "Address mask request"},
      {18, "Address mask reply"},
      {30, "Traceroute"},
      {31, "Conversion error"},
      {32, "Mobile Host Redirect"},
      {33, "IPv6 Where-Are-You"},
      {34, "IPv6 I-Am-Here"},
      {35, "Mobile Registration Request"},
      {36, "Mobile Registration Reply"},
      {37, "Domain Name request"},
      {38, "Domain Name reply"},
      {39, "SKIP Algorithm Discovery Protocol"},
      {40, "Photuris, Security failures"},
  };
  // A number not in the list, such as 7, reads "Reserved".
  return NameFromList(kNames, type, "Reserved");
}

// The code comes first and the type second, and both are plain integers, so swapped arguments
// still compile. Code 1 under type 11 gives "Fragment Reassembly Time Exceeded"; swapped, type 1
// has no list and the result is empty.
std::string IcmpCodeName(uint64_t code, uint64_t type) {
  for (const auto& [number, name] : CodesOfType(type)) {
    if (number == code) return std::string(name);
  }
  return {};
}

void DecodeICMP(const DecodeCall& call) {
  LayerBuilder layer(call, "ICMP ( Internet Control Message Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  // Eight bytes are asked for whatever the type, although a message other than an echo shows only
  // four. The type is not read until this has passed.
  if (!layer.RequireSize(8, kMalformedText<"ICMP">, Malformed::kUnderTitle)) {
    return;
  }
  const FrameReader& frame = layer.Frame();
  const uint8_t type = frame.Byte(o);
  // The table is added in three steps so that the code line, which needs the type for its name,
  // keeps its place between type and checksum.
  layer.AddFields(std::span(kFixedPart).first(1));
  // The name goes straight behind the finished line text. Type 3 with code 1 adds "Host
  // Unreachable"; type 3 with code 16 adds nothing, leaving the number alone.
  layer.AddField(FieldLineText(frame, o, kFixedPart[1]) + IcmpCodeName(frame.Byte(o + 1), type),
                 FieldLineRange(frame, o, kFixedPart[1]));
  layer.AddFields(std::span(kFixedPart).subspan(2));
  layer.WriteCount();
  if (type == kEchoReply || type == kEchoRequest) {
    layer.AddFields(kEcho);
    // The earlier count was written before the two echo lines were added, so it is written again
    // after them.
    layer.WriteCount();
    layer.SetLayerEnd(o + 8);
  } else {
    // Without the echo lines the layer ends behind the checksum, and bytes 4 onward stay outside
    // it even though the size test asked for them.
    layer.SetLayerEnd(o + 4);
  }
}

}  // namespace decode
