/*
 * Drops user input to one window through an event filter on the whole application, which lives as
 * long as the object. The filter returns true, which stops delivery, for input events aimed at the
 * window or a widget inside it.
 */
#include "txgen/window_input_hold.h"

#include <QCoreApplication>
#include <QEvent>

namespace txgen {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove: return true;
    default: return false;
  }
}

}  // namespace

WindowInputHold::WindowInputHold(QWidget* window) : window_(window) {
  QCoreApplication::instance()->installEventFilter(this);
}

WindowInputHold::~WindowInputHold() {
  // The application object may already be gone, in which case there is nothing to remove.
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool WindowInputHold::eventFilter(QObject* watched, QEvent* event) {
  // A destroyed window empties the QPointer and everything passes. The widget test makes the cast
  // below valid.
  if (!window_ || !IsUserInput(event->type()) || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  return target == window_ || window_->isAncestorOf(target);
}

}  // namespace txgen
