// Hostile frames for QueryPacketType and AnalysisPacket. The first input byte chooses how the
// rest becomes frame text: bit 0 set takes it as text as it stands, otherwise it is written
// as hex digits (bit 1: with blanks), which lets the fuzzer shape the frame's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "classify/pktinfo.h"

namespace {

std::string AsFrameText(const uint8_t* data, size_t size, bool blanks) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(size * 3);
  for (size_t i = 0; i < size; ++i) {
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 0x0F]);
    if (blanks) text.push_back(' ');
  }
  return text;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  const std::string text = (mode & 1) != 0
                               ? std::string(reinterpret_cast<const char*>(data + 1), size - 1)
                               : AsFrameText(data + 1, size - 1, (mode & 2) != 0);
  PacketType_T type{};
  const bool classified = QueryPacketType(text, &type);
  Check(type.FrameFormat <= 5 && type.NetworkType <= 5 && type.UpperProtocol <= 9);
  Check(type.VlanTagged <= 1 && type.MplsLabelled <= 1);
  Check(type.FrameFormat != 0 || !classified);

  const bool analysed = AnalysisPacket(text, static_cast<int32_t>(mode), -1);
  // Both see the same sixteen-byte bound.
  Check(analysed == (type.FrameFormat != 0));
  return 0;
}
