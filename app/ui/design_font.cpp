/*
 * Sets a window's font to 11 pixels, otherwise leaving it unchanged.
 */
#include "app/ui/design_font.h"

#include <QWidget>

void UseDesignFont(QWidget* window) {
  QFont font = window->font();
  font.setPixelSize(11);
  window->setFont(font);
}
