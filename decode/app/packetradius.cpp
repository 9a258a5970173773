// RADIUS: the fixed header, the type and length of the first attribute and one "Data" line for
// the rest. The size test asks for 10 bytes although the lines read 22: every range is clamped
// to the frame, and the bytes past it show the zeros the reader gives there.
#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Decodes the start of a RADIUS packet: the header, the type and length of the first attribute,
// and the remaining bytes as data. DecodeRADIUS passes the constant layout to DecodeFixedHeader,
// and the Code and Atype rows call the two name functions here. Those functions are separate
// because the number spaces overlap: 1 is "Access-Request" as a code and "User-Name" as an
// attribute.
std::string RadiusCodeName(uint64_t code) {
  // The codes have gaps, such as 14 to 20 and 28, so each entry carries its number. A new code can
  // be added without placeholders for the ones before it.
  static constexpr NamedValue kNames[] = {
      {1, "Access-Request"},
      {2, "Access-Accept"},
      {3, " Access-Reject"},
      {4, "Accounting-Request"},
      {5, "Accounting-Response"},
      {6, "Accounting-Status, Interim Accounting"},
      {7, "Password-Request"},
      {8, "Password-Ack"},
      {9, "Password-Reject"},
      {10, "Accounting-Message"},
      {11, "Access-Challenge"},
      {12, "Status-Server (experimental)"},
      {13, "Status-Client (experimental)"},
      {21, "Resource-Free-Request"},
      {22, "Resource-Free-Response"},
      {23, "Resource-Query-Request"},
      {24, "Resource-Query-Response"},
      {25, "Alternate-Resource- Reclaim-Request"},
      {26, "NAS-Reboot-Request"},
      {27, "NAS-Reboot-Response"},
      {29, "Next-Passcode"},
      {30, "New-Pin"},
      {31, "Terminate-Session"},
      {32, "Password-Expired"},
      {33, "Event-Request"},
      {34, "Event-Response"},
      {40, "Disconnect-Request"},
      {41, "Disconnect-ACK"},
      {42, "Disconnect-NAK"},
      {43, "CoA-Request"},
      {44, "CoA-ACK"},
      {45, "CoA-NAK"},
      {50, "IP-Address-Allocate"},
      {51, "IP-Address-Release"},
  };
  // The top six values of the byte are settled by range before the list is searched: 250 to 253
  // here, 254 and 255 on the next line. An entry for one of them in the list would never be
  // reached.
  if (code >= 250 && code <= 253) return "Experimental use";
  if (code == 254 || code == 255) return "Reserved";
  // A code in a gap, for example 28, gets "Not defined".
  return NameFromList(kNames, code, "Not defined");
}

std::string RadiusAttributeName(uint64_t type) {
  // This list has gaps too: 17 and 21 are absent, and it ends at 52.
  static constexpr NamedValue kNames[] = {
      {1, "User-Name"},
      {2, "User-Password"},
      {3, "CHAP-Password"},
      {4, "NAS-IP-Address"},
      {5, "NAS-Port"},
      {6, "Service-Type"},
      {7, "Framed-Protocol"},
      {8, "Framed-IP-Address"},
      {9, "Framed-IP-Netmask"},
      {10, "Framed-Routing"},
      {11, "Filter-Id"},
      {12, "Framed-MTU"},
      {13, "Framed-Compression"},
      {14, "Login-IP-Host"},
      {15, "Login-Service"},
      {16, "Login-TCP-Port"},
      {18, "Reply-Message"},
      {19, "Callback-Number"},
      {20, "Callback-Id"},
      {22, "Framed-Route"},
      {23, "Framed-IPX-Network"},
      {24, "State"},
      {25, "Class"},
      {26, "Vendor-Specific"},
      {27, "Session-Timeout"},
      {28, "Idle-Timeout"},
      {29, "Termination-Action"},
      {30, "Called-Station-Id"},
      {31, "Calling-Station-Id"},
      {32, "NAS-Identifier"},
      {33, "Proxy-State"},
      {34, "Login-LAT-Service"},
      {35, "Login-LAT-Node"},
      {36, "Login-LAT-Group"},
      {37, "Framed-AppleTalk-Link"},
      {38, "Framed-AppleTalk-Network"},
      {39, "Framed-AppleTalk-Zone"},
      {40, "Acct-Status-Type"},
      {41, "Acct-Delay-Time"},
      {42, "Acct-Input-Octets"},
      {43, "Acct-Output-Octets"},
      {44, "Acct-Session-Id"},
      {45, "Acct-Authentic"},
      {46, "Acct-Session-Time"},
      {47, "Acct-Input-Packets"},
      {48, "Acct-Output-Packets"},
      {49, "Acct-Terminate-Cause"},
      {50, "Acct-Multi-Session-Id"},
      {51, "Acct-Link-Count"},
      {52, "Acct-Input-Gigawords"},
  };
  // Type 0 is not listed. A frame that ends before offset 20 reads as zero there, so its Atype
  // line says "Not defined".
  return NameFromList(kNames, type, "Not defined");
}

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Code                  : 0x", .offset = 0, .closing = Closing::kTight,
     .name = RadiusCodeName, .clamp = true},
    {.label = "indentifier           : 0x", .offset = 1, .closing = Closing::kBare,
     .clamp = true},
    {.label = "Length                : 0x", .offset = 2, .width = 2, .closing = Closing::kBare,
     .clamp = true},
    {.label = "Authenticator         : 0x", .offset = 4, .width = 16,
     .form = ValueForm::kHexBytes, .clamp = true},
    {.label = "Atype                 : 0x", .offset = 20, .closing = Closing::kBare,
     .name = RadiusAttributeName, .clamp = true},
    {.label = "Alength               : 0x", .offset = 21, .clamp = true},
    {.label = "Data", .offset = 22, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd,
     .clamp = true},
};
// clang-format on

constexpr FixedHeaderLayout kRadius = {
    .title = "RADIUS( Remote Authentication Dial-In User Service )",
    .minimum = 10,
    .malformed = kMalformedText<"RADIUS">,
    .fields = kHeader,
    .writesCount = false,
};

}  // namespace

// A payload of exactly 10 bytes passes the size test but holds only 6 of the 16 authenticator
// bytes, offsets 4 to 9, and neither attribute byte. For this reason each row sets clamp, and a
// new row needs it as well. Data starts at the fixed offset 22 whatever Alength says, so the first
// attribute's value is part of that line.
void DecodeRADIUS(const DecodeCall& call) { DecodeFixedHeader(call, kRadius); }

}  // namespace decode
