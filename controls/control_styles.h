#pragma once
#include <cstdint>

class QFont;
class QFrame;

namespace controls {

enum class TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };
enum class TFormBorderStyle : uint8_t { bsNone, bsSingle };

// bsSingle: a sunken frame; bsNone: none.
void ApplyBorderStyle(QFrame& frame, TFormBorderStyle style);

// The fixed-pitch font of the controls and their hosts ("Courier New", or the system's
// fixed-pitch font where it is missing); pixels 0 keeps the default size.
QFont FixedFont(int pixels = 0);

}  // namespace controls
