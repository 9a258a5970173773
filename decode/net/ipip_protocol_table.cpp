// The decoder after an inner IPv4 header (IP in IP), by its protocol number, tried in this order.
// 108 goes to IP payload compression, as after an outer header.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

std::span<const DispatchEntry> IpipProtocolDecoders() {
  static constexpr std::array<DispatchEntry, 26> kTable = {{
      {6, DecodeTCP},   {17, DecodeUDP},    {1, DecodeICMP},  {88, DecodeEIGRP}, {112, DecodeVRRP},
      {46, DecodeRSVP}, {2, DecodeIGMP},    {50, DecodeESP},  {5, DecodeST},     {55, DecodeMobile},
      {28, DecodeIRTP}, {108, DecodeIPPCP}, {4, DecodeIPIP},  {7, DecodeCBT},    {101, DecodeIFMP},
      {89, DecodeOSPF}, {8, DecodeEGP},     {47, DecodeGRE},  {51, DecodeAH},    {54, DecodeNHRP},
      {3, DecodeGGP},   {92, DecodeMTP},    {113, DecodePGM}, {132, DecodeSCTP}, {42, DecodeSDRP},
      {9, DecodeIGRP},
  }};
  return kTable;
}

}  // namespace decode
