#pragma once
// The switches between TAP, PG, NIC A and NIC B: reconfigure the tester, reset the per-port
// state, send both media types again, and set the windows for the new mode.

#include <cstdint>

class SequenceView;

// The TAP, PG and NIC switches. Each does nothing unless the tester is connected, and nothing
// while another long sequence runs.
void SwitchToTapMode(SequenceView& view);
void SwitchToPgMode(SequenceView& view);
void SwitchToNicMode(SequenceView& view, uint32_t port);
// Runs the switch into mode 0..3.
void SwitchToMode(SequenceView& view, uint8_t mode);

// A click on a mode picture: asks first unless the mode is already in force; true when the
// switch ran (or would have run: the switch itself checks the connection).
bool ConfirmModeSwitch(SequenceView& view, uint8_t mode);

// The question a mode picture asks before switching.
const char* ModeQuestion(uint8_t mode);
