// IEEE 802.2 LLC: DSAP, SSAP and control with the SAP names, then SNAP, IPv4 or IPX. The three
// bytes have no size test: past the frame end they read as zeros.

#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/name_list.h"

namespace decode {

namespace {

// Whole bytes are looked up: a response SSAP (low bit set) has its own entry or none.
std::string LlcSapName(uint64_t sap) {
  static constexpr NamedValue kNames[] = {
      {0x00, "LSAP"},
      {0x02, "LLC Sublayer Management Function ( Individual )"},
      {0x03, "LLC Sublayer Management Function ( Group )"},
      {0x04, "IBM Sna Path Control ( Individual )"},
      {0x05, "IBM Sna Path Control ( Group )"},
      {0x06, "ARPANET Internet Protocol ( IP )"},
      {0x08, "SNA CSNA EPROWAY (IEC955 ) Network Management & Initialization"},
      {0x18, "Texas Instruments"},
      {0x42, "IEEE 802.1 Bridge Spannning Tree Protocol"},
      {0x4E, "EIA RS-511 Manufacturing Message Service"},
      {0x7E, "ISO 8208 (X.25 over IEEE 802.2 Type 2 LLC)"},
      {0x80, "Xerox Network Systems (XNS)"},
      {0x86, "Nestar"},
      {0x8E, "PROWAY (IEC 955) Active Station List Maintenance"},
      {0x98, "ARPANET Address Resolution Protocol (ARP)"},
      {0xAA, "SubNetwork Access Protocl (SNAP)"},
      {0xBC, "Banyan VINES"},
      {0xE0, "Novell NetWare"},
      {0xF0, "IBM NetBIOS"},
      {0xF4, "IBM LAN Management ( Individual )"},
      {0xF5, "IBM LAN Management ( Group )"},
      {0xF8, "IBM Remote Program Load (RPL)"},
      {0xFA, "Ungermann-Bass"},
      {0xFE, "ISO Network Layer Protocol"},
      {0xFF, "Global LSAP"},
  };
  return NameFromList(kNames, sap, "");
}

constexpr FieldSpec kLlcHeader[] = {
    {.label = "DSAP          : 0x", .offset = 0, .name = LlcSapName},
    {.label = "SSAP          : 0x", .offset = 1, .name = LlcSapName},
    {.label = "Control Field : 0x", .offset = 2},
};

constexpr uint64_t kLlcLength = 3;
constexpr uint8_t kSnapSap = 0xAA;
constexpr uint8_t kIpSap = 0x06;
constexpr uint8_t kNetWareSap = 0xE0;
// IPv4 and IPX follow only an 802.3 length above this; SNAP follows whatever the length.
constexpr uint32_t kShortestRoutedLength = 4;

ProtocolDecoder NextDecoder(uint8_t dsap, uint8_t ssap, uint32_t typeOrLength) {
  if (dsap == kSnapSap && ssap == kSnapSap) return DecodeSNAP;
  if (typeOrLength <= kShortestRoutedLength) return nullptr;
  if (dsap == kIpSap) return DecodeInternet;
  if (dsap == kNetWareSap) return DecodeIPX;
  return nullptr;
}

}  // namespace

void DecodeLLC(const DecodeCall& call) {
  LayerBuilder layer(call, "LLC ( Logical Link Control Protocol )");
  const uint64_t o = layer.Offset();
  layer.SetLayerStart(o);
  layer.AddFields(kLlcHeader);
  layer.SetLayerEnd(o + kLlcLength);
  layer.WriteCount();
  layer.HandOn(NextDecoder(layer.Frame().Byte(o), layer.Frame().Byte(o + 1), layer.Extra()),
               o + kLlcLength);
}

}  // namespace decode
