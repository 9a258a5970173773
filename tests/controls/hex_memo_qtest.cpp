// The hex view as a window: keys, clicks, drags, the wheel, scroll bars, the clipboard.
#include "controls/hex_memo.h"
#include "tests/support/screenshot.h"
#include "tests/support/screen_checks.h"
#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <numeric>
#include <vector>

using namespace controls;

// Each private slot is one test. Qt Test runs init before it and cleanup after it, so every test
// starts with a fresh, focused view that holds no data until the test calls Show. Mouse, wheel and
// drag events go to the viewport in its coordinates, while keys go to the view itself.
class HexMemoTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<THexMemo> memo_;
  // The view edits this buffer in place, so tests read typed and pasted bytes straight from here.
  // Resizing it may move the storage, so the view must then be given the new pointer, as Show
  // does.
  std::vector<uint8_t> bytes_;

  // Fills the buffer with its own offsets, so byte 16 holds 0x10. The counter is a uint8_t and
  // wraps, so byte 256 holds 0 again.
  void Show(std::size_t n) {
    bytes_.assign(n, 0);
    std::iota(bytes_.begin(), bytes_.end(), uint8_t{0});
    memo_->EditBuffer(bytes_.data(), static_cast<uint32_t>(n), true);
  }
  // The centre of a byte's first digit, or of its character.
  QPoint CellPoint(int32_t offset, bool digits) const {
    // The inverse of the view's hit test. With 16 bytes a line and the top line at 0, offset 21 is
    // row 1, byte 5 of that line. The row is relative to the top line, so the offset has to be
    // scrolled into view for the point to land on it.
    const HexMemoModel& m = memo_->Model();
    const int32_t row = offset / m.LineWidth() - m.TopLine();
    const int32_t j = offset % m.LineWidth();
    const int col = digits ? m.DigitColumn(j) : m.CharColumn(j);
    // HorzOffset is zero or negative, so adding it follows a view scrolled sideways. The 2 is the
    // margin left of column 0, and the half cells move the point from the corner to the centre.
    return {memo_->HorzOffset() + 2 + col * memo_->CellWidth() + memo_->CellWidth() / 2,
            row * memo_->CellHeight() + memo_->CellHeight() / 2};
  }
  QPoint DigitPoint(int32_t offset) const { return CellPoint(offset, true); }
  QPoint CharPoint(int32_t offset) const { return CellPoint(offset, false); }
  // A move has no button of its own, so button() is NoButton and the held ones go in `buttons`.
  // sendEvent delivers before it returns, so a check may follow at once.
  void Move(QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, memo_->viewport()->mapToGlobal(at), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &move);
  }
  // The delta is in eighths of a degree: 120 is one notch, and a negative value scrolls towards
  // the end. The pixel delta stays empty, which leaves the angle as the only measure.
  void Wheel(int delta) {
    const QPoint at(20, 20);
    QWheelEvent wheel(at, memo_->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo_->viewport(), &wheel);
  }

 private slots:
  void init() {
    memo_ = std::make_unique<THexMemo>();
    memo_->setFont(FixedFont(11));
    memo_->resize(600, 201);
    memo_->show();
    memo_->activateWindow();
    // Focus and key handling depend on the window being active, which the window system grants
    // with a delay. If this check fails, Qt Test skips the test function.
    QVERIFY(QTest::qWaitForWindowActive(memo_.get()));
    memo_->setFocus();
  }
  // Runs after a failed test too, and destroys the view while bytes_ still exists.
  void cleanup() { memo_.reset(); }

  void cellsAreMeasured() {
    QVERIFY(memo_->CellWidth() > 0);
    QVERIFY(memo_->CellHeight() > 0);
    // Only whole lines count as visible: the integer division drops a line cut off by the bottom
    // edge.
    QCOMPARE(memo_->Model().VisibleLines(), memo_->viewport()->height() / memo_->CellHeight());
  }

  void typingDigits() {
    Show(20);
    QSignalSpy changes(memo_.get(), &THexMemo::OnChange);
    // Each key sets one half of a byte and counts as one change: byte 0 goes 0x00, 0xA0, 0xAB, and
    // byte 1 goes 0x01, 0x11, 0x12. After the second digit the caret steps on to the next byte.
    QTest::keyClicks(memo_.get(), QStringLiteral("AB12"));
    QCOMPARE(bytes_[0], uint8_t{0xAB});
    QCOMPARE(bytes_[1], uint8_t{0x12});
    QCOMPARE(memo_->CaretOffset(), 2);
    QCOMPARE(changes.count(), 4);
    QVERIFY(memo_->Modified());
    // Ctrl chords are no characters; Ctrl+Right goes to the character part.
    QTest::keyClick(memo_.get(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(changes.count(), 4);
    QTest::keyClick(memo_.get(), Qt::Key_Right, Qt::ControlModifier);
    // The caret is still at offset 2, now in the character part, so each key replaces a whole
    // byte.
    QTest::keyClicks(memo_.get(), QStringLiteral("Hi"));
    QCOMPARE(bytes_[2], uint8_t{'H'});
    QCOMPARE(bytes_[3], uint8_t{'i'});
  }

  void shiftEndSelectsThroughTheLastByte() {
    Show(20);
    // Offset 17 is on the last line, which holds only bytes 16 to 19.
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(17));
    QCOMPARE(memo_->CaretOffset(), 17);
    QTest::keyClick(memo_.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo_->SelStart(), 17);
    // The end of a selection is exclusive, so it can be 20, one past the last byte, while the
    // caret stays on byte 19.
    QCOMPARE(memo_->SelEnd(), 20);
    QCOMPARE(memo_->CaretOffset(), 19);
  }

  void clickOnAByte() {
    Show(40);
    QSignalSpy moves(memo_.get(), &THexMemo::OnOffsetChange);
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(21));
    QCOMPARE(memo_->CaretOffset(), 21);
    // A click on the first digit gives index 1, and a click in the character part, below, gives
    // index 0. This is how the test tells which part took the caret.
    QCOMPARE(memo_->Model().DigitIndex(), 1);
    // Press and release together report the new offset once.
    QCOMPARE(moves.count(), 1);
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, CharPoint(5));
    QCOMPARE(memo_->CaretOffset(), 5);
    QCOMPARE(memo_->Model().DigitIndex(), 0);
    QCOMPARE(memo_->SelStart(), memo_->SelEnd());
  }

  void dragSelects() {
    Show(40);
    QTest::mousePress(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(2));
    Move(DigitPoint(18), Qt::LeftButton);
    QTest::mouseRelease(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(18));
    QCOMPARE(memo_->SelStart(), 2);
    // The byte under the pointer is the exclusive end: bytes 2 to 17 are selected, and 18 is not.
    QCOMPARE(memo_->SelEnd(), 18);
    // The move still claims a held left button, so the view has to go by the release it saw and
    // not by the button state of the move.
    Move(DigitPoint(30), Qt::LeftButton);  // released: no longer selecting
    QCOMPARE(memo_->SelEnd(), 18);
  }

  void restingBelowTheViewKeepsSelecting() {
    Show(1000);
    // One pixel past the last whole line, which is where scrolling by drag begins.
    const int below = memo_->Model().VisibleLines() * memo_->CellHeight() + 1;
    QTest::mousePress(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(0));
    Move(QPoint(DigitPoint(0).x(), below), Qt::LeftButton);
    // Read after the move, so lines gained from here on come from the resting pointer alone: no
    // further event is sent while QTRY_VERIFY polls.
    const int32_t top = memo_->Model().TopLine();
    QTRY_VERIFY(memo_->Model().TopLine() >= top + 2);  // a line every 40 ms while it rests
    QTest::mouseRelease(memo_->viewport(), Qt::LeftButton, {}, QPoint(DigitPoint(0).x(), below));
    const int32_t stopped = memo_->Model().TopLine();
    // Long enough for three more 40 ms steps, had the release not stopped the scrolling.
    QTest::qWait(150);
    QCOMPARE(memo_->Model().TopLine(), stopped);
    QCOMPARE(memo_->SelStart(), 0);
    // The pointer is over the first digit column, so the selection ends at the start of the last
    // visible line. With 10 visible lines and the top at 5, that is 14 * 16 = 224.
    QCOMPARE(memo_->SelEnd(), (stopped + memo_->Model().VisibleLines() - 1) * 16);  // last line
  }

  void restingAboveTheViewKeepsSelecting() {
    Show(1000);
    memo_->SetDataOffset(40 * 16);
    QTest::mousePress(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(40 * 16 + 3));
    const int32_t anchor = memo_->CaretOffset();
    Move(QPoint(DigitPoint(0).x(), 0), Qt::LeftButton);
    const int32_t top = memo_->Model().TopLine();
    QTRY_VERIFY(memo_->Model().TopLine() <= top - 3);  // a line every 40 ms while it rests
    QTest::mouseRelease(memo_->viewport(), Qt::LeftButton, {}, QPoint(DigitPoint(0).x(), 0));
    const int32_t stopped = memo_->Model().TopLine();
    QTest::qWait(150);
    QCOMPARE(memo_->Model().TopLine(), stopped);
    // Dragging upwards swaps the ends: the pressed byte, 643, stays as the exclusive end while the
    // start follows the pointer to the first byte of the top line.
    QCOMPARE(memo_->SelEnd(), anchor);
    QCOMPARE(memo_->SelStart(), stopped * 16);
  }

  // Presses and releases of every button reach the hosts with the button, keys and place.
  void mouseEventsReachTheHost_data() {
    // Qt Test finds this table by the `_data` suffix and runs the test once per row. The column
    // names and types must match the QFETCH lines exactly.
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Qt::KeyboardModifiers>("keys");
    QTest::newRow("left") << Qt::LeftButton << Qt::KeyboardModifiers();
    QTest::newRow("right") << Qt::RightButton << Qt::KeyboardModifiers();
    QTest::newRow("shift and left") << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier);
  }
  void mouseEventsReachTheHost() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(Qt::KeyboardModifiers, keys);
    Show(40);
    QSignalSpy downs(memo_.get(), &THexMemo::OnMouseDown);
    QSignalSpy ups(memo_.get(), &THexMemo::OnMouseUp);
    const QPoint at = DigitPoint(21);
    QTest::mousePress(memo_->viewport(), button, keys, at);
    QCOMPARE(downs.count(), 1);
    QCOMPARE(ups.count(), 0);
    QTest::mouseRelease(memo_->viewport(), button, keys, at);
    QCOMPARE(ups.count(), 1);
    for (const QSignalSpy* spy : {&downs, &ups}) {
      QCOMPARE(spy->first().at(0).value<Qt::MouseButton>(), button);
      QCOMPARE(spy->first().at(1).value<Qt::KeyboardModifiers>(), keys);
      QCOMPARE(spy->first().at(2).toPoint(), at);
    }
    // The host sees the view as the press left it.
    QCOMPARE(memo_->CaretOffset(), button == Qt::LeftButton ? 21 : 0);
  }

  void keyDownReachesTheHostFirst() {
    Show(40);
    QList<int> seen;
    // The key comes by reference, so the handler can change it before the view acts on it. Setting
    // it to 0 makes the view ignore the key.
    connect(memo_.get(), &THexMemo::OnKeyDown, this, [&seen](int& key, Qt::KeyboardModifiers) {
      seen << key;
      if (key == Qt::Key_Right) key = 0;  // the host takes this one
    });
    QTest::keyClick(memo_.get(), Qt::Key_Down);
    QTest::keyClick(memo_.get(), Qt::Key_Right);
    QTest::keyClick(memo_.get(), Qt::Key_A);
    QCOMPARE(seen, QList<int>({Qt::Key_Down, Qt::Key_Right, Qt::Key_A}));
    // Down moved the caret from 0 to 16 and the swallowed Right did nothing, so the A lands in the
    // high digit of byte 16 and turns 0x10 into 0xA0.
    QCOMPARE(memo_->CaretOffset(), 16);
    QCOMPARE(bytes_[16], uint8_t{0xA0});
  }

  void enterComesWithTheFocus() {
    QWidget form;
    QLineEdit* other = new QLineEdit(&form);
    memo_->setParent(&form);
    memo_->move(0, 30);
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    other->setFocus();
    QSignalSpy enters(memo_.get(), &THexMemo::OnEnter);
    memo_->setFocus(Qt::TabFocusReason);
    QCOMPARE(enters.count(), 1);
    // Focus that returns because the window became active again is no entry: the user never left
    // the control within the form.
    QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(memo_.get(), &back);
    QCOMPARE(enters.count(), 1);
    other->setFocus();
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, QPoint(100, 5));
    QCOMPARE(enters.count(), 2);
    // The form would delete its children when it goes out of scope, but memo_ owns the view, so
    // the view is detached first.
    memo_->setParent(nullptr);
  }

  void dragsAreTheHostsToTake() {
    Show(40);
    QMimeData mime;
    mime.setText(QStringLiteral("0A0B"));
    const QPoint at = DigitPoint(5);
    QDragEnterEvent refused(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &refused);
    QVERIFY(!refused.isAccepted());  // nobody takes it

    // Declared before `handlers`, so the connections end before the locals they write to are gone.
    QList<QPoint> overs;
    QString dropped;
    // The handlers go with this test: a failed check must not leave them on the view, where a
    // later test's drag would reach the gone locals.
    QObject handlers;
    connect(memo_.get(), &THexMemo::OnDragOver, &handlers, [&overs](QDragMoveEvent* event) {
      overs << event->position().toPoint();
      if (event->mimeData()->hasText()) event->acceptProposedAction();
    });
    connect(memo_.get(), &THexMemo::OnDragDrop, &handlers,
            [&dropped](QDropEvent* event) { dropped = event->mimeData()->text(); });
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(DigitPoint(6), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &move);
    QVERIFY(move.isAccepted());
    // The host gets the enter event through OnDragOver too, so two places are recorded for one
    // enter and one move.
    QCOMPARE(overs, QList<QPoint>({at, DigitPoint(6)}));
    QDropEvent drop(QPointF(DigitPoint(6)), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo_->viewport(), &drop);
    QCOMPARE(dropped, QStringLiteral("0A0B"));
  }

  void wheelSteps() {
    // The setting is application-wide and its default depends on the platform, so the test fixes
    // it.
    QApplication::setWheelScrollLines(3);
    Show(1000);  // 63 lines
    QCOMPARE(memo_->Model().TopLine(), 0);
    Wheel(-120);
    QCOMPARE(memo_->Model().TopLine(), 3);
    // Half a notch is 1.5 lines, and the view moves by one whole line, from 3 to 4.
    Wheel(-60);
    QCOMPARE(memo_->Model().TopLine(), 4);
    Wheel(120);
    QCOMPARE(memo_->Model().TopLine(), 1);
    QCOMPARE(memo_->verticalScrollBar()->value(), 1);
  }

  void scrollBarsFollowTheView() {
    Show(1000);
    QScrollBar* bar = memo_->verticalScrollBar();
    const int visible = memo_->Model().VisibleLines();
    // At the maximum the last line stands at the bottom of the view.
    QCOMPARE(bar->maximum(), 63 - visible);
    QCOMPARE(bar->pageStep(), visible);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page moves one line less than pageStep, so one line of the old page stays visible. With 10
    // visible lines the top goes to 9, and the single step back makes it 8.
    QCOMPARE(memo_->Model().TopLine(), visible - 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(memo_->Model().TopLine(), visible - 2);
    bar->setValue(10);
    QCOMPARE(memo_->Model().TopLine(), 10);
    // The caret pulls the view along.
    memo_->SetDataOffset(999);
    QCOMPARE(memo_->Model().TopLine(), 63 - visible);
    QCOMPARE(bar->value(), 63 - visible);
  }

  void narrowViewScrollsToTheCaret() {
    memo_->resize(200, 120);
    Show(64);
    QTest::keyClick(memo_.get(), Qt::Key_End);
    QVERIFY(memo_->HorzOffset() < 0);
    QTest::keyClick(memo_.get(), Qt::Key_Home);  // the first byte at the left edge
    // The address column and the margin are scrolled out: with this offset the left edge of digit
    // column 0 falls on x = 0.
    QCOMPARE(memo_->HorzOffset(), -(memo_->Model().DigitColumn(0) * memo_->CellWidth() + 2));
  }

  void clipboardCopyAndPaste() {
    Show(20);
    bytes_[3] = 0x80;
    bytes_[4] = 'A';
    memo_->Model().SetSel(3, 5);
    memo_->CopySelection();
    // Bytes are copied as Windows-1252 text, where 0x80 is the euro sign. Pasting at 0 must turn
    // it back into the same byte.
    QCOMPARE(QApplication::clipboard()->text(), QString::fromUtf8("\u20AC"
                                                                  "A"));
    memo_->PasteData(0);
    QCOMPARE(bytes_[0], uint8_t{0x80});
    QCOMPARE(bytes_[1], uint8_t{'A'});
    QApplication::clipboard()->setText(QStringLiteral("vwxyz"));
    // Only one byte is left at offset 19, so the paste is cut to 'v' and the buffer does not grow.
    memo_->PasteData(19);
    QCOMPARE(bytes_[19], uint8_t{'v'});
    QCOMPARE(memo_->DataSize(), 20u);
    // An empty range still replaces the clipboard: the "vwxyz" set above is gone.
    memo_->CopyData(5, 5);
    QCOMPARE(QApplication::clipboard()->text(), QString());
  }

  void emptyViewTakesClicksAndKeys() {
    // Show is not called here, so the view has no buffer and each of these inputs must leave the
    // caret and the selection at 0.
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, QPoint(100, 10));
    QTest::keyClicks(memo_.get(), QStringLiteral("12"));
    QTest::keyClick(memo_.get(), Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(memo_->CaretOffset(), 0);
    QCOMPARE(memo_->SelEnd(), 0);
  }

  void screenshot() {
    std::vector<uint8_t> frame(150);
    const char text[] = "GET /index.html HTTP/1.1\r\nHost: korvex\r\n";
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<uint8_t>(i * 37);
    // The end is taken minus one to leave out the terminating zero. The 40 characters fill bytes
    // 54 to 93.
    std::copy(std::begin(text), std::end(text) - 1, frame.begin() + 54);
    memo_->SetAddressColor(Qt::blue);
    memo_->EditBuffer(frame.data(), static_cast<uint32_t>(frame.size()));
    QTest::mouseClick(memo_->viewport(), Qt::LeftButton, {}, DigitPoint(57));
    memo_->Model().SetSel(54, 70);
    // The selection colour stands behind the selected bytes and nowhere else.
    const QImage shown = memo_->viewport()->grab().toImage();
    const auto cell = [&](int32_t offset) {
      const QPoint at = DigitPoint(offset);
      return QRect(at.x() - memo_->CellWidth() / 2, at.y() - memo_->CellHeight() / 2,
                   memo_->CellWidth(), memo_->CellHeight());
    };
    // The selection runs over bytes 54 to 69, across two lines. 69 is its last byte, 75 lies after
    // its end on the same line, and 40 is on the line before.
    QVERIFY(screenchecks::CountPixels(shown, cell(60), memo_->SelectColor()) > 0);
    QVERIFY(screenchecks::CountPixels(shown, cell(69), memo_->SelectColor()) > 0);
    QCOMPARE(screenchecks::CountPixels(shown, cell(40), memo_->SelectColor()), 0);
    QCOMPARE(screenchecks::CountPixels(shown, cell(75), memo_->SelectColor()), 0);
    QVERIFY(testsupport::SaveScreenshot(*memo_, QStringLiteral("hex_memo")));
    // Both scroll bars, a selection across lines, the caret in the character part.
    Show(1000);
    memo_->resize(420, 160);
    memo_->SetDataOffset(300);
    memo_->Model().MoveByKey(HexKey::None, false);  // the selection starts here
    QTest::keyClick(memo_.get(), Qt::Key_Right, Qt::ControlModifier);
    QTest::keyClick(memo_.get(), Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(memo_->verticalScrollBar()->isVisible());
    QVERIFY(memo_->horizontalScrollBar()->isVisible());
    const HexMemoModel& m = memo_->Model();
    // Shift+Down extends the selection from 300 to 316, exactly one line's worth of bytes but
    // spread over two lines.
    QCOMPARE(m.SelEnd() - m.SelStart(), m.LineWidth());
    // The selection is drawn in both parts on both of its lines, and not past its end.
    const QImage scrolled = memo_->viewport()->grab().toImage();
    const auto drawn_selected = [&](QPoint at) {
      const QRect box(at.x() - memo_->CellWidth() / 2, at.y() - memo_->CellHeight() / 2,
                      memo_->CellWidth(), memo_->CellHeight());
      return screenchecks::CountPixels(scrolled, box, memo_->SelectColor()) > 0;
    };
    for (const int32_t offset : {m.SelStart(), m.SelEnd() - 1}) {
      QVERIFY2(drawn_selected(CharPoint(offset)), qPrintable(QString::number(offset)));
      QVERIFY2(drawn_selected(DigitPoint(offset)), qPrintable(QString::number(offset)));
    }
    QVERIFY(!drawn_selected(CharPoint(m.SelEnd() + 1)));
    QVERIFY(!drawn_selected(CharPoint(m.SelStart() - 1)));
    QVERIFY(testsupport::SaveScreenshot(*memo_, QStringLiteral("hex_memo_scrolled")));
  }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included here, after the
// class.
QTEST_MAIN(HexMemoTest)
#include "hex_memo_qtest.moc"
