// Loading transmit blocks and controlling transmission; PG mode only.
#include "device/KorvexAPI.h"
#include "device/transport.h"

#include <algorithm>
#include <cstring>

using namespace device;

namespace {

constexpr uint32_t kMinFrame = 48;
// With 1012 bytes in the first command, the longest frame leaves 1020 for the second, so both
// commands fit the 2016-byte buffer.
constexpr uint32_t kMaxFrame = 2032;
// Frame bytes the first data command carries; the rest go into a second one.
constexpr uint32_t kFirstPartFrame = 1012;
constexpr size_t kFirstDataOffset = 32;
constexpr size_t kSecondDataOffset = 20;
constexpr uint32_t kMaxMaskWidth = 10;
constexpr uint32_t kMaxMarker = 14;
// Below the shortest gap the gap word would underflow; above the longest it would reach the
// flag bits of its top byte. A preamble count beyond 15 would spill into the IP-offset nibble.
constexpr uint32_t kMinGap = 48, kMaxGap = 134217727;
constexpr uint32_t kMaxPreamble = 15;

constexpr uint32_t kCrcError = 0x01, kAlignError = 0x02, kDribbleError = 0x04, kLengthFlag = 0x08,
                   kIpChecksumError = 0x10, kAppendCrc = 0x20, kContinuous = 0x80;

Sent send_block_header(const Ravik_FillTxPkt_T& b) {
  CommandFrame frame(port_code(code::kTxBlockHeader, b.Port));
  // The wire holds the count less one, so 0 and 1 both go out as 0.
  put32(frame.bytes + 16, b.TxCount == 0 ? 0 : b.TxCount - 1);
  frame.bytes[28] = b.HeaderFlag ? 0x80 : 0;
  // Values 1 to 256 are stored as 0 to 255 to fit a byte; a value outside that range becomes 0x0F.
  frame.bytes[29] =
      b.HeaderValue >= 1 && b.HeaderValue <= 256 ? static_cast<uint8_t>(b.HeaderValue - 1) : 0x0F;
  const uint32_t width = std::min(b.MaskWidth, kMaxMaskWidth);
  // Sets the lowest `width` bits: a width of 3 gives 7, and 10 or more gives 0x3FF.
  put16(frame.bytes + 30, static_cast<uint16_t>((1u << width) - 1));
  return send_acked(frame, kMinCommandBytes, b.Port);
}

uint16_t segment_word(const Ravik_FillTxPkt_T& b, uint32_t part) {
  // Each block owns two consecutive segments, one per data command: block 1 has 0 and 1, block 3
  // has 4 and 5. The 0x4000 bit is added when the continuous flag is off.
  const auto segment = static_cast<uint16_t>(2 * (b.BlockNumber - 1) + part);
  return static_cast<uint16_t>(segment + ((b.Tx_Frame_Ctrl & kContinuous) ? 0 : 0x4000));
}

bool marker_applies(const Ravik_FillTxPkt_T& b) {
  // A marker number of 0 would put 0xFF among the error flags.
  return b.MarkerEnable != 0 && b.MarkerNumber >= 1 && b.MarkerNumber <= kMaxMarker;
}

void apply_marker(Ravik_FillTxPkt_T& b) {
  // The caller must have checked the length first, since `l - 16` and `l - 9` are unsigned and
  // would wrap on a shorter frame.
  const uint32_t l = b.FrameLength;
  std::memcpy(b.Pattern + l - 16, &b.MarkerValue, sizeof b.MarkerValue);
  b.Pattern[l - 9] = static_cast<uint8_t>(b.MarkerNumber - 1);
}

void fill_first_data(uint8_t* f, const Ravik_FillTxPkt_T& b) {
  const uint32_t ctrl = b.Tx_Frame_Ctrl;
  put16(f + 16, segment_word(b, 0));
  uint8_t flags = 0;
  if (ctrl & kCrcError) flags += 0x80;
  if (ctrl & kAlignError) flags += 0x40;
  if (ctrl & kDribbleError) flags += 0x20;
  if (ctrl & kAppendCrc) flags += 0x10;
  // The error flags fill the high nibble and the marker number less one the low nibble, at most
  // 13. A CRC error with marker 3 gives 0x82.
  if (marker_applies(b)) flags = static_cast<uint8_t>(flags + b.MarkerNumber - 1);
  f[20] = flags;
  // The offset is sent in units of two bytes and capped at 15, so 14 becomes 7 and anything above
  // 30 becomes 15.
  const uint32_t ip_nibble = b.IPHeaderOffset > 30 ? 15 : b.IPHeaderOffset / 2;
  f[21] = static_cast<uint8_t>((ip_nibble << 4) + std::min(b.Preamble, kMaxPreamble));
  // The longest frame, 2032, is 0x7F0, so the flags added above it cannot carry into one another:
  // a last block of 100 bytes gives 0x4064.
  uint32_t length = b.FrameLength;
  if (b.TxBERT) length += 0x1000;
  if (b.LastBlock) length += 0x4000;
  // Either control bit asks for the same 0x8000, so they are tested together; adding it once for
  // each would overflow the word.
  if (ctrl & (kLengthFlag | kIpChecksumError)) length += 0x8000;
  put16(f + 22, static_cast<uint16_t>(length));
  // The gap is rounded up to units of four, then sent less 3: 96 gives 24 and goes out as 21.
  const uint32_t quarter_gap = (std::clamp(b.Gap, kMinGap, kMaxGap) + 3) / 4;
  put32(f + 24, quarter_gap - 3);
  // Has to follow the gap write, which overwrites this byte.
  if (ctrl & kIpChecksumError) f[24] |= 0x20;
}

RavikResult control(uint16_t code_a, uint32_t port) {
  if (!pg_mode()) return 0;
  return done(simple_command(code_a, port));
}

}  // namespace

extern "C" {

KORVEXAPI RavikResult Ravik_LC_FillTxPkt(Ravik_FillTxPkt_T block) {
  if (!pg_mode()) return 0;
  if (send_block_header(block) == Sent::No) return 0;
  const uint32_t l = block.FrameLength;
  // The header has already gone out when a length is refused here. The check must precede the
  // marker and the copies, which rely on it.
  if (l < kMinFrame || l > kMaxFrame) return 0;
  if (marker_applies(block)) apply_marker(block);
  const uint16_t c = port_code(code::kTxBlockData, block.Port);
  CommandFrame first(c);
  fill_first_data(first.bytes, block);
  std::memcpy(first.bytes + kFirstDataOffset, block.Pattern, std::min(l, kFirstPartFrame));
  if (l <= kFirstPartFrame) return done(send_acked(first, kFirstDataOffset + l, block.Port));
  // A missing acknowledgement does not stop the sequence; only a frame that could not be sent
  // does.
  if (send_acked(first, kFirstDataOffset + kFirstPartFrame, block.Port) == Sent::No) return 0;
  CommandFrame second(c);
  put16(second.bytes + 16, segment_word(block, 1));
  std::memcpy(second.bytes + kSecondDataOffset, block.Pattern + kFirstPartFrame,
              l - kFirstPartFrame);
  // A short remainder is raised to the 60-byte minimum: a 1013-byte frame leaves one byte, 21 with
  // its header, and the zeroed buffer supplies the padding.
  const size_t length = std::max<size_t>(kSecondDataOffset + l - kFirstPartFrame, kMinCommandBytes);
  return done(send_acked(second, length, block.Port));
}

KORVEXAPI RavikResult Ravik_LC_StartTxPkt(uint32_t port) { return control(code::kStartTx, port); }
KORVEXAPI RavikResult Ravik_LC_StopTxPkt(uint32_t port) { return control(code::kStopTx, port); }
KORVEXAPI RavikResult Ravik_LC_PauseTxPkt(uint32_t port) { return control(code::kPauseTx, port); }
KORVEXAPI RavikResult Ravik_LC_ResumeTxPkt(uint32_t port) { return control(code::kResumeTx, port); }

}  // extern "C"
