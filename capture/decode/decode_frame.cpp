/*
 * Turns a frame's hex text into bytes and picks the decoder that starts the chain. The FRAME layer
 * is added first, then the 16-bit value at offset 12 decides between an EtherType lookup and the
 * 802.3 forms, which are told apart by the bytes from offset 14. DecodeLink adds the Ethernet
 * header as a layer and hands the rest of the frame on.
 */
#include "capture/decode/decode_frame.h"

#include "capture/decode/decoders.h"
#include "capture/decode/dispatch.h"
#include "capture/decode/field_text.h"
#include "capture/decode/layer_builder.h"
#include "classify/hex_text.h"

namespace decode {

namespace {

constexpr uint32_t kMaxLength = 1500;  // type/length values up to here are 802.3 lengths
constexpr uint32_t kVlanType = 0x8100;

void AddFrameLayer(DecodeModel& model, uint64_t capturedLength) {
  const NodeId frame = model.AddTopLevel("FRAME");
  model.AddChild(frame, "Seconds         : ");
  model.AddChild(frame, "Microseconds    : ");
  model.AddChild(frame, "Captured Length : " + DecimalText(capturedLength));
}

// Spaces go first, then each pair of digits makes a byte: "4F " gives 16 * 4 + 15 = 79. A digit
// left without a partner at the end is dropped.
void FillFrameBytes(std::string_view text, std::vector<uint8_t>& bytes) {
  const std::string digits = RemoveSpaces(text);
  bytes.reserve(digits.size() / 2);
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(
        static_cast<uint8_t>(16 * HexCharToValue(digits[i]) + HexCharToValue(digits[i + 1])));
  }
}

// The link header as layer 1 and the first decoder at layer 2.
void DecodeLink(const DecodeCall& link, std::string title, bool etherType,
                ProtocolDecoder first, uint32_t extra = 0) {
  const FrameReader& frame = link.frame;
  const uint32_t type = frame.Read16(12);
  const bool tagged = etherType && type == kVlanType;
  LayerBuilder layer(link, std::move(title));
  layer.AddField("Destination : " + MacToText(frame, 0), {0, 6});
  layer.AddField("Source      : " + MacToText(frame, 6), {6, 12});
  if (!tagged) {
    layer.AddField(std::string(etherType ? "Type        : " : "Length      : ") + "0x" +
                       HexText(type, 4) + "( " + DecimalText(type) + " )",
                   {12, 14});
  }
  layer.SetLayerStart(0);
  layer.SetLayerEnd(12);
  layer.WriteCount();
  // A tagged frame is handed on from offset 12, so the next decoder starts at the 0x8100 itself
  // and this layer adds no Type line for it.
  layer.HandOn(first, tagged ? 12 : 14, extra);
}

}  // namespace

void DecodeFrame(std::string_view frameHexText, DecodeModel& model) {
  model.Clear();
  AddFrameLayer(model, HexTextByteCount(frameHexText));
  std::vector<uint8_t>& bytes = model.FrameBytes();
  FillFrameBytes(frameHexText, bytes);

  const FrameReader frame(bytes);
  DecodeState state;
  const DecodeCall link{frame, model, state, 0, 1, 0, 0};
  const uint32_t type = frame.Read16(12);
  // 0x05DC (1500) still counts as a length, while 0x0800 (2048) is looked up as a type.
  if (type > kMaxLength) {
    const ProtocolDecoder first = FindDecoder(EtherTypeDecoders(), type);
    // A type without a row in the table leaves the FRAME layer alone in the model, with no
    // Ethernet layer.
    if (first != nullptr) DecodeLink(link, "ETHERNET", true, first);
  } else if (frame.Read16(14) == 0xFFFF) {
    DecodeLink(link, "Ethernet 802.3 Raw", false, DecodeIPX);
  } else if (frame.Byte(14) == 0xAA) {
    DecodeLink(link, "Ethernet SNAP", false, DecodeLLC, type);
  } else {
    DecodeLink(link, "Ethernet 802.2", false, DecodeLLC, type);
  }
}

}  // namespace decode
