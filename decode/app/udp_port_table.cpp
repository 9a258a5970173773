// The decoder after a UDP header, by destination port.
#include <array>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"

namespace decode {

// Ports stand in rising order, none twice. No row gives a third value, unlike the TCP table, whose
// port 53 row has 1 for the length before the message.
std::span<const DispatchEntry> UdpPortDecoders() {
  // A row added without raising the 32 does not compile.
  static constexpr std::array<DispatchEntry, 32> kTable = {{
      {37, DecodeTIME},      {38, DecodeRAP},       {39, DecodeRLP},
      {49, DecodeTACACS},    {53, DecodeDNS},       {67, DecodeDHCP},
      {69, DecodeTFTP},      {123, DecodeNTP},      {138, DecodeNetbiosDatagram},
      {161, DecodeSNMP},     {162, DecodeSNMPTrap}, {427, DecodeSLP},
      {434, DecodeMobileIP}, {500, DecodeISAKMP},   {520, DecodeRIP},
      {521, DecodeRIPng},    {554, DecodeRTSP},     {646, DecodeLDP},
      {698, DecodeOLSR},     {1031, DecodeHTTP},    {1032, DecodeHTTP},
      {1701, DecodeL2F},     {1812, DecodeRADIUS},  {1818, DecodeETFTP},
      {1985, DecodeHSRP},    {2535, DecodeMADCAP},  {3130, DecodeICP},
      {3478, DecodeSTUN},    {4555, DecodeRSIP},    {5004, DecodeRTP},
      {5005, DecodeRTCP},    {5150, DecodeATMP},
  }};
  // The span points into the table, which must be static to outlive the call.
  return kTable;
}

}  // namespace decode
