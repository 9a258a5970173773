#pragma once
// Windows and frames whose controls sit at fixed places take the small font those places were
// laid out for, not the desktop's larger default.

class QWidget;

namespace controls {

inline constexpr int kDesignFontPixels = 11;

void UseDesignFont(QWidget* window);

}  // namespace controls
