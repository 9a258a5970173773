// The ports' PHY: register access, media type, flow control and link status; the X-trailers
// and the board status.
#include "device/KorvexAPI.h"
#include "device/capture.h"
#include "device/library_state.h"
#include "device/receive.h"
#include "device/transport.h"

#include <algorithm>

using namespace device;

namespace {

constexpr uint8_t kRegBmcr = 0, kRegBmsr = 1, kRegAnar = 4, kRegAnlpar = 5;
constexpr uint16_t kBmcrReset = 0x8000;
constexpr uint16_t kBmcrAutoNegotiate = 0x1200;  // enable and restart auto-negotiation
constexpr uint16_t kBmcrRestartAutoNegotiation = 0x0200;
constexpr uint16_t kAnarPause = 0x0400;
// Indexed by media type 0 to 3: 10 half, 10 full, 100 half, 100 full. link_code_from_phy turns the
// same four values back into the same numbers.
constexpr uint16_t kForcedBmcr[4] = {0x0000, 0x0100, 0x2000, 0x2100};
constexpr uint8_t kFirstAutoMedia = 4;
// The reply to a read reaches the cache on the receive thread a little after it woke us.
constexpr int kPhyReplySettleMs = 1000;
constexpr int kBoardStatusDelayMs = 1500;
constexpr uint16_t kMaxTrailerOffset = 2047;

Sent write_phy(uint32_t port, uint8_t reg, uint16_t value) {
  CommandFrame frame(port_code(code::kWritePhy, port));
  frame.bytes[16] = reg;
  put16(frame.bytes + 17, value);
  return send_acked(frame, kMinCommandBytes, port);
}

// Only asks: the value is stored on the receive thread, where handle_phy_reply puts it in the
// port's PHY cache, so a caller must wait before it reads cached().
Sent read_phy(uint32_t port, uint8_t reg) {
  CommandFrame frame(port_code(code::kReadPhy, port));
  frame.bytes[16] = reg;
  return send_read(frame, port);
}

uint16_t cached(uint32_t port, PhyEntry entry) { return port_state(port).phy_cache[entry].load(); }

RavikResult send_trailer(uint16_t code_a, uint32_t port, uint16_t word, const uint8_t* extra) {
  CommandFrame frame(port_code(code_a, port));
  put16(frame.bytes + 16, word);
  if (extra) std::copy_n(extra, 4, frame.bytes + 20);
  return done(send_acked(frame, kMinCommandBytes, port));
}

}  // namespace

extern "C" {

KORVEXAPI RavikResult Ravik_LC_SetMediaType(Ravik_SetMediaType_T media) {
  const uint32_t port = media.Port;
  const bool flow = port_state(port).flow.Enable != 0;
  // In the lines below the write stands left of &&, so each later write still goes out after an
  // earlier one failed, while the result stays false.
  bool sent = write_phy(port, kRegBmcr, kBmcrReset) != Sent::No;
  uint16_t bmcr = 0;
  if (media.MediaType >= kFirstAutoMedia) {
    // The four ability bits move up to bits 5 to 8 of the register: Ability 0x0F with flow control
    // on gives 0x01E0 + 0x0400 = 0x05E0.
    const auto anar = static_cast<uint16_t>((media.Ability & 0x0F) * 32 + (flow ? kAnarPause : 0));
    sent = (write_phy(port, kRegAnar, anar) != Sent::No) && sent;
    bmcr = kBmcrAutoNegotiate;
  } else {
    if (flow) sent = (write_phy(port, kRegAnar, kAnarPause) != Sent::No) && sent;
    bmcr = kForcedBmcr[media.MediaType];
  }
  sent = (write_phy(port, kRegBmcr, bmcr) != Sent::No) && sent;
  return done(sent);
}

KORVEXAPI RavikResult Ravik_LC_SetFlowControl(Ravik_FlowControl_T flow) {
  if (!pg_mode()) return 0;
  const uint32_t port = flow.Port;
  read_phy(port, kRegAnar);
  pumping_delay(kPhyReplySettleMs);
  // Only the pause bit is to change, so the other abilities must be read first: 0x01E1 becomes
  // 0x05E1 when enabling and 0x01E1 again when disabling.
  const uint16_t anar = cached(port, kAnar);
  write_phy(port, kRegAnar,
            static_cast<uint16_t>(flow.Enable ? anar | kAnarPause : anar & ~kAnarPause));
  read_phy(port, kRegBmcr);
  pumping_delay(kPhyReplySettleMs);
  write_phy(port, kRegBmcr,
            static_cast<uint16_t>(cached(port, kBmcr) | kBmcrRestartAutoNegotiation));
  PortState& s = port_state(port);
  // Ravik_LC_SetMediaType reads this copy to decide whether a later media change advertises pause.
  s.flow = flow;
  return done(resend_capture_control(port, flow.Enable != 0, s.bert_enable != 0));
}

KORVEXAPI RavikResult Ravik_LC_GetLinkStatus(uint32_t port) {
  bool sent = true;
  for (uint8_t reg : {kRegBmcr, kRegBmsr, kRegAnar, kRegAnlpar})
    sent = (read_phy(port, reg) != Sent::No) && sent;
  // One wait after the last read serves all four replies.
  pumping_delay(kPhyReplySettleMs);
  const uint16_t link = link_code_from_phy(cached(port, kBmcr), cached(port, kBmsr),
                                           cached(port, kAnar), cached(port, kAnlpar));
  port_state(port).link_code.store(link);
  // The host sees the cached state even when nothing could be asked.
  post_link_event(port, link);
  return done(sent);
}

// Port in the low byte, register in the next: 0x0402 reads register 4 of port 2. The value reaches
// the host through the frame callback.
KORVEXAPI RavikResult Ravik_LC_ReadPHY(uint32_t port_and_register) {
  if (!pg_mode()) return 0;
  return done(read_phy(port_and_register & 0xFF, static_cast<uint8_t>(port_and_register >> 8)));
}

KORVEXAPI RavikResult Ravik_LC_WritePHY(Ravik_WritePHYArgs_T write) {
  if (!pg_mode()) return 0;
  const auto value = static_cast<uint16_t>(write.Value[0] | write.Value[1] << 8);
  return done(write_phy(write.Port, write.Register, value));
}

KORVEXAPI RavikResult Ravik_LC_SetTxXTrailer(Ravik_SetTxXTrailer_T trailer) {
  // The limit keeps the offset in bits 0 to 10, clear of the flags added below: offset 64 with
  // Enable and AppendTimeStamp gives 0x5040.
  if (!pg_mode() || trailer.DIOffset > kMaxTrailerOffset) return 0;
  uint16_t word = trailer.DIOffset;
  if (trailer.Enable) word += 0x4000;
  if (trailer.ResetSerialNumber) word += 0x2000;
  if (trailer.AppendTimeStamp) word += 0x1000;
  return send_trailer(code::kTxTrailer, trailer.Port, word, nullptr);
}

KORVEXAPI RavikResult Ravik_LC_SetRxXTrailer(Ravik_SetRxXTrailer_T trailer) {
  if (!pg_mode() || trailer.DIOffset > kMaxTrailerOffset) return 0;
  const auto word = static_cast<uint16_t>(trailer.DIOffset + (trailer.Enable ? 0xC000 : 0));
  return send_trailer(code::kRxTrailer, trailer.Port, word, trailer.Options);
}

// The reply goes to the host callback on the receive thread; the wait gives it time to arrive, and
// 1 says only that the request went out.
KORVEXAPI RavikResult Ravik_LC_GetBoardStatus(void) {
  if (send_read(CommandFrame(code::kBoardStatus), 1) == Sent::No) return 0;
  pumping_delay(kBoardStatusDelayMs);
  return 1;
}

}  // extern "C"
