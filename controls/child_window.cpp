/*
 * Shows a window in one of two ways, depending on whether a QMdiSubWindow stands among the
 * anchor's ancestors: as a child of that MDI area or as a dialog window of its own. Closing looks
 * at the window's direct parent instead, because an MDI frame has to close together with its
 * content.
 */
#include "controls/child_window.h"

#include "controls/design_font.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace controls {
namespace {

// A title and a close button only.
constexpr Qt::WindowFlags kCloseOnly = Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QMdiArea* MdiAreaHolding(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub->mdiArea();
  return nullptr;
}

}  // namespace

void ShowChildWindowCentred(QWidget* window, QWidget* anchor) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->adjustSize();
  if (QMdiArea* area = MdiAreaHolding(anchor)) {
    QMdiSubWindow* sub = area->addSubWindow(window, Qt::SubWindow | kCloseOnly);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->adjustSize();
    sub->setFixedSize(sub->size());
    const QRect view = area->viewport()->rect();
    // The frame's parent is the viewport, so the centre of the viewport's own rectangle needs no
    // mapping to other coordinates.
    sub->move(view.center() - QPoint(sub->width() / 2, sub->height() / 2));
    sub->show();
    FitTextsOf(window);
    window->activateWindow();
    return;
  }
  // setParent hides the widget, so show() has to come after it. Without an anchor the window gets
  // no owner and is not positioned here.
  window->setParent(anchor ? anchor->window() : nullptr, Qt::Dialog | kCloseOnly);
  window->setFixedSize(window->sizeHint());
  if (anchor) {
    const QRect frame = anchor->window()->frameGeometry();
    window->move(frame.center() - QPoint(window->width() / 2, window->height() / 2));
  }
  window->show();
  FitTextsOf(window);
}

void CloseChildWindow(QWidget* window) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
    sub->close();
  else
    window->close();
}

}  // namespace controls
