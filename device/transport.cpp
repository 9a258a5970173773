#include "device/transport.h"

#include "device/library_state.h"
#include "platform/wait.h"

namespace device {
namespace {

ReplySlot& slot_for(uint32_t port) { return lib().slots[port_index(port)]; }

// Waits for the armed slot, then makes it idle again whatever came.
bool wait_armed(ReplySlot& slot, int timeout_ms) {
  const bool replied = platform::waiter().wait_event(slot.event, timeout_ms);
  slot.expected.store(kIdleSlot);
  slot.event.reset();
  return replied;
}

void arm(ReplySlot& slot, uint16_t reply_code) {
  // Visible to the receive thread before the command leaves.
  slot.expected.store(reply_code);
  slot.event.reset();
}

}  // namespace

bool send_frame(const uint8_t* frame, size_t length) {
  Adapter* adapter = lib().adapter.get();
  return adapter && adapter->send(frame, length);
}

Sent send_command(const CommandFrame& frame, size_t length, uint32_t port, uint16_t reply_code) {
  ReplySlot& slot = slot_for(port);
  arm(slot, reply_code);
  if (!send_frame(frame.bytes, length)) {
    slot.expected.store(kIdleSlot);
    return Sent::No;
  }
  return wait_armed(slot, kReplyWaitMs) ? Sent::Replied : Sent::NoReply;
}

bool wait_for_message(uint16_t reply_code, int timeout_ms) {
  ReplySlot& slot = slot_for(1);
  arm(slot, reply_code);
  return wait_armed(slot, timeout_ms);
}

Sent simple_command(uint16_t code_a, uint32_t port) {
  const uint16_t c = port_code(code_a, port);
  const CommandFrame frame(c);
  return send_command(frame, kMinCommandBytes, port, static_cast<uint16_t>(c - kAckOffset));
}

void pumping_delay(int ms) { platform::waiter().delay(ms); }

void send_capture_ack(uint16_t report_code) {
  const CommandFrame frame(report_code == code::kCapturedFrame
                               ? code::kCaptureAck
                               : static_cast<uint16_t>(code::kCaptureAck + kPortBOffset));
  send_frame(frame.bytes, kMinCommandBytes);
}

bool pg_mode() { return lib().device_mode == kModePg; }

}  // namespace device
