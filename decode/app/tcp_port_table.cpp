// The decoder after a TCP header, by destination port; FTP, SMTP and POP3 are read as requests.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

std::span<const DispatchEntry> TcpPortDecoders() {
  static constexpr std::array<DispatchEntry, 26> kTable = {{
      {21, DecodeFTP, 1},       {23, DecodeTelnet},
      {25, DecodeSMTP, 1},      {37, DecodeTIME},
      {38, DecodeRAP},          {49, DecodeTACACSPlus},
      {53, DecodeDNS, 1},  // carried in TCP: the message opens with its length
      {80, DecodeHTTP},         {110, DecodePOP3, 1},  // every segment to port 110 is a client's
      {137, DecodeNetbiosName}, {139, DecodeNetbiosSession},
      {161, DecodeSNMP},        {162, DecodeSNMPTrap},
      {179, DecodeBGP4},        {427, DecodeSLP},
      {554, DecodeRTSP},        {646, DecodeLDP},
      {1723, DecodePPTP},       {1973, DecodeDCAP},
      {1998, DecodeXOT},        {2587, DecodeMASC},
      {3145, DecodeLFAP},       {3288, DecodeCOPS},
      {3478, DecodeSTUN},       {4555, DecodeRSIP},
      {6069, DecodeTRIP},
  }};
  return kTable;
}

}  // namespace decode
