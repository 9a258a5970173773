#include "device/receive.h"

#include "device/library_state.h"
#include "device/transport.h"
#include "device/wire.h"
#include "util/big_endian.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace device {
namespace {

constexpr uint16_t kLinkDown = 255;
constexpr uint16_t kLinkUpBit = 0x0004;
constexpr uint16_t kAutoNegotiationBit = 0x1000;

// Layout of a captured-frame report and of the first part of a split one.
constexpr size_t kReportHeaderBytes = 28;
constexpr size_t kFirstPartFrameBytes = 756;
constexpr size_t kFirstPartBytes = kReportHeaderBytes + kFirstPartFrameBytes;
constexpr uint32_t kMaxSplitLength = kReassemblyBytes - kReportHeaderBytes;

constexpr size_t kPhyReplyBytes = 20;
constexpr size_t kLinkChangeBytes = 24;
constexpr size_t kBoardStatusBytes = 24;
constexpr size_t kCounterReportBytes = 1164;
constexpr size_t kLinkStatusBytes = 18;
// How often the kernel's drop count is read and grown loss counts are logged.
constexpr int64_t kLossCheckNs = 1'000'000'000;

void call_host(const uint8_t* frame, size_t length, int32_t seconds, int32_t microseconds) {
  if (HostCallback cb = lib().callback.load())
    cb(frame, static_cast<int32_t>(length), seconds, microseconds);
}

uint32_t port_of(uint16_t message_code) { return (message_code & kPortBOffset) ? 2 : 1; }

// Below these lengths a message lacks fields that are read from it.
size_t min_length(uint16_t base_code) {
  switch (base_code) {
    case code::kPhyReply: return kPhyReplyBytes;
    case code::kLinkChange: return kLinkChangeBytes;
    case code::kBoardStatusReply: return kBoardStatusBytes;
    case code::kCounterReport: return kCounterReportBytes;
    default: return kHeaderBytes;
  }
}

// What a continuation of a first part announcing `total` captured bytes has on the wire: its
// header and the rest of the frame, padded to the tester's shortest frame.
size_t continuation_bytes(uint32_t total) {
  return std::max(kHeaderBytes + total - kFirstPartFrameBytes, kMinFrameBytes);
}

void hold_first_part(PortState& port, const uint8_t* frame, size_t length) {
  drop_held_split(port);  // a new first part replaces a held one
  const uint32_t total = BigEndianReader({frame, length}).U32(20);
  if (length < kFirstPartBytes || total < kFirstPartFrameBytes || total > kMaxSplitLength) {
    lib().losses.add(Loss::StaleSplitPart);
    return;
  }
  std::memcpy(port.reassembly, frame, kFirstPartBytes);
  put16(port.reassembly + 12, kEtherType);
  port.split_length = total;
  port.split_held.store(true);
}

// True when the frame was the held part's continuation and the joined report went to the host.
bool join_continuation(PortState& port, const uint8_t* frame, size_t length, int32_t seconds,
                       int32_t microseconds) {
  if (!port.split_held.load()) return false;
  // Nothing else tells a continuation from a whole report: a report of another length means
  // the continuation was lost, and the held part must not spoil this report.
  if (length != continuation_bytes(port.split_length) || !port.split_held.exchange(false)) {
    drop_held_split(port);
    return false;
  }
  const size_t rest = port.split_length - kFirstPartFrameBytes;
  std::memcpy(port.reassembly + kFirstPartBytes, frame + kHeaderBytes, rest);
  call_host(port.reassembly, kReportHeaderBytes + port.split_length, seconds, microseconds);
  return true;
}

void handle_captured_frame(const uint8_t* frame, size_t length, uint16_t message_code,
                           int32_t seconds, int32_t microseconds) {
  PortState& port = port_state(port_of(message_code));
  const BigEndianReader fields({frame, length});
  if (fields.U16(12) == kSplitEtherType) {
    hold_first_part(port, frame, length);
  } else if (!join_continuation(port, frame, length, seconds, microseconds) &&
             length >= kReportHeaderBytes && length - kReportHeaderBytes >= fields.U32(20)) {
    call_host(frame, length, seconds, microseconds);
  }
  // Every report and every part is answered, whatever became of it: the tester paces itself
  // by these acknowledgements.
  send_capture_ack(port_code(code::kCapturedFrame, port_of(message_code)));
}

void handle_link_change(const uint8_t* frame, size_t length, uint16_t message_code) {
  const uint32_t port_number = port_of(message_code);
  PortState& port = port_state(port_number);
  const BigEndianReader fields({frame, length});
  uint16_t phy[kPhyEntries];
  for (int i = 0; i < kPhyEntries; ++i) {
    phy[i] = fields.U16(16 + 2 * static_cast<size_t>(i));
    port.phy_cache[i].store(phy[i]);
  }
  const uint16_t link = link_code_from_phy(phy[kBmcr], phy[kBmsr], phy[kAnar], phy[kAnlpar]);
  port.link_code.store(link);
  post_link_event(port_number, link);
}

void handle_phy_reply(uint8_t* frame, size_t length, uint16_t message_code, int32_t seconds,
                      int32_t microseconds) {
  frame[18] = 0;
  frame[19] &= 0x1F;
  const uint16_t value = BigEndianReader({frame, length}).U16(16);
  int entry = kAnlpar;
  switch (frame[19]) {
    case 0: entry = kBmcr; break;
    case 1: entry = kBmsr; break;
    case 4: entry = kAnar; break;
    default: break;
  }
  port_state(port_of(message_code)).phy_cache[entry].store(value);
  call_host(frame, length, seconds, microseconds);
}

void handle_device_message(uint8_t* frame, size_t length, uint16_t message_code, int32_t seconds,
                           int32_t microseconds) {
  switch (static_cast<uint16_t>(message_code & ~kPortBOffset)) {
    case code::kCapturedFrame:
      handle_captured_frame(frame, length, message_code, seconds, microseconds);
      break;
    case code::kTxDone:
    case code::kCounterReport: call_host(frame, length, seconds, microseconds); break;
    case code::kBoardStatusReply:
      // A system message: only the port-A code exists.
      if (message_code == code::kBoardStatusReply) call_host(frame, length, seconds, microseconds);
      break;
    case code::kFpgaConfigured:
      if (message_code == code::kFpgaConfigured) lib().fpga_configured.set();
      break;
    case code::kLinkChange: handle_link_change(frame, length, message_code); break;
    case code::kPhyReply:
      handle_phy_reply(frame, length, message_code, seconds, microseconds);
      break;
    default:
      // Acknowledgements and unknown codes did their work by waking a slot.
      break;
  }
}

// 0 shortly after a command left, so the thread polls for its answer instead of sleeping.
int receive_slice_ms(const Library& l) {
  return steady_ns() < l.busy_poll_until.load() ? 0 : kReceiveSliceMs;
}

}  // namespace

void dispatch_received_frame(uint8_t* frame, size_t length, int32_t seconds, int32_t microseconds) {
  if (length < 14) return;  // not even an Ethernet header
  const BigEndianReader fields({frame, length});
  const uint16_t type = fields.U16(12);
  if (type != kEtherType && type != kSplitEtherType) {
    Library& l = lib();
    if (l.ports[0].capture_on.load() || l.ports[1].capture_on.load())
      call_host(frame, length, seconds, microseconds);
    return;
  }
  if (length < kHeaderBytes) return;
  const uint16_t message_code = fields.U16(14);
  // The tester uses the split EtherType for first parts of captured frames only.
  if (type == kSplitEtherType && (message_code & ~kPortBOffset) != code::kCapturedFrame) return;
  if (length < min_length(static_cast<uint16_t>(message_code & ~kPortBOffset))) return;
  // The waiting command is woken before the message is handled.
  for (ReplySlot& slot : lib().slots)
    if (slot.expected.load() == message_code) slot.event.set();
  handle_device_message(frame, length, message_code, seconds, microseconds);
}

void receive_loop() {
  Library& l = lib();
  uint8_t buffer[kReceiveBufferBytes];
  int64_t next_loss_check = 0;
  while (!l.stop.load()) {
    if (const int64_t now = steady_ns(); now >= next_loss_check) {
      l.losses.set_kernel_total(l.adapter->dropped_frames());
      l.losses.flush();
      next_loss_check = now + kLossCheckNs;
    }
    ReceivedFrame frame;
    const int slice_ms = receive_slice_ms(l);
    switch (l.adapter->receive(buffer, sizeof buffer, frame, slice_ms)) {
      case ReceiveStatus::Frame:
        if (frame.wire_length > frame.length)
          l.losses.add(Loss::CutFrame);
        else
          dispatch_received_frame(buffer, frame.length, frame.seconds, frame.microseconds);
        break;
      case ReceiveStatus::Timeout:
        // The waiting caller or the tester's side may share this processor.
        if (slice_ms == 0) std::this_thread::yield();
        break;
      case ReceiveStatus::Error:
        // A failing adapter (unplugged, interface down) must not spin the processor.
        std::this_thread::sleep_for(std::chrono::milliseconds(kReceiveSliceMs));
        break;
    }
  }
}

void post_link_event(uint32_t port, uint16_t link_code) {
  uint8_t report[kLinkStatusBytes] = {};
  put16(report + 12, kEtherType);
  put16(report + 14, port == 1 ? code::kLinkStatusA : code::kLinkStatusB);
  put16(report + 16, link_code);
  call_host(report, sizeof report, static_cast<int32_t>(std::time(nullptr)), 0);
}

uint16_t link_code_from_phy(uint16_t bmcr, uint16_t bmsr, uint16_t anar, uint16_t anlpar) {
  if (!(bmsr & kLinkUpBit)) return kLinkDown;
  if (bmcr & kAutoNegotiationBit) {
    const uint16_t common = anar & anlpar;
    // The best common ability, 100 full down to 10 half; bits 4..0 name no usable mode.
    for (int bit = 8; bit >= 5; --bit)
      if (common & (1u << bit)) return static_cast<uint16_t>(bit - 1);
    return kLinkDown;
  }
  switch (bmcr) {
    case 0x2100: return (anlpar & 0x0080) ? 3 : kLinkDown;
    case 0x2000: return (anlpar & 0x0080) ? 2 : kLinkDown;
    case 0x0100: return (anlpar & 0x0020) ? 1 : kLinkDown;
    case 0x0000: return (anlpar & 0x0020) ? 0 : kLinkDown;
    default: return kLinkDown;
  }
}

}  // namespace device
