// Drag and drop in the packet editor's frame: the MPLS box drags itself, and the grid and the
// hex view take it where it is dropped.
#include "controls/hex_memo.h"
#include "controls/vm_grid.h"
#include "pkteditor/hex_protocol_editor.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QMimeData>
#include <QMouseEvent>

namespace pkteditor {
namespace {

// A left press and a move past the drag distance drag the watched widget as the drag's source.
class SelfDrag : public QObject {
 public:
  explicit SelfDrag(QWidget& widget) : QObject(&widget), widget_(widget) {
    widget_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      const auto& press = static_cast<const QMouseEvent&>(*event);
      if (press.button() == Qt::LeftButton) pressed_at_ = press.position().toPoint();
      return false;
    }
    if (event->type() != QEvent::MouseMove) return false;
    const auto& move = static_cast<const QMouseEvent&>(*event);
    if (!(move.buttons() & Qt::LeftButton) ||
        (move.position().toPoint() - pressed_at_).manhattanLength() <
            QApplication::startDragDistance())
      return false;
    auto* drag = new QDrag(&widget_);
    drag->setMimeData(new QMimeData);
    drag->exec(Qt::MoveAction);
    return true;
  }

 private:
  QWidget& widget_;
  QPoint pressed_at_;
};

}  // namespace

void TfrmHexProtocolEditor::BindDragHandlers() {
  new SelfDrag(*gbMPLS);
  StringGrid1->SetDragEvents(true);
  connect(StringGrid1, &controls::TVMGrid::DragOver, this,
          [this](QObject* source, const QPoint& at, bool& accept) {
            StringGrid1DragOver(source, at, accept);
          });
  connect(StringGrid1, &controls::TVMGrid::DragDrop, this,
          [this](QObject* source, const QPoint& at) { StringGrid1DragDrop(source, at); });
  // The hex view reports its events in the coordinates of its scrolled area.
  const auto in_view = [this](const QDropEvent& event) {
    return HexMemo1->viewport()->mapTo(HexMemo1, event.position().toPoint());
  };
  connect(HexMemo1, &controls::THexMemo::OnDragOver, this, [this, in_view](QDragMoveEvent* event) {
    bool accept = false;
    HexMemo1DragOver(event->source(), in_view(*event), accept);
    if (accept) event->accept();
  });
  connect(HexMemo1, &controls::THexMemo::OnDragDrop, this, [this, in_view](QDropEvent* event) {
    HexMemo1DragDrop(event->source(), in_view(*event));
  });
}

void TfrmHexProtocolEditor::StringGrid1DragOver(QObject*, const QPoint&, bool& accept) {
  accept = true;
}

void TfrmHexProtocolEditor::StringGrid1DragDrop(QObject* source, const QPoint& at) {
  DropControl(*StringGrid1, source, at);
}

void TfrmHexProtocolEditor::HexMemo1DragOver(QObject*, const QPoint&, bool& accept) {
  accept = true;
}

void TfrmHexProtocolEditor::HexMemo1DragDrop(QObject* source, const QPoint& at) {
  DropControl(*HexMemo1, source, at);
}

void TfrmHexProtocolEditor::DropControl(const QWidget& target, QObject* source, const QPoint& at) {
  // Only this frame's own controls move; a drag from elsewhere is taken and left alone.
  auto* dragged = qobject_cast<QWidget*>(source);
  if (!dragged || !isAncestorOf(dragged) || !dragged->parentWidget()) return;
  dragged->move(dragged->parentWidget()->mapFromGlobal(target.mapToGlobal(at)));
}

}  // namespace pkteditor
