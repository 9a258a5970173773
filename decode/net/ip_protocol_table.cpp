// The decoder after an IPv4 header, by its protocol number, tried in this order. 108 is IP
// payload compression, whose header DecodeIPPCP reads; PPP's IPCP never rides directly on IP,
// and 67 is another protocol, so it has no row.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

std::span<const DispatchEntry> IpProtocolDecoders() {
  static constexpr std::array<DispatchEntry, 27> kTable = {{
      {6, DecodeTCP},     {17, DecodeUDP},   {1, DecodeICMP},       {58, DecodeICMPv6},
      {88, DecodeEIGRP},  {112, DecodeVRRP}, {46, DecodeRSVP},      {2, DecodeIGMP},
      {50, DecodeESP},    {5, DecodeST},     {135, DecodeMobileIP}, {28, DecodeIRTP},
      {108, DecodeIPPCP}, {7, DecodeCBT},    {101, DecodeIFMP},     {89, DecodeOSPF},
      {8, DecodeEGP},     {47, DecodeGRE},   {51, DecodeAH},        {54, DecodeNARP},
      {3, DecodeGGP},     {92, DecodeMTP},   {4, DecodeIPIP},       {113, DecodePGM},
      {132, DecodeSCTP},  {42, DecodeSDRP},  {9, DecodeIGRP},
  }};
  return kTable;
}

}  // namespace decode
