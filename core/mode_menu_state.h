#pragma once
// What each operating mode enables, shows and presses in the main window's menus and tool bar.

#include <cstdint>
#include <optional>

struct ModeMenuState {
  bool MatrixSetup, DTrailer, FlowControl, RxBERT1;  // PG submenus enabled
  bool ViewCapturePG_visible;
  std::optional<bool> ViewCapturePortA, ViewCapturePortB;  // enabled; unset: left as it is
  bool ViewCaptureWindowTAP_visible;
  bool CaptureSetup;  // both ports' items enabled
  bool miSetMediaTypeTAP_visible, miSetMediaTypeTAP_enabled;
  bool miSetMediaTypePG_visible;
  bool tbPortA_enabled, tbPortB_enabled;
  std::optional<bool> tbPortA_down, tbPortB_down;  // unset: left as it is
  bool padding_enabled;
  const char* status_text;
};

// The state for mode 0..3; nullopt for any other value.
std::optional<ModeMenuState> MenuStateForMode(uint8_t mode);
