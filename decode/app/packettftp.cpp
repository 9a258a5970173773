// TFTP: the opcode, then by opcode the NUL-ended texts, options, block numbers or the error.
// The one walker of these decoders: a text without its NUL ends at the frame's end, so every
// loop moves on. Its lines carry no ranges; the layer covers the message.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"

namespace decode {

namespace {

enum Opcode : uint32_t {
  kReadRequest = 1,
  kWriteRequest = 2,
  kData = 3,
  kAcknowledgement = 4,
  kError = 5,
  kOptionAcknowledgement = 6,
};

std::string TftpOpcodeName(uint64_t opcode) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "Read Request",    "Write Request", "Data Packet",
      "Acknowledgement", "Error Code",    "Option Acknowledgement"};
  return opcode >= 1 && opcode <= kNames.size() ? std::string(kNames[opcode - 1]) : "Unknown";
}

// clang-format off
constexpr FieldSpec kOpcode = {.label = "Operation Code : 0x", .width = 2,
                               .name = TftpOpcodeName};
// clang-format on

// Reads the text at at up to its NUL (consumed) or the frame's end; control bytes escaped.
class TextCursor {
 public:
  TextCursor(const FrameReader& frame, uint64_t at) : frame_(frame), at_(at) {}

  std::string Next() {
    std::string text;
    while (at_ < frame_.Length()) {
      const uint8_t byte = frame_.Byte(at_++);
      if (byte == 0) break;
      const std::string_view escape = ControlCharToText(byte);
      if (escape.empty()) {
        text.push_back(static_cast<char>(byte));
      } else {
        text += escape;
      }
    }
    return text;
  }
  bool AtEnd() const { return at_ >= frame_.Length(); }

 private:
  const FrameReader& frame_;
  uint64_t at_;
};

void AddOptions(LayerBuilder& layer, TextCursor& cursor) {
  while (!cursor.AtEnd()) {
    std::string name = cursor.Next();
    layer.AddLine("Option : " + name + " = " + cursor.Next());
  }
}

// The bytes left after the block number, as the unsigned 16-bit count the line shows; none
// once the message ends before them.
uint64_t BytesAfter(const LayerBuilder& layer, uint64_t p) {
  return p < layer.FrameLength() ? (layer.FrameLength() - p) & 0xFFFF : 0;
}

}  // namespace

void DecodeTFTP(const DecodeCall& call) {
  LayerBuilder layer(call, "TFTP ( Trivial File Transfer Protocol )");
  const uint64_t h = layer.Offset();
  const FrameReader& frame = layer.Frame();
  layer.SetLayerStart(h);
  layer.AddLine(FieldLineText(frame, h, kOpcode));
  const uint32_t opcode = frame.Read16(h);
  uint64_t p = h + 2;
  TextCursor cursor(frame, p);
  switch (opcode) {
    case kReadRequest:
    case kWriteRequest:
      layer.AddLine((opcode == kReadRequest ? "Source File Name : " : "Destination File Name : ") +
                    cursor.Next());
      layer.AddLine("Transfer Type : " + cursor.Next());
      AddOptions(layer, cursor);
      break;
    case kData:
    case kAcknowledgement:
      layer.AddLine("Block No : (" + DecimalText(frame.Read16(p)) + " ) ");
      p += 2;
      layer.AddLine("Data : (" + DecimalText(BytesAfter(layer, p)) + " bytes) ");
      break;
    case kError: {
      layer.AddLine("Error No : (" + DecimalText(frame.Read16(p)) + " ) ");
      TextCursor message(frame, p + 2);
      layer.AddLine("Error Message : " + message.Next());
      break;
    }
    case kOptionAcknowledgement: AddOptions(layer, cursor); break;
    default: break;
  }
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
