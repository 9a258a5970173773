#pragma once
// The tester's frame layout: fixed header, big-endian fields, message codes.

#include "device/report_codes.h"

#include <cstddef>
#include <cstdint>

#include "util/big_endian.h"

namespace device {

inline constexpr uint16_t kEtherType = 0xFFAC;
inline constexpr uint16_t kSplitEtherType = 0xFFAD;  // first part of a split captured frame

inline constexpr size_t kHeaderBytes = 16;        // addresses, EtherType, message code
inline constexpr size_t kCommandCapacity = 2016;  // every command is built in a buffer this big
inline constexpr size_t kMinCommandBytes = 60;
// The tester pads every frame it sends to this length.
inline constexpr size_t kMinFrameBytes = 60;

// A write or action command is acknowledged by its code less this, a read by its code less
// kReadReplyOffset.
inline constexpr uint16_t kAckOffset = 0x4000;
inline constexpr uint16_t kReadReplyOffset = 0x2000;

// Codes of port A; the port-B code is code + kPortBOffset.
namespace code {
inline constexpr uint16_t kStopTx = 0x8000;
inline constexpr uint16_t kStartTx = 0x8001;
inline constexpr uint16_t kPauseTx = 0x8002;
inline constexpr uint16_t kResumeTx = 0x8003;
inline constexpr uint16_t kStopCapture = 0x8004;
inline constexpr uint16_t kCaptureControl = 0x8005;
inline constexpr uint16_t kStopUdfCounters = 0x8008;
inline constexpr uint16_t kSetUdfCounters = 0x8009;
inline constexpr uint16_t kStopCounterReports = 0x800C;
inline constexpr uint16_t kStartCounterReports = 0x800D;
inline constexpr uint16_t kClearCounters = 0x800E;
inline constexpr uint16_t kClearStreamCounters = 0x800F;
inline constexpr uint16_t kSetTimeStamp = 0x8011;
inline constexpr uint16_t kRxTrailer = 0x8015;
inline constexpr uint16_t kTxTrailer = 0x8016;
inline constexpr uint16_t kSystemSettings = 0x8018;
inline constexpr uint16_t kCaptureAck = 0x801F;
inline constexpr uint16_t kWritePhy = 0x8020;
inline constexpr uint16_t kReadPhy = 0x8024;
inline constexpr uint16_t kTxBlockHeader = 0x8060;
inline constexpr uint16_t kTxBlockData = 0x8061;
inline constexpr uint16_t kFpgaControl = 0x8070;
inline constexpr uint16_t kFpgaEnd = 0x8071;
inline constexpr uint16_t kFpgaBlock = 0x8072;
inline constexpr uint16_t kBoardStatus = 0x8080;

// The reports of port A (report_codes.h) under the names of the library's other codes.
inline constexpr uint16_t kCapturedFrame = CapturedFrameA;
inline constexpr uint16_t kTxDone = TxDoneA;
inline constexpr uint16_t kLinkChange = 0x2002;
inline constexpr uint16_t kFpgaConfigured = 0x2003;
inline constexpr uint16_t kCounterReport = CounterReportA;
inline constexpr uint16_t kPhyReply = 0x6024;
inline constexpr uint16_t kBoardStatusReply = BoardStatusReply;
inline constexpr uint16_t kLinkStatusA = LinkStatusA;
inline constexpr uint16_t kLinkStatusB = LinkStatusB;
}  // namespace code

// The code of a per-port message for port (1 is port A, anything else port B).
constexpr uint16_t port_code(uint16_t code_a, uint32_t port) {
  return port == 1 ? code_a : static_cast<uint16_t>(code_a + kPortBOffset);
}
static_assert(port_code(CapturedFrameA, 2) == CapturedFrameB && port_code(TxDoneA, 2) == TxDoneB &&
              port_code(CounterReportA, 2) == CounterReportB);
// Index of a port's state and reply slot: 0 for port 1, 1 for any other number.
constexpr int port_index(uint32_t port) { return port == 1 ? 0 : 1; }

inline void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
inline void put32(uint8_t* p, uint32_t v) {
  put16(p, static_cast<uint16_t>(v >> 16));
  put16(p + 2, static_cast<uint16_t>(v));
}

// A zeroed command buffer with its header written.
struct CommandFrame {
  explicit CommandFrame(uint16_t message_code) {
    for (size_t i = 0; i < 12; ++i) bytes[i] = i < 6 ? 0xFF : 0x11;
    put16(bytes + 12, kEtherType);
    put16(bytes + 14, message_code);
  }
  uint16_t code() const { return BigEndianReader(bytes).U16(14); }
  uint8_t bytes[kCommandCapacity]{};
};

}  // namespace device
