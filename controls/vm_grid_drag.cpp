// The drag events of TVMGrid: drags over its cells handed to the grid's user with their source
// and point, for windows that let their own controls be dragged across the grid.
#include "controls/vm_grid.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTableWidget>

namespace controls {
namespace {

class DragEvents : public QObject {
 public:
  DragEvents(TVMGrid& grid, QWidget& viewport) : QObject(&grid), grid_(grid), viewport_(viewport) {
    viewport_.installEventFilter(this);
  }
  bool on = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (!on) return false;
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto& over = static_cast<QDragMoveEvent&>(*event);
        bool accept = false;
        emit grid_.DragOver(over.source(), At(over), accept);
        if (accept)
          over.acceptProposedAction();
        else
          over.ignore();
        return true;
      }
      case QEvent::Drop: {
        auto& drop = static_cast<QDropEvent&>(*event);
        drop.acceptProposedAction();
        emit grid_.DragDrop(drop.source(), At(drop));
        return true;
      }
      default: return false;
    }
  }

 private:
  QPoint At(const QDropEvent& event) const {
    return viewport_.mapTo(&grid_, event.position().toPoint());
  }

  TVMGrid& grid_;
  QWidget& viewport_;
};

}  // namespace

void TVMGrid::SetDragEvents(bool on) {
  DragEvents* events = nullptr;
  for (QObject* child : children())
    if (auto* found = dynamic_cast<DragEvents*>(child)) events = found;
  if (!events) events = new DragEvents(*this, *table_->viewport());
  events->on = on;
  table_->viewport()->setAcceptDrops(on);
}

}  // namespace controls
