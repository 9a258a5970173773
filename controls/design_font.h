#pragma once
// Windows whose controls sit at fixed places take the small font those places were laid out for.

class QWidget;

namespace controls {

void UseDesignFont(QWidget* window);

}  // namespace controls
