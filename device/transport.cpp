/*
 * Sends command frames through the open adapter and blocks the caller until the matching reply
 * arrives or the wait runs out. The acknowledged and read variants derive the reply code from the
 * command code and meet in one routine, which arms the port's slot, sends, waits and disarms. The
 * slots, the polling deadline and the answered flag live in the shared library state. Capture
 * acknowledgements bypass the slots and return at once.
 */
#include "device/transport.h"

#include "device/library_state.h"
#include "platform/wait.h"

#include <utility>

namespace device {
namespace {

ReplySlot& slot_for(uint32_t port) { return lib().slots[port_index(port)]; }

// Waits for the armed slot, then makes it idle again whatever came.
bool wait_armed(ReplySlot& slot) {
  const bool replied = platform::waiter().wait_event(slot.event, kReplyWaitMs);
  slot.expected.store(kIdleSlot);
  slot.event.reset();
  return replied;
}

}  // namespace

bool send_frame(const uint8_t* frame, size_t length) {
  // Without an open adapter this returns false, which a waiting command turns into Sent::No.
  Adapter* adapter = lib().adapter.get();
  return adapter && adapter->send(frame, length);
}

Sent send_command(const CommandFrame& frame, size_t length, uint32_t port, uint16_t reply_code) {
  ReplySlot& slot = slot_for(port);
  // Visible to the receive thread before the command leaves.
  slot.expected.store(reply_code);
  // Clears a signal left from an earlier command, which would end this wait at once; doing it
  // after the send could erase a quick reply.
  slot.event.reset();
  lib().busy_poll_until.store(steady_ns() + kBusyPollNs);
  lib().last_command_answered = false;
  if (!send_frame(frame.bytes, length)) {
    // Nothing will be waited for, so the slot must not stay armed for a reply to this command.
    slot.expected.store(kIdleSlot);
    return Sent::No;
  }
  const bool replied = wait_armed(slot);
  // Commands nested in the wait have set it for themselves; this one ends last.
  lib().last_command_answered = replied;
  return replied ? Sent::Replied : Sent::NoReply;
}

Sent send_acked(const CommandFrame& frame, size_t length, uint32_t port) {
  // Start transmission on port A, 0x8001, is acknowledged by 0x4001.
  return send_command(frame, length, port, static_cast<uint16_t>(frame.code() - kAckOffset));
}

Sent send_read(const CommandFrame& frame, uint32_t port) {
  // A PHY read, 0x8024, is answered by 0x6024.
  return send_command(frame, kMinCommandBytes, port,
                      static_cast<uint16_t>(frame.code() - kReadReplyOffset));
}

Sent simple_command(uint16_t code_a, uint32_t port) {
  return send_acked(CommandFrame(port_code(code_a, port)), kMinCommandBytes, port);
}

void pumping_delay(int ms) { platform::waiter().delay(ms); }

void send_capture_ack(uint16_t report_code) {
  const CommandFrame frame(report_code == code::kCapturedFrame
                               ? code::kCaptureAck
                               : static_cast<uint16_t>(code::kCaptureAck + kPortBOffset));
  send_frame(frame.bytes, kMinCommandBytes);
}

bool pg_mode() { return lib().device_mode == kModePg; }

void set_start_failure(uint32_t kind, std::string detail) {
  lib().start_failure = kind;
  lib().start_failure_detail = std::move(detail);
}

}  // namespace device
