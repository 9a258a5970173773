#pragma once
// The receive side: one thread reads every frame the adapter sees, wakes the waiting command,
// joins and acknowledges captured frames, keeps the PHY registers and calls the host.

#include <cstddef>
#include <cstdint>

namespace device {

// The longest frame passed on: above the longest the tester sends (1514 bytes) and the longest
// frame a port stores (2032 bytes) with a VLAN tag and a CRC. The adapter captures no more, so
// a longer frame arrives cut and is counted, never handed on as if it were whole.
inline constexpr size_t kReceiveBufferBytes = 2100;
inline constexpr int kReceiveSliceMs = 150;

// The thread's body; runs until the stop flag is set.
void receive_loop();

// Routes one received frame; frame is the receive buffer and may be changed in place.
void dispatch_received_frame(uint8_t* frame, size_t length, int32_t seconds, int32_t microseconds);

// Hands the host a link-status report, on the calling thread.
void post_link_event(uint32_t port, uint16_t link_code);

uint16_t link_code_from_phy(uint16_t bmcr, uint16_t bmsr, uint16_t anar, uint16_t anlpar);

}  // namespace device
