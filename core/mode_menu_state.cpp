/*
 * Turns a mode number into a plain record of menu and tool bar settings and touches no window
 * itself; the mode switches pass the record to the SequenceView.
 */
#include "core/mode_menu_state.h"

#include "core/program_state.h"
#include "platform/ui_text.h"

std::optional<ModeMenuState> MenuStateForMode(uint8_t mode) {
  const bool pg = mode == ModePg;
  const bool nic_a = mode == ModeNicA;
  const bool nic_b = mode == ModeNicB;
  const bool nic = nic_a || nic_b;
  if (mode != ModeTap && !pg && !nic) return std::nullopt;
  // Designated initializers must follow the member order of ModeMenuState. For NIC A, nic is true
  // and pg false: tbPortA stays enabled, tbPortB and CaptureSetup go off, and the TAP media type
  // item shows but is disabled.
  ModeMenuState s{.MatrixSetup = pg,
                  .DTrailer = pg,
                  .FlowControl = pg,
                  .RxBERT1 = pg,
                  .ViewCapturePG_visible = mode != ModeTap,
                  .ViewCapturePortA = std::nullopt,
                  .ViewCapturePortB = std::nullopt,
                  .ViewCaptureWindowTAP_visible = mode == ModeTap,
                  .CaptureSetup = !nic,
                  .miSetMediaTypeTAP_visible = !pg,
                  .miSetMediaTypeTAP_enabled = !nic,
                  .miSetMediaTypePG_visible = pg,
                  .tbPortA_enabled = !nic_b,
                  .tbPortB_enabled = !nic_a,
                  .tbPortA_down = std::nullopt,
                  .tbPortB_down = std::nullopt,
                  .padding_enabled = pg,
                  .status_text = pg    ? KorvexText::tr("Mode: PG mode")
                                 : nic ? KorvexText::tr("Mode: NIC mode")
                                       : KorvexText::tr("Mode: TAP mode")};
  if (mode != ModeTap) {
    s.ViewCapturePortA = !nic_b;
    s.ViewCapturePortB = !nic_a;
  }
  // Only the NIC modes set which port button is pressed.
  if (nic) {
    s.tbPortA_down = nic_a;
    s.tbPortB_down = nic_b;
  }
  return s;
}
