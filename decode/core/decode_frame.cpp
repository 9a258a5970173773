/*
 * Turns one frame, given as hex text or as bytes, into a tree of decoded lines. Both entry points
 * keep the same order: empty the model, write the frame layer, store the bytes in the model, then
 * decode the link header and hand on to the first protocol decoder. The bytes must be stored
 * before the link step, because its reader is built from them.
 */
#include "decode/core/decode_frame.h"

#include "classify/hex_text.h"
#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

namespace {

constexpr uint32_t kMaxLength = 1500;  // type/length values up to here are 802.3 lengths
constexpr uint32_t kVlanType = 0x8100;

void AddFrameLayer(DecodeModel& model, uint64_t capturedLength) {
  const NodeId frame = model.AddTopLevel("FRAME");
  model.AddChild(frame, "Seconds         : ");
  model.AddChild(frame, "Microseconds    : ");
  // The line is built in place at the end of the model's text, and AddChildOfNewText makes it a
  // node. No other line may be added in between.
  std::string& length = model.NewText();
  length += "Captured Length : ";
  AppendDecimalText(capturedLength, length);
  model.AddChildOfNewText(frame);
}

// Two hex digits make a byte once the blanks are taken out; a last odd digit is dropped.
void FillFrameBytes(std::string_view text, std::vector<uint8_t>& bytes) {
  bytes.reserve(text.size() / 2);
  bool half = false;
  uint8_t high = 0;
  for (char c : text) {
    if (c == ' ') continue;
    // For "45" the first digit leaves high at 4, and the second pushes 16 * 4 + 5 = 69, which is
    // 0x45.
    if (half) bytes.push_back(static_cast<uint8_t>(16 * high + HexCharToValue(c)));
    high = HexCharToValue(c);
    half = !half;
  }
}

constexpr FieldSpec kLinkAddresses[] = {
    {.label = "Destination : ", .offset = 0, .width = 6, .form = ValueForm::kMac},
    {.label = "Source      : ", .offset = 6, .width = 6, .form = ValueForm::kMac},
};

// The link header as layer 1 and the first decoder at layer 2.
void DecodeLink(const DecodeCall& link, std::string_view title, bool etherType,
                ProtocolDecoder first, uint32_t extra = 0) {
  const FrameReader& frame = link.frame;
  const uint32_t type = frame.Read16(12);
  // A tagged frame gets no type line here, and its first decoder starts at byte 12, on the 0x8100
  // itself, instead of at byte 14.
  const bool tagged = etherType && type == kVlanType;
  LayerBuilder layer(link, title);
  layer.AddFields(kLinkAddresses);
  if (!tagged) {
    std::string& line = link.model.NewText();
    line += etherType ? "Type        : 0x" : "Length      : 0x";
    AppendHexText(type, 4, line);
    line += "( ";
    AppendDecimalText(type, line);
    line += " )";
    layer.AddNewTextField({12, 14});
  }
  layer.SetLayerStart(0);
  layer.SetLayerEnd(12);
  layer.WriteCount();
  layer.HandOn(first, tagged ? 12 : 14, extra);
}

// Layer 1 on: the link header and the decoder chain its type or framing leads to.
void DecodeLinkLayers(DecodeModel& model) {
  const FrameReader frame(model.FrameBytes());
  DecodeState state;
  const DecodeCall link{frame, model, state, 0, 1, 0, 0};
  const uint32_t type = frame.Read16(12);
  // 0x0800 is 2048 and so an EtherType, while 46 is a length. An EtherType without a decoder adds
  // no link layer, so the tree then holds the FRAME layer alone.
  if (type > kMaxLength) {
    const ProtocolDecoder first = FindDecoder(EtherTypeDecoders(), type);
    if (first != nullptr) DecodeLink(link, "ETHERNET", true, first);
  } else if (frame.Read16(14) == 0xFFFF) {
    // Raw 802.3 has no LLC header: the IPX packet starts at byte 14, and its checksum field reads
    // 0xFFFF.
    DecodeLink(link, "Ethernet 802.3 Raw", false, DecodeIPX);
  } else if (frame.Byte(14) == 0xAA) {
    // 0xAA is the LLC address that announces SNAP. The length goes along as the extra value for
    // DecodeLLC.
    DecodeLink(link, "Ethernet SNAP", false, DecodeLLC, type);
  } else {
    DecodeLink(link, "Ethernet 802.2", false, DecodeLLC, type);
  }
}

}  // namespace

void DecodeFrame(std::string_view frameHexText, DecodeModel& model) {
  model.Clear();
  AddFrameLayer(model, HexTextByteCount(frameHexText));
  FillFrameBytes(frameHexText, model.FrameBytes());
  DecodeLinkLayers(model);
}

// The bytes must not be a view of this model's own FrameBytes, which Clear empties before they are
// copied.
void DecodeFrameBytes(std::span<const uint8_t> bytes, DecodeModel& model) {
  model.Clear();
  AddFrameLayer(model, bytes.size());
  model.FrameBytes().assign(bytes.begin(), bytes.end());
  DecodeLinkLayers(model);
}

}  // namespace decode
