// Drag events of the shared grid: drags over the cells reported with their point in the grid's
// coordinates, taken only where a handler accepts them, drops reported; off, nothing is.
#include "controls/vm_grid.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <optional>

using controls::TVMGrid;

// The drag events are built by hand and sent straight to the table's viewport, so no real pointer
// drag is needed. The handlers connected in init note what the grid reported, and the tests
// compare that with the point they sent.
class GridDragTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TVMGrid> grid_;
  // The events keep only a pointer to this data, so it is a member that outlives them. It stays
  // empty because only the points matter here.
  QMimeData mime_;
  bool accept_ = false;
  std::optional<QPoint> over_at_;
  std::optional<QPoint> dropped_at_;
  // A marker that is never dereferenced. It differs from null, so a later null proves that the
  // drop handler ran.
  QObject* dropped_source_ = reinterpret_cast<QObject*>(1);

  QWidget& Viewport() { return *grid_->Table()->viewport(); }
  bool Enter(const QPoint& at) {
    QDragEnterEvent enter(at, Qt::MoveAction, &mime_, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after delivery, so the handler's answer can be read from the event at
    // once.
    QCoreApplication::sendEvent(&Viewport(), &enter);
    return enter.isAccepted();
  }
  bool Move(const QPoint& at) {
    QDragMoveEvent move(at, Qt::MoveAction, &mime_, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Viewport(), &move);
    return move.isAccepted();
  }
  void Drop(const QPoint& at) {
    QDropEvent drop(QPointF(at), Qt::MoveAction, &mime_, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&Viewport(), &drop);
  }

 private slots:
  void init() {
    grid_ = std::make_unique<TVMGrid>();
    grid_->resize(300, 200);
    grid_->SetColCount(2);
    grid_->SetRowCount(5);
    grid_->SetDragEvents(true);
    // All slots run on one test object, so an answer or a point left by an earlier test would
    // otherwise leak into the next.
    accept_ = false;
    over_at_.reset();
    dropped_at_.reset();
    connect(grid_.get(), &TVMGrid::DragOver, this,
            [this](QObject*, const QPoint& at, bool& accept) {
              over_at_ = at;
              accept = accept_;
            });
    connect(grid_.get(), &TVMGrid::DragDrop, this, [this](QObject* source, const QPoint& at) {
      dropped_source_ = source;
      dropped_at_ = at;
    });
    grid_->show();
    QVERIFY(QTest::qWaitForWindowExposed(grid_.get()));
  }
  void cleanup() { grid_.reset(); }

  void dragsAreTakenWhereTheHandlerAccepts() {
    const QPoint at(40, 30);
    const QPoint in_grid = Viewport().mapTo(grid_.get(), at);
    QVERIFY(in_grid != at);  // below the header row
    // A refused drag is still reported: the next line reads the point the handler saw.
    QVERIFY(!Enter(at));
    QCOMPARE(*over_at_, in_grid);
    accept_ = true;
    QVERIFY(Enter(at));
    QVERIFY(Move(at + QPoint(5, 6)));
    QCOMPARE(*over_at_, in_grid + QPoint(5, 6));
  }

  void aDropIsReportedWithItsPoint() {
    accept_ = true;
    const QPoint at(70, 50);
    QVERIFY(Enter(at));
    Drop(at);
    QVERIFY(dropped_at_);
    QCOMPARE(*dropped_at_, Viewport().mapTo(grid_.get(), at));
    QCOMPARE(dropped_source_, nullptr);  // no drag of this program
  }

  void offReportsNothing() {
    grid_->SetDragEvents(false);
    accept_ = true;
    // With drag events off the viewport does not take drops at all; the events sent next go past
    // that setting and must still reach no handler.
    QVERIFY(!Viewport().acceptDrops());
    Enter(QPoint(40, 30));
    Drop(QPoint(40, 30));
    QVERIFY(!over_at_);
    QVERIFY(!dropped_at_);
  }
};

QTEST_MAIN(GridDragTest)
#include "grid_drag_qtest.moc"
