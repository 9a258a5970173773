// Windows kept inside the room they open in: the available screen or the MDI area's view.
#include "controls/design_font.h"

#include "controls/fit_parts.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace controls {

using fit::FrameOf;

namespace {

// Filters the area's viewport, not the area itself, because KeepInsideScreen takes the viewport's
// rectangle as the room. The area is its parent and deletes it.
class ChildWindowKeeper : public QObject {
 public:
  explicit ChildWindowKeeper(QMdiArea* area) : QObject(area), area_(area) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The viewport already has its new size when Resize arrives, so the frames can be fitted at
    // once.
    if (event->type() == QEvent::Resize)
      for (QMdiSubWindow* frame : area_->subWindowList())
        if (frame->isVisible() && frame->widget() && !frame->isMaximized() && !frame->isMinimized())
          KeepInsideScreen(frame->widget());
    return QObject::eventFilter(watched, event);
  }

 private:
  QMdiArea* area_;
};

}  // namespace

void KeepChildWindowsInside(QMdiArea* area) {
  if (area) area->viewport()->installEventFilter(new ChildWindowKeeper(area));
}

// Climbs the parents to a top-level window or a widget that FrameOf finds a frame for, the two
// cases KeepInsideScreen handles; null gives null.
QWidget* WindowHolding(QWidget* widget) {
  QWidget* w = widget;
  while (w && !w->isWindow() && !FrameOf(w)) w = w->parentWidget();
  return w;
}

void KeepInsideScreen(QWidget* window) {
  if (!window) return;
  QWidget* shown = window;
  QRect room;
  if (QMdiSubWindow* frame = FrameOf(window)) {
    shown = frame;
    if (QMdiArea* area = frame->mdiArea()) room = area->viewport()->rect();
  } else if (window->isWindow()) {
    if (const QScreen* screen = window->screen()) room = screen->availableGeometry();
  }
  if (room.isEmpty()) return;
  QRect place = shown->frameGeometry();
  const QSize chrome = place.size() - shown->size();
  if (place.width() > room.width() || place.height() > room.height()) {
    // resize() takes a size without decorations: a 900x500 window with 10x30 of chrome in an
    // 800x600 room becomes 790x470.
    const QSize inside = place.size().boundedTo(room.size()) - chrome;
    // The limits give way first, since resize() would be clamped to them.
    shown->setMinimumSize(shown->minimumSize().boundedTo(inside));
    shown->setMaximumSize(shown->maximumSize().expandedTo(inside));
    shown->resize(inside);
    place = shown->frameGeometry();
  }
  QPoint at = place.topLeft();
  // QRect::right() is left + width - 1, hence the + 1: in a room 800 wide from 0, a window 300
  // wide starts at 500 at most.
  at.setX(std::clamp(at.x(), room.left(), room.right() + 1 - place.width()));
  at.setY(std::clamp(at.y(), room.top(), room.bottom() + 1 - place.height()));
  if (at != place.topLeft()) shown->move(at);
}

}  // namespace controls
