// Movable columns and the pointer's drag and drop of TVMGrid.
#include "controls/vm_grid.h"

#include <QCoreApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTableWidget>

namespace controls {
namespace {

// Marks a press drag with the grid it came from; compared only, never followed.
constexpr const char* kGridDragFormat = "application/x-korvex-grid-drag";

// The address alone could occur in another process too, so the process id goes in front: process
// 1234 with a grid at 0x5f00 gives "1234:5f00".
QByteArray DragMark(const TVMGrid* grid) {
  return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
         QByteArray::number(reinterpret_cast<quintptr>(grid), 16);
}

}  // namespace

// Filters the events of the table's viewport, where an item view receives its presses and drops.
// While a flag is off, its events pass on to the table untouched.
class TVMGrid::PointerSupport : public QObject {
 public:
  PointerSupport(TVMGrid& grid, QTableWidget& table) : QObject(&grid), grid_(grid), table_(table) {
    table_.viewport()->installEventFilter(this);
  }

  bool drop_target = false;
  bool drag_on_press = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove:
        if (!drop_target) return false;
        // Each move has to be accepted as well as the entry, and returning true keeps the table's
        // own drop rules from refusing it.
        static_cast<QDragMoveEvent*>(event)->acceptProposedAction();
        return true;
      case QEvent::Drop: return drop_target && Dropped(*static_cast<QDropEvent*>(event));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return drag_on_press && Pressed(*static_cast<QMouseEvent*>(event));
      default: return false;
    }
  }

 private:
  // A drop beside the cells is accepted too but emits nothing. The row is given as a grid row:
  // table row 2 under one fixed row is reported as 3.
  bool Dropped(QDropEvent& event) {
    event.acceptProposedAction();
    const QModelIndex index = table_.indexAt(event.position().toPoint());
    if (index.isValid())
      emit grid_.DropOnCell(index.column(), index.row() + grid_.FixedRows(), event.mimeData());
    return true;
  }

  // True eats the press, so the table neither selects nor starts an edit from it. Buttons other
  // than left and right go on to the table.
  bool Pressed(const QMouseEvent& event) {
    const QModelIndex index = table_.indexAt(event.position().toPoint());
    if (event.button() == Qt::RightButton) {
      // The keyboard moves the current cell from there.
      table_.setFocus(Qt::MouseFocusReason);
      if (index.isValid()) table_.setCurrentCell(index.row(), index.column());
      return true;
    }
    if (event.button() != Qt::LeftButton) return false;
    auto* drag = new QDrag(&table_);
    // The drag takes ownership of the data. Its text comes from the current cell, which this press
    // does not itself move.
    drag->setMimeData(grid_.DragData());
    // The call returns only when the drag has ended, so handlers of the drop run inside it.
    drag->exec(Qt::CopyAction);
    return true;
  }

  TVMGrid& grid_;
  QTableWidget& table_;
};

TVMGrid::PointerSupport& TVMGrid::Pointer() {
  if (!pointer_) pointer_ = new PointerSupport(*this, *table_);
  return *pointer_;
}

// Dragging a header changes the visual order only; the logical column numbers used by the grid's
// methods stay.
void TVMGrid::SetColumnsMovable(bool on) { table_->horizontalHeader()->setSectionsMovable(on); }

void TVMGrid::SetDropTarget(bool on) {
  Pointer().drop_target = on;
  // Without this the viewport gets no drag events and the filter's flag would have no effect.
  table_->viewport()->setAcceptDrops(on);
}

void TVMGrid::SetDragOnPress(bool on) { Pointer().drag_on_press = on; }

// The caller takes ownership of the result. Without a current item it carries the mark but no
// text.
QMimeData* TVMGrid::DragData() const {
  auto* mime = new QMimeData;
  if (const QTableWidgetItem* current = table_->currentItem()) mime->setText(current->text());
  mime->setData(QString::fromLatin1(kGridDragFormat), DragMark(this));
  return mime;
}

// Data without the mark's format gives an empty array, which cannot match since a mark has at
// least its colon.
bool TVMGrid::IsOwnDrag(const QMimeData* mime) const {
  return mime && mime->data(QString::fromLatin1(kGridDragFormat)) == DragMark(this);
}

}  // namespace controls
