// BOOTP/DHCP: the fixed header, the magic cookie and the option list, one line an option.
// Every range is clamped to the frame: a short message still shows its header lines (their
// bytes read as zeros) without a range past the frame's end.
#include "decode/app/packetdhcp.h"

#include <array>
#include <string_view>
#include <utility>

#include "decode/core/decoders.h"
#include "decode/core/field_spec.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/link/arp_hardware_type_name.h"

namespace decode {

namespace {

// One text for the three size tests in DecodeDHCP, so a message cut at different places is
// reported alike.
constexpr std::string_view kMalformed = kMalformedText<"DHCP">;
// The first size test asks for 4 bytes, far less than the header, so that a cut message still gets
// its header lines.
constexpr uint64_t kFirstTest = 4;
// Offsets from here on count from the start of the header and follow from each other: 44 + 64 =
// 108, 108 + 128 = 236, 236 + 4 = 240.
constexpr uint64_t kServerHostName = 44;
constexpr uint64_t kBootFileName = 108;
constexpr uint64_t kMagicCookie = 236;
constexpr uint64_t kOptions = 240;
// Pad and End are single bytes without a length byte behind them, so AddOptions handles them
// before it looks for a group.
constexpr uint8_t kPad = 0;
constexpr uint8_t kEnd = 255;

std::string DhcpOptionName(uint8_t code) {
  // A name alone does not make an option show. 121 is named here but has no group in GroupOf, so
  // the list ends when it is met; a new option needs both entries.
  static constexpr NamedValue kNames[] = {
      {0, "Pad"},
      {1, "Subnet Mask"},
      {2, "Time Offset"},
      {3, "Router"},
      {4, "Time Server"},
      {5, "Name Server"},
      {6, "Domain Name Server"},
      {7, "Log Server"},
      {8, "Quote Server"},
      {9, "LPR Server"},
      {10, "Impress Server"},
      {11, "Resource Location Server"},
      {12, "Host Name"},
      {13, "Boot File Size"},
      {14, "Merit Dump File"},
      {15, "Domain Name"},
      {16, "Swap Server"},
      {17, "Root Path"},
      {18, "Extensions Path"},
      {19, "IP Forwarding enable/disable"},
      {20, "Non-local Source Routing enable/disable"},
      {21, "Policy Filter"},
      {22, "Maximum Datagram Reassembly Size"},
      {23, "Default IP Time-to-live"},
      {24, "Path MTU Aging Timeout"},
      {25, "Path MTU Plateau Table"},
      {26, "Interface MTU"},
      {27, "All Subnets are Local"},
      {28, "Broadcast Address"},
      {29, "Perform Mask Discovery"},
      {30, "Mask supplier"},
      {31, "Perform router discovery"},
      {32, "Router solicitation address"},
      {33, "Static route"},
      {34, "Trailer encapsulation"},
      {35, "ARP cache timeout"},
      {36, "Ethernet encapsulation"},
      {37, "Default TCP TTL"},
      {38, "TCP keepalive interval"},
      {39, "TCP keepalive garbage"},
      {40, "Network Information Service domain"},
      {41, "Network Information Servers"},
      {42, "NTP servers"},
      {43, "Vendor specific information"},
      {44, "NetBIOS over TCP/IP name server"},
      {45, "NetBIOS over TCP/IP Datagram Distribution Server"},
      {46, "NetBIOS over TCP/IP Node Type"},
      {47, "NetBIOS over TCP/IP Scope"},
      {48, "X Window System Font Server"},
      {49, "Window System Display Manager"},
      {50, "Requested IP Address"},
      {51, "IP address lease time"},
      {52, "Option overload"},
      {53, "DHCP message type"},
      {54, "Server identifier"},
      {55, "Parameter request list"},
      {56, "Message"},
      {57, "Maximum DHCP message size"},
      {58, "Renew time value"},
      {59, "Rebinding time value"},
      {60, "Class-identifier"},
      {61, "Client-identifier"},
      {62, "to 255 NetWare/IP Domain Name"},
      {63, "NetWare/IP information"},
      {64, "Network Information Service+ Domain"},
      {65, "Network Information Service+ Servers"},
      {66, "TFTP server name"},
      {67, "Bootfile name"},
      {68, "Mobile IP Home Agent"},
      {69, "Simple Mail Transport Protocol Server"},
      {70, "Post Office Protocol Server"},
      {71, "Network News Transport Protocol Server"},
      {72, "Default World Wide Web Server"},
      {73, "Default Finger Server"},
      {74, "Default Internet Relay Chat Server"},
      {75, "StreetTalk Server"},
      {76, "StreetTalk Directory Assistance Server"},
      {77, "User Class Information"},
      {78, "SLP Directory Agent"},
      {79, "SLP Service Scope"},
      {81, "FQDN, Fully Qualified Domain Name"},
      {82, "Agent Circuit ID"},
      {85, "NDS servers"},
      {86, "NDS tree name"},
      {87, "NDS context"},
      {90, "Authentication"},
      {93, "Client System"},
      {94, "Client Network Device Interface"},
      {95, "LDAP, Lightweight Directory Access Protocol"},
      {97, "UUID/GUID based Client Identifier"},
      {98, "Open Group's User Authentication"},
      {109, "Autonomous System Number"},
      {112, "NetInfo Parent Server Address"},
      {113, "NetInfo Parent Server Tag"},
      {114, "URL"},
      {116, "Auto-Configure"},
      {117, "Name Service Search"},
      {118, "Subnet Selection"},
      {119, "DNS domain search list"},
      {120, "SIP Servers DHCP Option"},
      {121, "Classless Static Route Option"},
      {122, "CCC, CableLabs Client Configuration"},
      {123, "GeoConf"},
      {124, "Vendor-Identifying Vendor Class"},
      {125, "Vendor-Identifying Vendor-Specific"},
      {126, "Extension"},
      {127, "Extension"},
      {223, "Unavailable"},
      {254, "Private use"},
      {255, "End"},
  };
  return NameFromList(kNames, code, "");
}

// These two put the dash in front of the name, which keeps the public name functions free of
// layout. A hardware type without a name still gets its dash.
std::string OpcodeText(uint64_t opcode) { return "- " + DhcpOpcodeName(opcode); }
std::string HardwareTypeText(uint64_t type) { return "- " + DhcpHardwareTypeName(type); }

// clang-format off
constexpr FieldSpec kNumbers[] = {
    {.label = "Opcode                     : 0x", .closing = Closing::kSpaced, .name = OpcodeText,
     .clamp = true},
    {.label = "Hardware Type              : 0x", .offset = 1, .closing = Closing::kSpaced,
     .name = HardwareTypeText, .clamp = true},
    {.label = "Hardware Address Length    : 0x", .offset = 2, .closing = Closing::kBare,
     .clamp = true},
    {.label = "Hopcount                   : 0x", .offset = 3, .closing = Closing::kBare,
     .clamp = true},
    {.label = "Transaction ID             : 0x", .offset = 4, .width = 4,
     .closing = Closing::kBare, .clamp = true},
    {.label = "Number Of Seconds          : 0x", .offset = 8, .width = 2,
     .closing = Closing::kBare, .clamp = true},
};

// Kept out of kNumbers because AddFlags needs the node of this line to hang the two bit lines
// under it.
constexpr FieldSpec kFlags = {.label = "Flags                      : 0x", .offset = 10,
                              .width = 2, .closing = Closing::kBare, .clamp = true};

// A table of its own, so that the flags line can be added between offsets 8 and 12.
constexpr FieldSpec kAddresses[] = {
    {.label = "Client IP Address          : ", .offset = 12, .width = 4,
     .form = ValueForm::kIpv4, .clamp = true},
    {.label = "Your IP Address            : ", .offset = 16, .width = 4,
     .form = ValueForm::kIpv4, .clamp = true},
    {.label = "Server IP Address          : ", .offset = 20, .width = 4,
     .form = ValueForm::kIpv4, .clamp = true},
    {.label = "Gateway IP Address         : ", .offset = 24, .width = 4,
     .form = ValueForm::kIpv4, .clamp = true},
};

// Stands alone because it is added late, after the boot file name and the second size test.
constexpr FieldSpec kCookie = {.label = "Magic Cookie               : 0x", .offset = 236,
                               .width = 4, .digits = 4, .clamp = true};
// clang-format on

void AddFlags(LayerBuilder& layer, uint64_t h) {
  const FrameReader& frame = layer.Frame();
  const NodeId flags =
      layer.AddField(FieldLineText(frame, h, kFlags), FieldLineRange(frame, h, kFlags));
  // Both bit lines mark the same two bytes. The bounds repeat the offset and width of kFlags and
  // must change with them.
  const ByteRange range = layer.Clamped(h + 10, h + 12);
  const uint32_t value = frame.Read16(h + 10);
  // A 16-bit value shifted by 15 leaves 0 or 1: 0x8000 gives 1, "Broadcast", and 0x7FFF gives 0,
  // "Unicast".
  layer.AddSubField(flags,
                    BitPatternText(value, 2, 0, 15, 1) +
                        " = Broadcast flag : " + DhcpBroadcastFlagName(value >> 15),
                    range);
  layer.AddSubField(
      flags, BitPatternText(value, 2, 0, 0, 0x7FFF) + " = Reserved flags : 0x" + HexText(value, 4),
      range);
}

// Header lines 0 to 12; the bytes they read may lie past the frame's end.
void AddHeaderLines(LayerBuilder& layer, uint64_t h) {
  const FrameReader& frame = layer.Frame();
  // The lines appear in the order of these calls, which is the order of the bytes in the header.
  layer.AddFields(kNumbers);
  AddFlags(layer, h);
  layer.AddFields(kAddresses);
  // The range is the full 16-byte field, 28 to 44, whatever the Hardware Address Length line says.
  layer.AddField("Client Hardware Address    : " + HexBytesText16(frame, h + 28),
                 layer.Clamped(h + 28, h + kServerHostName));
  layer.AddField("Server Host Name           : " + FixedText64(frame, h + kServerHostName),
                 layer.Clamped(h + kServerHostName, h + kBootFileName));
}

// How far an option moves the cursor and the value text after its label; no group: 0.
struct OptionValue {
  // Counts the code and length bytes too, so it serves both as the step to the next option and as
  // the length of the marked range.
  uint64_t consumed;
  std::string text;
};

// The way an option's value is read, chosen by its code alone; ReadOption has one case for each.
enum class Group : uint8_t {
  kNone,
  kAddress,
  kNumber32,
  kNumber16,
  kNumber8,
  kAddressList,
  kNumber16List,
  kText,
  kByteList,
  kRelayAgent,
};

Group GroupOf(uint8_t code) {
  // Rows hold at most 16 codes and shorter ones are filled with zeros. The kAddressList row is
  // full, so one more code there needs a larger array in the type.
  static constexpr std::pair<Group, std::array<uint8_t, 16>> kGroups[] = {
      {Group::kAddress, {1, 16, 28, 32, 45, 48, 49, 50, 54, 62}},
      {Group::kNumber32, {2, 24, 35, 38, 51, 58, 59}},
      {Group::kNumber16, {13, 22, 26, 57}},
      {Group::kNumber8, {19, 20, 23, 27, 29, 30, 31, 34, 36, 37, 39, 46, 52, 53}},
      {Group::kAddressList, {3, 4, 5, 6, 7, 8, 9, 10, 11, 21, 33, 41, 42, 44, 65, 68}},
      {Group::kNumber16List, {25}},
      {Group::kText, {12, 14, 15, 17, 18, 40, 56, 64, 66, 67}},
      {Group::kByteList, {43, 47, 55, 60, 61, 63}},
      {Group::kRelayAgent, {82}},
  };
  // Code 0 is Pad, handled before; the zero fill of a row ends it.
  for (const auto& [group, codes] : kGroups) {
    for (const uint8_t member : codes) {
      // Leaves this row only; the search goes on with the next group.
      if (member == 0) break;
      if (member == code) return group;
    }
  }
  return Group::kNone;
}

std::string HexList(const FrameReader& frame, uint64_t at, uint64_t count, std::string_view after) {
  std::string text;
  // The separator follows the last byte as well: bytes 1 and 2 with " , " give "01 , 02 , ".
  for (uint64_t i = 0; i < count; ++i) text += HexText(frame.Byte(at + i), 2) + std::string(after);
  return text;
}

// Reads the option whose code stands at `at`: the length byte follows, then the value. These bytes
// may lie past the frame's end, since AddOptions checks just the code byte.
OptionValue ReadOption(const FrameReader& frame, uint64_t at, Group group) {
  const uint8_t length = frame.Byte(at + 1);
  const uint64_t value = at + 2;
  switch (group) {
    // The four fixed groups step by their own width and not by the length byte: 6 is the code, the
    // length and four bytes of value.
    case Group::kAddress: return {6, IpToText(frame, value)};
    // Signed because a time offset can be negative: 0xFFFFB9B0 shows as -18000.
    case Group::kNumber32: return {6, SignedDecimalText(static_cast<int32_t>(frame.Read32(value)))};
    case Group::kNumber16: return {4, DecimalText(frame.Read16(value))};
    case Group::kNumber8: return {3, DecimalText(frame.Byte(value))};
    case Group::kAddressList: {
      std::string text;
      // Whole addresses only: length 8 gives two addresses and a step of 2 + 8 = 10. A length
      // below 4 gives an empty text and still steps over code and length.
      for (uint64_t i = 0; i < length / 4u; ++i) text += IpToText(frame, value + 4 * i) + " , ";
      return {2 + 4 * (length / 4u), std::move(text)};
    }
    case Group::kNumber16List: {
      std::string text;
      for (uint64_t i = 0; i < length / 2u; ++i) {
        text += DecimalText(frame.Read16(value + 2 * i)) + " , ";
      }
      // Length 6 holds three numbers and moves the cursor by 2 + 6 = 8.
      return {2 + 2 * (length / 2u), std::move(text)};
    }
    case Group::kText: {
      std::string text;
      // A zero byte ends the text, but the step below uses the full length. "host" with two zeros
      // behind it, length 6, shows "host" and moves 8 bytes, to the next option.
      for (uint64_t i = 0; i < length && frame.Byte(value + i) != 0; ++i) {
        text.push_back(static_cast<char>(frame.Byte(value + i)));
      }
      return {2 + uint64_t{length}, std::move(text)};
    }
    case Group::kByteList: return {2 + uint64_t{length}, HexList(frame, value, length, " , ")};
    case Group::kRelayAgent: {
      // The option's own length and the two sub-option codes are not read.
      const uint8_t first = frame.Byte(at + 3);
      // The second length byte lies behind the first sub-option's bytes and the second sub-code.
      // With lengths 4 and 6 it is read at at + 9, its bytes start at at + 10, and the whole
      // option takes 6 + 4 + 6 = 16 bytes.
      const uint8_t second = frame.Byte(at + 5 + first);
      return {6 + uint64_t{first} + second,
              "Sub1: " + HexList(frame, at + 4, first, " ") +
                  " Sub2: " + HexList(frame, at + 6 + first, second, " ")};
    }
    // AddOptions returns before it gets here with this group; a step of 0 would hold its loop on
    // the same byte.
    case Group::kNone: break;
  }
  return {0, {}};
}

// The option list from the cursor; every line moves the cursor at least one byte, and a code
// without a group, End or a second Pad ends it.
void AddOptions(LayerBuilder& layer, uint64_t cursor) {
  const FrameReader& frame = layer.Frame();
  bool padSeen = false;
  // Running off the frame without an End simply stops the list, and no line tells of it.
  while (cursor < layer.FrameLength()) {
    const uint8_t code = frame.Byte(cursor);
    if (code == kPad) {
      // The flag is not reset by options in between, so the second Pad ends the list even when it
      // is not next to the first.
      if (padSeen) {
        layer.AddField("Option 'End of DHCP options (0xFF)' not found",
                       layer.Clamped(cursor, cursor + 1));
        return;
      }
      padSeen = true;
      layer.AddField("000 Pad", layer.Clamped(cursor, cursor + 1));
      ++cursor;
      continue;
    }
    if (code == kEnd) {
      layer.AddField("255 End", layer.Clamped(cursor, cursor + 1));
      return;
    }
    const Group group = GroupOf(code);
    // Without a group there is no rule for the length of the step, so the list stops here without
    // a line.
    if (group == Group::kNone) return;
    OptionValue option = ReadOption(frame, cursor, group);
    // The marked range is cut at the frame's end while the cursor is not. An option that claims
    // more bytes than are left gets its line, and the next loop test then ends the list.
    layer.AddField(DhcpOptionLabel(code) + option.text,
                   layer.Clamped(cursor, cursor + option.consumed));
    cursor += option.consumed;
  }
}

}  // namespace

std::string DhcpOpcodeName(uint64_t opcode) {
  if (opcode == 1) return "Boot request";
  if (opcode == 2) return "Boot reply";
  return "Unknown";
}

// The ARP hardware types 1 to 32, and 33, which DHCP names too.
std::string DhcpHardwareTypeName(uint64_t type) {
  // 33 is answered here because the ARP names are asked for 1 to 32 only. The range test must come
  // before the cast: 257 cut to eight bits would be taken for type 1.
  if (type == 33) return "CAI, TIA-102 Project 25 Common Air Interface";
  return type >= 1 && type <= 32 ? ArpHardwareTypeName(static_cast<uint8_t>(type)) : std::string();
}

std::string DhcpBroadcastFlagName(uint64_t bit) {
  if (bit == 0) return "Unicast";
  if (bit == 1) return "Broadcast";
  return {};
}

std::string DhcpOptionLabel(uint8_t code) {
  std::string digits = DecimalText(code);
  // Codes are filled up to three digits: 1 gives "001 Subnet Mask : ". An 8-bit code has three
  // digits at most, so the subtraction cannot wrap.
  digits.insert(0, 3 - digits.size(), '0');
  return digits + " " + DhcpOptionName(code) + " : ";
}

// Works through the message in stages and adds what the frame allows: header lines, boot file
// name, cookie, options. The two later size tests put the malformed line after lines that are
// already there, so a cut message shows both.
void DecodeDHCP(const DecodeCall& call) {
  LayerBuilder layer(call, "DHCP(  Dynamic Host Configuration Protocol )");
  if (!layer.RequireSize(kFirstTest, kMalformed, Malformed::kUnderTitle)) return;
  const uint64_t h = layer.Offset();
  const uint64_t n = layer.FrameLength();
  layer.SetLayerStart(h);
  AddHeaderLines(layer, h);
  // Equality counts as too short, since the field would not have a single byte. With the header at
  // 42 the field starts at 150: a 150-byte frame stops here, and a 151-byte frame goes on with a
  // clamped range.
  if (h + kBootFileName >= n) {
    layer.SetLayerEnd(n);
    layer.AddMalformed(std::string(kMalformed), Malformed::kUnderTitle);
    return;
  }
  layer.AddField("Boot File Name             : " + FixedText128(layer.Frame(), h + kBootFileName),
                 layer.Clamped(h + kBootFileName, h + kMagicCookie));
  // The same test for the cookie: one byte of it is enough to go on, and the bytes past the frame
  // read as zeros.
  if (h + kMagicCookie >= n) {
    layer.SetLayerEnd(n);
    layer.AddMalformed(std::string(kMalformed), Malformed::kUnderTitle);
    return;
  }
  layer.SetLayerEnd(h + kMagicCookie);
  // AddFields takes a span, so the single field is wrapped as a span of one.
  layer.AddFields(std::span(&kCookie, 1));
  // Any cookie but zero opens the option list; its value is not compared with the DHCP one. A zero
  // cookie gets its line and no options.
  if (layer.Frame().Read32(h + kMagicCookie) != 0) AddOptions(layer, h + kOptions);
  // Reached only when both later size tests pass; the exits above return without writing the
  // count.
  layer.WriteCount();
}

}  // namespace decode
