#pragma once
// The header record of the packet editor control's second frame loader (SyncHexEditorData):
// six frames of other layouts as FrameHexText, and the two text builders the loader shares.
#include "pkteditor/editor_model.h"

#include <array>
#include <cstdint>

namespace pkteditor {

// Twelve texts; the loader reads the six frame fields only.
struct T_ProtocolHeader {
  Text Text0;
  Text Text1;
  Text IPXFrameText;
  Text ARPFrameText;
  Text Text4;
  Text Text5;
  Text ICMPFrameText;
  Text IGMPFrameText;
  Text Text8;
  Text UDPFrameText;
  Text RIPFrameText;
  Text Text11;
};

// dest := the 12 hex digits of bytes 0-5, src := those of bytes 6-11.
void MACPairToText(Text& dest, Text& src, const uint8_t* bytes);

// The eleven texts of a 20-byte IPv4 header in IpField order, as the grid's IPv4 rows show them.
std::array<Text, 11> IPHeaderToText(const uint8_t* header);

}  // namespace pkteditor
