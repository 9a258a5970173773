#include "controls/design_font.h"

#include <QWidget>

namespace controls {

void UseDesignFont(QWidget* window) {
  QFont font = window->font();
  font.setPixelSize(kDesignFontPixels);
  window->setFont(font);
}

}  // namespace controls
