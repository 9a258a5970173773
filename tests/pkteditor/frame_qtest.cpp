// The packet editor frame under Qt: its components, clicks on the grid marking bytes, keys in
// an open cell editor, the MPLS box driving list, count and grid, the box dragged onto the grid
// and the hex view, the route entry list, and a look at it.
#include "controls/hex_memo.h"
#include "controls/vm_grid.h"
#include "pkteditor/hex_protocol_editor.h"
#include "pkteditor/srecord.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_boxes.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <numeric>

using pkteditor::TfrmHexProtocolEditor;

namespace {

// A TCP frame as the packet editor control's start-up and TCP template leave it.
void FillTcp(TfrmHexProtocolEditor& f) {
  // Texts and bytes are set separately because the editor keeps both: the grid reads the field
  // texts, the frame is made from the bytes. A value given here in one form only would make the
  // two disagree from the start.
  f.MplsLabelCount = 1;
  for (int s = 0; s < pkteditor::kFieldSlots; ++s) {
    f.SlotLength[s] = 60;
    for (int label = 0; label < pkteditor::kMplsLabels; ++label) {
      // Field 2 is "1" because it is the bottom-of-stack bit: the one label is the last of its
      // stack. The same bit is the low bit of the third byte in MplsLabelBytes below.
      const char* texts[] = {"0", "0", "1", "0"};
      for (int field = 0; field < 4; ++field) f.MplsFieldText[field][s][label] = texts[field];
    }
  }
  for (auto& label : f.MplsLabelBytes) label = {0x00, 0x00, 0x01, 0x00};
  const char* link[] = {"FFFFFFFFFFFF", "00E0ABCD0001", "8100", "0", "0", "0", "0800"};
  for (int field = 0; field < 7; ++field) f.LinkFieldText[field][0] = link[field];
  // The total length of 46 is the 60 bytes of SlotLength less the 14 of an untagged Ethernet
  // header; it goes into byte 3 of the header bytes below. The checksum starts as zero in both
  // forms.
  const char* ip[] = {"4",   "5", "0",    "46",          "0",          "0",
                      "128", "6", "0000", "192.168.0.1", "192.168.0.2"};
  for (int field = 0; field < 11; ++field) f.IpFieldText[field][0] = ip[field];
  const char* tcp[] = {"1024", "80", "0", "0", "5", "000010", "8192", "0000", "0"};
  for (int field = 0; field < 9; ++field) f.UpperFieldText[field] = tcp[field];
  f.MacDestBytes[0].fill(0xFF);
  f.MacSrcBytes[0] = {0x00, 0xE0, 0xAB, 0xCD, 0x00, 0x01};
  f.VlanTagBytes[0] = {0x81, 0x00, 0x00, 0x00};
  f.IpHeaderBytes[0] = {0x45, 0, 0, 46, 0, 0, 0, 0, 128, 6, 0, 0, 192, 168, 0, 1, 192, 168, 0, 2};
  // A counting pattern, 0x70, 0x71 and so on, makes the TCP header bytes easy to tell apart. It
  // does not encode the texts above, where the source port is "1024", so a test that needs the
  // cells to match the frame runs HexMemo1Change first.
  std::iota(f.TcpHeaderBytes.begin(), f.TcpHeaderBytes.end(), uint8_t{0x70});
  f.Slot = pkteditor::SlotTcp;
}

}  // namespace

// Drives one real editor window per test, mostly by clicks and keys, and compares the grid cells,
// the hex view and the stored frame with each other. Slot 0 is TCP. With the tag and one label on,
// the link fields take grid rows 1 to 7, the label 8 to 11, the IPv4 header 12 to 22 and TCP the
// rows from 23; in bytes the tag starts at 12, the label at 18, IPv4 at 22 and TCP at 42. Row and
// byte numbers in the tests come from this layout.
class FrameTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TfrmHexProtocolEditor> frame_;
  std::unique_ptr<testsupport::ScriptedBoxes> boxes_;

  // Valid between init and cleanup only, since frame_ is null outside them.
  TfrmHexProtocolEditor& F() { return *frame_; }
  QTableWidget& Table() { return *F().StringGrid1->Table(); }
  // Grid row 0 is the header; the table's rows are the grid's rows 1 on.
  QPoint CellCenter(int col, int row) {
    // visualRect is in viewport coordinates and depends on the scroll position, so the row has to
    // be scrolled into view before the point is worked out.
    return Table().visualRect(Table().model()->index(row - 1, col)).center();
  }
  // Keys of any character, also those QTest cannot type.
  static void Type(QWidget& widget, const QString& text) {
    for (QChar c : text) {
      // The key code is unknown on purpose: the widget has to go by the event's text, which can
      // hold any UTF-16 unit. Only presses are sent, straight to the widget and one at a time, so
      // filters and edit handlers run per character as in typing.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&widget, &press);
    }
  }
  // A drag of this program's kind over the view of `target` at `at`: whether it is taken.
  static bool DragEnters(QWidget& view, const QPoint& at) {
    QMimeData mime;
    // Drag events start out ignored, so being accepted means that a handler took them. The enter
    // has to come first: QApplication passes a move on to the widget that accepted the enter.
    QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &enter);
    QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    return enter.isAccepted() && move.isAccepted();
  }
  static void SendMouse(QWidget& widget, QEvent::Type type, const QPoint& at,
                        Qt::MouseButtons buttons) {
    // A move names no button as its cause and tells the held ones through `buttons`; a press names
    // the left one. Passing NoButton in `buttons` thus makes a move with the button already up.
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &event);
  }
  void ClickCell(int col, int row) {
    // A row scrolled out of sight has its rectangle outside the viewport, and the click would miss
    // it. Scrolling comes first because CellCenter reads the position afterwards.
    Table().scrollTo(Table().model()->index(row - 1, col));
    QTest::mouseClick(Table().viewport(), Qt::LeftButton, {}, CellCenter(col, row));
  }

 private slots:
  void init() {
    // The scripted boxes exist before the frame, so a message shown at any point of the frame's
    // life meets them instead of waiting for a user.
    boxes_ = std::make_unique<testsupport::ScriptedBoxes>();
    frame_ = std::make_unique<TfrmHexProtocolEditor>();
    FillTcp(F());
    F().VlanFlag = 1;
    F().MplsFlag = 1;
    F().gbMPLS->show();
    // Writing the fields and flags changes nothing on screen; this handler lays the grid and the
    // hex view out from them. Tests that change Slot by hand call it again for the same reason.
    F().cbMPLSChange();
    F().show();
    F().activateWindow();
    // Focus is only real in an active window: without this wait QApplication::focusWidget could
    // return null and the tests would not find the open cell editor.
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
  }
  void cleanup() {
    // Reverse order of init, so the frame never outlives the scripted boxes.
    frame_.reset();
    boxes_.reset();
  }

  void componentsInTheirPlaces() {
    QCOMPARE(F().size(), QSize(799, 609));
    QCOMPARE(F().HexMemo1->geometry(), QRect(215, 27, 578, 435));
    QCOMPARE(F().StringGrid1->geometry(), QRect(0, 27, 213, 435));
    QCOMPARE(F().StringGrid1->ColWidth(0), 60);
    QCOMPARE(F().StringGrid1->ColWidth(1), 120);
    QCOMPARE(Table().rowHeight(0), 18);
    QVERIFY(!F().ToolBar2->isVisible());
    const QRect visible(0, 0, 795, 465);
    for (QWidget* widget :
         {static_cast<QWidget*>(F().cbRIP), static_cast<QWidget*>(F().btnAdd),
          static_cast<QWidget*>(F().btnRemove), static_cast<QWidget*>(F().gbMPLS)})
      QVERIFY(visible.contains(widget->geometry()));
    QVERIFY(!F().btnAdd->isEnabled());
    QVERIFY(!F().btnRemove->isEnabled());
    QVERIFY(!F().cbRIP->isVisible());
    // Setting the slot alone leaves the route controls hidden; the layout run by cbMPLSChange
    // brings them up. Their places were checked above while hidden, which works because geometry
    // does not depend on visibility.
    F().Slot = pkteditor::SlotRip;
    F().cbMPLSChange();
    QVERIFY(F().cbRIP->isVisible() && F().btnAdd->isVisible() && F().btnRemove->isVisible());
  }

  void clickOnValueCellMarksItsBytes_data() {
    QTest::addColumn<int>("row");
    // The marked range is half open: "MAC Src" is bytes 6 to 11, so its end is 12.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::newRow("MAC Src") << 2 << 6 << 12;
    QTest::newRow("Vid") << 6 << 14 << 16;
    // A label value has 20 bits and shares its third byte with the bits after it, so three whole
    // bytes, 18 to 20, are marked. In the same way "ver" is half a byte and marks all of byte 22.
    QTest::newRow("Label") << 8 << 18 << 21;
    QTest::newRow("ver") << 12 << 22 << 23;
    QTest::newRow("TCP src") << 23 << 42 << 44;
  }
  void clickOnValueCellMarksItsBytes() {
    QFETCH(int, row);
    QFETCH(int, first);
    QFETCH(int, end);
    ClickCell(1, row);
    QCOMPARE(F().SelectedRow, row);
    QCOMPARE(F().HexMemo1->SelStart(), first);
    QCOMPARE(F().HexMemo1->SelEnd(), end);
    // Column 0 marks nothing new.
    ClickCell(0, 3);
    QCOMPARE(F().HexMemo1->SelStart(), first);
  }

  void keysInAnOpenEditorAreFilteredAndUpperCased() {
    ClickCell(1, 1);  // MAC Dest: hex
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(F().StringGrid1->EditorOpen());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    // The hex filter drops g, the colon and Z and raises the rest to upper case, which leaves A1F.
    // LiveCell has to see that text while the editor is still open, before anything is committed.
    QTest::keyClicks(editor, "a1g:fZ");
    QCOMPARE(editor->text(), QStringLiteral("A1F"));
    QCOMPARE(F().StringGrid1->LiveCell(1, 1), QStringLiteral("A1F"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(editor->text(), QStringLiteral("A1"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor closes through the event loop, hence the retry. Return does not fill the address
    // up: the cell keeps "A1" until the selection moves or the grid loses the focus.
    QTRY_VERIFY(!F().StringGrid1->EditorOpen());
    QCOMPARE(F().StringGrid1->Cells(1, 1), QStringLiteral("A1"));

    // A key typed on the grid opens the editor with the filtered key.
    ClickCell(1, 12);  // ver: decimal
    // X is no decimal digit, so the filter swallows it before an editor opens. The 7 passes and
    // becomes the first character of the new editor, which has to be looked up again because the
    // earlier one is closed.
    QTest::keyClick(&Table(), Qt::Key_X, Qt::NoModifier);
    QVERIFY(!F().StringGrid1->EditorOpen());
    QTest::keyClicks(&Table(), "7");
    QVERIFY(F().StringGrid1->EditorOpen());
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClicks(editor, "x8");
    // 78 passed the filter; the field edit clamps "ver" to 15 on the same keystroke.
    QCOMPARE(editor->text(), QStringLiteral("15"));
  }

  // What a value cell shows once left, and the text its frame bytes decode to.
  std::pair<QString, QString> CellAndFrameAfter(int row, const QString& text, bool paste) {
    // Edits one cell the way a user would, then reads the result twice: from the grid and from the
    // frame's bytes. If no editor opens, both texts come back empty, which fails the comparison
    // with the expected text in the caller.
    ClickCell(1, row);
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) return {};
    editor->selectAll();
    if (paste) {
      QApplication::clipboard()->setText(text);
      QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
      Type(*editor, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    ClickCell(1, 3);  // leaving the cell completes its text
    pkteditor::RowContext context;
    // The row's bytes move by what stands before them: 4 for the tag and 4 per label, so 8 with
    // the fixture's tag and one label. A list without a selection gives -1, which is taken as
    // label 0.
    context.vlan_shift = F().VlanFlag ? 4 : 0;
    context.label_bytes = F().MplsFlag ? 4 * F().MplsLabelCount : 0;
    context.label = std::max(F().cbMPLS->currentIndex(), 0);
    const pkteditor::FieldRow* field =
        pkteditor::LayoutRow(F().Slot, F().VlanFlag, F().MplsFlag, row);
    if (!field) return {};
    // Decoding straight from SlotBytes goes round the grid, so equal texts show that the edit
    // reached the frame and not just the cell.
    const QString bytes = QString::fromStdString(pkteditor::RowTextFromBytes(
        *field, F().SlotBytes[F().Slot].data(), pkteditor::RowBytes(*field, context)));
    return {F().StringGrid1->Cells(1, row), bytes};
  }

  void pastedTextGoesThroughTheFilterAndLimitsOfTypedText_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("src blank first") << 23 << QStringLiteral(" 80") << QStringLiteral("80");
    QTest::newRow("seq minus") << 25 << QStringLiteral("-5") << QStringLiteral("5");
    // The only hex digit in this text is the e of "not-hex"; it becomes E and is filled up with
    // eleven zeros to the twelve digits of an address.
    QTest::newRow("MAC Dest no hex")
        << 1 << QStringLiteral("ZZZZ-not-hex-GG") << QStringLiteral("E00000000000");
    // The twos are dropped, which leaves 101, and the six flag digits are filled up on the right
    // to 101000. In the next row eight digits are too many for six bits, and the field goes to its
    // largest value, all ones.
    QTest::newRow("opts twos") << 28 << QStringLiteral("2122012") << QStringLiteral("101000");
    QTest::newRow("opts too long") << 28 << QStringLiteral("10101010") << QStringLiteral("111111");
    // The number is past 32 and 64 bits as well as the field's 16, so it also covers the
    // conversion: the result has to be the field's limit and not a wrapped value.
    QTest::newRow("tot twenty digits")
        << 15 << QStringLiteral("12345678901234567890") << QStringLiteral("65535");
    QTest::newRow("MAC Src odd") << 2 << QStringLiteral("ABC") << QStringLiteral("ABC000000000");
  }
  void pastedTextGoesThroughTheFilterAndLimitsOfTypedText() {
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The fixture's TCP texts differ from its TCP bytes, so the cells are decoded from the frame
    // before any comparison between the two.
    F().HexMemo1Change();  // the cells from the frame's bytes
    const auto typed = CellAndFrameAfter(row, text, false);
    const auto pasted = CellAndFrameAfter(row, text, true);
    // Typing and pasting must agree in cell and frame, and the cell must agree with the frame. The
    // comparison with `shown` keeps two equally wrong results from passing, and no box may have
    // appeared on the way.
    QCOMPARE(pasted.first, typed.first);
    QCOMPARE(pasted.second, typed.second);
    QCOMPARE(pasted.first, pasted.second);
    QCOMPARE(pasted.first, shown);
    QVERIFY(boxes_->shown().empty());
  }

  void charactersBeyondEightBitsPassOnlyUnfilteredRows() {
    const QString euro(QChar(0x20AC));
    // The layout is changed to plain IPv4 because its "prot" row takes any key, which the TCP
    // layout's hex and decimal rows used in these tests do not.
    F().Slot = pkteditor::SlotIpv4;
    F().cbMPLSChange();
    ClickCell(1, 19);  // the IPv4 layout's "prot": every key
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->clear();
    Type(*editor, euro + QStringLiteral("a"));
    QCOMPARE(editor->text(), euro + QStringLiteral("a"));
    // No number: the edit reports it and leaves the text.
    QVERIFY(!boxes_->shown().empty());
    // Escape leaves the bad text behind and closes the editor, so the hex row that follows starts
    // with an editor of its own. There the euro sign is dropped and b becomes B.
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(!F().StringGrid1->EditorOpen());
    ClickCell(1, 1);  // MAC Dest: hex
    QTest::keyClick(&Table(), Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->clear();
    Type(*editor, euro + QStringLiteral("b"));
    QCOMPARE(editor->text(), QStringLiteral("B"));
  }

  void leavingTheGridCompletesTheTexts() {
    // The text is changed behind the grid's back, so only the exit handler can bring it into row
    // 1: "12" shows up filled with ten zeros. The second half reaches the same handler by moving
    // the focus away while an editor is open.
    F().LinkFieldText[0][0] = "12";
    ClickCell(1, 15);  // a cell selection runs the exit handler
    QCOMPARE(F().StringGrid1->Cells(1, 1), QStringLiteral("120000000000"));
    F().LinkFieldText[0][0] = "34";
    QTest::keyClick(&Table(), Qt::Key_F2);
    QVERIFY(F().StringGrid1->EditorOpen());
    F().edtTotadd->setFocus();
    QCOMPARE(F().StringGrid1->Cells(1, 1), QStringLiteral("340000000000"));
  }

  void mplsBoxDrivesListCountAndGrid() {
    QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    // Adding a label lengthens the stack but keeps the chosen label. The bottom-of-stack bit
    // leaves label 0 because label 1 now ends the stack, and the frame stays at 60 bytes while the
    // IPv4 header moves from byte 22 to 26.
    QCOMPARE(F().cbMPLS->count(), 2);
    QCOMPARE(F().cbMPLS->currentIndex(), 0);
    QCOMPARE(F().edtTotadd->text(), QStringLiteral("2"));
    QVERIFY(F().btnRemoveM->isEnabled());
    QCOMPARE(F().StringGrid1->Cells(0, 12), QStringLiteral("ver"));
    QCOMPARE(int(F().MplsLabelBytes[0][2] & 1), 0);
    QCOMPARE(F().HexMemo1->DataSize(), 60u);
    QCOMPARE(int(F().HexMemo1->Model().Data()[26]), 0x45);  // the IPv4 header after two labels

    // Choosing by program rebuilds nothing; the user's choice does.
    F().MplsFieldText[3][0][1] = "64";
    // QComboBox reports a user's choice apart from a change by program. The TTL in row 11
    // therefore stays "0" after setCurrentIndex, and the index is put back to 0 so that the Down
    // key makes a real choice of label 1.
    F().cbMPLS->setCurrentIndex(1);
    QCOMPARE(F().StringGrid1->Cells(1, 11), QStringLiteral("0"));
    F().cbMPLS->setCurrentIndex(0);
    F().cbMPLS->setFocus();
    QTest::keyClick(F().cbMPLS, Qt::Key_Down);
    QCOMPARE(F().cbMPLS->currentIndex(), 1);
    QCOMPARE(F().StringGrid1->Cells(1, 11), QStringLiteral("64"));

    // The box runs its handler on every change, also by program.
    F().ckbMPLS->setChecked(false);
    // With the box unchecked a new label does not take over the bottom bit: label 1 keeps it and
    // label 2 has none. Checking the box again moves the bit to the last label.
    QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    QCOMPARE(int(F().MplsLabelBytes[1][2] & 1), 1);
    QCOMPARE(int(F().MplsLabelBytes[2][2] & 1), 0);
    F().ckbMPLS->setChecked(true);
    QCOMPARE(int(F().MplsLabelBytes[1][2] & 1), 0);
    QCOMPARE(int(F().MplsLabelBytes[2][2] & 1), 1);

    for (int i = 0; i < 3; ++i) QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    QCOMPARE(F().cbMPLS->count(), 6);
    // The answer is queued before the click because the message comes up inside it. Three labels
    // and three more make six, so this seventh is refused and the count stays.
    boxes_->answer(platform::Answer::Ok);
    QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    QCOMPARE(boxes_->shown().size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(boxes_->shown()[0].text),
             QStringLiteral("Only up to 6 MPLS Labels are supported."));
    QCOMPARE(F().edtTotadd->text(), QStringLiteral("6"));

    // Five removals leave one label, the fewest allowed, so the remove button goes grey and the
    // IPv4 header is back at byte 14 + 4 + 4 = 22.
    for (int i = 0; i < 5; ++i) QTest::mouseClick(F().btnRemoveM, Qt::LeftButton);
    QCOMPARE(F().cbMPLS->count(), 1);
    QCOMPARE(F().edtTotadd->text(), QStringLiteral("1"));
    QVERIFY(!F().btnRemoveM->isEnabled());
    QCOMPARE(int(F().HexMemo1->Model().Data()[22]), 0x45);
  }

  void keyInAChecksumCellShowsTheComputedChecksum() {
    ClickCell(1, 20);  // IPv4 "csum"
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The typed digit does not survive: the edit works the checksum out and writes it over the
    // cell. It sits at bytes 32 and 33, which is 24 in a plain frame plus 4 for the tag and 4 for
    // the label.
    QTest::keyClicks(editor, "1");
    const QString computed = QString::fromLatin1(F().IpFieldText[pkteditor::IpCsum][0].c_str());
    QCOMPARE(computed.size(), 4);
    QCOMPARE(editor->text(), computed);
    const uint8_t* frame = F().SlotBytes[0].data();
    QCOMPARE(computed, QStringLiteral("%1%2")
                           .arg(frame[32], 2, 16, QLatin1Char('0'))
                           .arg(frame[33], 2, 16, QLatin1Char('0'))
                           .toUpper());
    // The view shows the frame as the edit assembled it.
    QCOMPARE(int(F().HexMemo1->Model().Data()[32]), int(frame[32]));
  }

  void digitInTheHexViewUpdatesTheGrid() {
    F().HexMemo1->setFocus();
    F().HexMemo1->SetDataOffset(16);  // the EtherType after the tag
    // Two hex digits make one byte, so this puts 0x12 over the first half of the EtherType. As
    // labels are on, the type has to end up as 8847 again in the view, the frame and row 7 alike.
    QTest::keyClicks(F().HexMemo1, "12");
    F().HexMemo1->SetDataOffset(0);
    QTest::keyClicks(F().HexMemo1, "AB");
    QCOMPARE(F().StringGrid1->Cells(1, 1), QStringLiteral("ABFFFFFFFFFF"));
    // One frame: the view shows the label type that the frame is given back.
    QCOMPARE(int(F().HexMemo1->Model().Data()[16]), 0x88);
    QCOMPARE(int(F().SlotBytes[0][16]), 0x88);
    QCOMPARE(int(F().SlotBytes[0][17]), 0x47);
    QCOMPARE(F().StringGrid1->Cells(1, 7), QStringLiteral("8847"));
  }

  // The byte typed decides which label is decoded, not the byte the caret moved on to.
  void typingALabelsLastByteDecodesThatLabel() {
    F().HexMemo1->setFocus();
    F().HexMemo1->SetDataOffset(21);  // the TTL of the only label, the stack's last byte
    // The view takes hex and the grid shows decimal: 40 becomes 64. After the second digit the
    // caret is at byte 22, already in the IPv4 header, so a decoder that went by the caret would
    // miss the label.
    QTest::keyClicks(F().HexMemo1, "40");
    QCOMPARE(F().StringGrid1->Cells(1, 11), QStringLiteral("64"));
    QCOMPARE(QString::fromStdString(F().MplsFieldText[pkteditor::MplsTtl][0][0]),
             QStringLiteral("64"));
    QCOMPARE(int(F().MplsLabelBytes[0][3]), 0x40);
    // Three labels now start at bytes 18, 22 and 26, with their TTLs at 21, 25 and 29. Typing at
    // 21 must keep label 0 chosen, and typing at 29 must move the list to label 2 without touching
    // label 0.
    QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    F().HexMemo1->setFocus();
    F().HexMemo1->SetDataOffset(21);  // label 0's TTL, label 1 follows
    QTest::keyClicks(F().HexMemo1, "21");
    QCOMPARE(F().cbMPLS->currentIndex(), 0);
    QCOMPARE(F().StringGrid1->Cells(1, 11), QStringLiteral("33"));
    F().HexMemo1->SetDataOffset(29);  // label 2's TTL, the IPv4 header follows
    QTest::keyClicks(F().HexMemo1, "07");
    QCOMPARE(F().cbMPLS->currentIndex(), 2);
    QCOMPARE(F().StringGrid1->Cells(1, 11), QStringLiteral("7"));
    QCOMPARE(int(F().MplsLabelBytes[2][3]), 0x07);
    QCOMPARE(int(F().MplsLabelBytes[0][3]), 0x21);
    QVERIFY(testsupport::SaveScreenshot(F(), QStringLiteral("pkteditor_typed_label_ttl")));
  }

  void copyAndPasteThroughTheToolBar() {
    QVERIFY(!F().tbtnPaste->isEnabled());
    // Bytes 6 to 11, the source address, are copied over the destination address at byte 0. The
    // paste uses the copy up, so the button is disabled again afterwards.
    F().HexMemo1->SetSelStart(6);
    F().HexMemo1->SetSelEnd(12);
    F().tbtnCopyClick();
    QVERIFY(F().tbtnPaste->isEnabled());
    F().HexMemo1->SetSelStart(0);
    F().tbtnPasteClick();
    QVERIFY(!F().tbtnPaste->isEnabled());
    QCOMPARE(F().StringGrid1->Cells(1, 1), QStringLiteral("00E0ABCD0001"));
    QCOMPARE(F().MacDestBytes[0], (std::array<uint8_t, 6>{0x00, 0xE0, 0xAB, 0xCD, 0x00, 0x01}));
  }

  void openAndSaveThroughTheToolBar() {
    // The process id keeps runs at the same time out of each other's folder, and clearing it first
    // removes files an earlier run with that id may have left.
    const QString folder = QDir::temp().filePath(
        QStringLiteral("pkteditor_srec_%1").arg(QCoreApplication::applicationPid()));
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    std::optional<std::filesystem::path> chosen;
    // The lambda holds `chosen` by reference, so a later assignment to it decides what the next
    // dialog returns; while it is empty the dialog counts as cancelled.
    F().ChooseFile =
        [&chosen](const controls::FileDialogRequest&) -> std::optional<controls::FileDialogChoice> {
      if (!chosen) return std::nullopt;
      return controls::FileDialogChoice{*chosen, 1};
    };
    // A cancelled save names nothing and writes nothing.
    F().tbtnSaveClick();
    QVERIFY(F().SrecFileName.empty());
    const std::filesystem::path base = std::filesystem::path(folder.toStdString()) / "frame";
    chosen = base;
    F().tbtnSaveClick();
    QCOMPARE(QString::fromStdString(F().SrecFileName),
             QString::fromStdString(base.string() + ".s"));
    const std::vector<uint8_t> saved(F().HexMemo1->Model().Data(),
                                     F().HexMemo1->Model().Data() + 60);
    QFile file(QString::fromStdString(F().SrecFileName));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll().toStdString(), pkteditor::SrecordText(saved, 60));
    file.close();

    // Opened into the current slot only.
    F().Slot = pkteditor::SlotUdp;
    F().cbMPLSChange();
    // One byte of the TCP frame is made unlike the file. Otherwise a load that wrongly wrote into
    // slot 0 as well would store the same bytes and pass unnoticed.
    F().SlotBytes[0][0] ^= 0xFF;  // unlike the file
    const auto tcp = F().SlotBytes[0];
    chosen = F().SrecFileName;
    F().tbtnOpenClick();
    QCOMPARE(F().SlotBytes[0], tcp);
    QCOMPARE(std::vector<uint8_t>(F().SlotBytes[3].begin(), F().SlotBytes[3].begin() + 12),
             std::vector<uint8_t>(saved.begin(), saved.begin() + 12));
    QCOMPARE(F().HexMemo1->Model().DataSize(), 60u);

    // Failures say so and change nothing.
    boxes_->clear();
    chosen = base.string() + ".none";
    F().tbtnOpenClick();
    QCOMPARE(boxes_->shown().size(), std::size_t{1});
    QCOMPARE(
        QString::fromStdString(boxes_->shown()[0].text),
        QStringLiteral("Cannot open file %1.none.").arg(QString::fromStdString(base.string())));
    QCOMPARE(QString::fromStdString(boxes_->shown()[0].title), QStringLiteral("Error"));
    // A save goes to the name already held without asking again. The folder "missing" does not
    // exist, so creating the file fails and the message names this path.
    F().SrecFileName = (std::filesystem::path(folder.toStdString()) / "missing" / "x.s").string();
    F().tbtnSaveClick();
    QCOMPARE(
        QString::fromStdString(boxes_->shown().back().text),
        QStringLiteral("Cannot create file %1.").arg(QString::fromStdString(F().SrecFileName)));
    // More than a frame: the first 2032 bytes and a warning.
    const std::filesystem::path big = std::filesystem::path(folder.toStdString()) / "big.s";
    const std::vector<uint8_t> many(2100, 0x33);
    QVERIFY(pkteditor::SaveSrecordFile(big, many, many.size()));
    chosen = big;
    F().tbtnOpenClick();
    QCOMPARE(
        QString::fromStdString(boxes_->shown().back().text),
        QStringLiteral("The file holds more than 2032 bytes; only the first 2032 were loaded."));
    QCOMPARE(QString::fromStdString(boxes_->shown().back().title), QStringLiteral("Warning"));
    QCOMPARE(F().HexMemo1->Model().DataSize(), 2032u);
    QDir(folder).removeRecursively();
  }

  void hiddenButtonReappliesRowOne() {
    // Grid and frame are made to differ on purpose: row 1 says FF while byte 0 is 00. Only writing
    // the row into the frame again brings both the stored byte and the view to 0xFF.
    F().StringGrid1->SetCells(1, 1, QStringLiteral("FFFFFFFFFFFF"));
    F().SlotBytes[0][0] = 0x00;
    F().Button1Click();
    QCOMPARE(int(F().SlotBytes[0][0]), 0xFF);
    QCOMPARE(int(F().HexMemo1->Model().Data()[0]), 0xFF);
    F().btnCloseClick();
    QVERIFY(!F().gbMPLS->isVisible());
  }

  void dragsOverTheGridAndTheHexViewAreTaken() {
    QVERIFY(DragEnters(*Table().viewport(), QPoint(50, 60)));
    QVERIFY(DragEnters(*F().HexMemo1->viewport(), QPoint(50, 60)));
  }

  void theMplsBoxDragsItself() {
    QGroupBox& box = *F().gbMPLS;
    SendMouse(box, QEvent::MouseButtonPress, QPoint(300, 100), Qt::LeftButton);
    // One pixel is less than the distance Qt asks for before a press becomes a drag; the later
    // move of 30 and 20 pixels is well past it.
    SendMouse(box, QEvent::MouseMove, QPoint(301, 100), Qt::LeftButton);  // not yet a drag
    QVERIFY(box.findChildren<QDrag*>().isEmpty());
    SendMouse(box, QEvent::MouseMove, QPoint(330, 120), Qt::LeftButton);
    // The drag ends at once without a display; its object goes with the next event loop pass.
    const QList<QDrag*> drags = box.findChildren<QDrag*>();
    QCOMPARE(drags.size(), 1);
    QCOMPARE(drags[0]->source(), &box);
    // Deletes the finished drag now, so that the last check can only find a drag started by the
    // move without a button.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SendMouse(box, QEvent::MouseMove, QPoint(360, 140), Qt::NoButton);  // the button is up
    QVERIFY(box.findChildren<QDrag*>().isEmpty());
  }

  void aDroppedBoxLandsAtTheDropPoint_data() {
    QTest::addColumn<bool>("onGrid");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("grid") << true << QPoint(30, 40);
    QTest::newRow("hex view") << false << QPoint(100, 200);
  }
  void aDroppedBoxLandsAtTheDropPoint() {
    QFETCH(bool, onGrid);
    QFETCH(QPoint, at);
    // The drop point is relative to the control dropped on, while the box is placed in the frame.
    // On the grid at (0, 27) a drop at (30, 40) puts it at (30, 67); on the hex view at (215, 27)
    // a drop at (100, 200) puts it at (315, 227).
    QWidget& target =
        onGrid ? static_cast<QWidget&>(*F().StringGrid1) : static_cast<QWidget&>(*F().HexMemo1);
    // The grid's drop event carries the box as its source, as a drag of the box does.
    if (onGrid)
      emit F().StringGrid1->DragDrop(F().gbMPLS, at);
    else
      F().HexMemo1DragDrop(F().gbMPLS, at);
    QCOMPARE(F().gbMPLS->pos(), target.pos() + at);
    // A control of another window is not this frame's to move.
    QWidget other_window;
    // Declared after its parent so that it is destroyed first; the other way round the parent
    // would delete an object that lives on the stack.
    QWidget stranger(&other_window);
    stranger.move(5, 5);
    F().StringGrid1DragDrop(&stranger, at);
    F().HexMemo1DragDrop(&stranger, at);
    F().StringGrid1DragDrop(nullptr, at);
    QCOMPARE(stranger.pos(), QPoint(5, 5));
    QCOMPARE(F().gbMPLS->pos(), target.pos() + at);
  }

  void routeEntryListChoosesTheEntryShown() {
    QCOMPARE(F().cbRIP->count(), pkteditor::kRipEntries);
    QCOMPARE(F().cbRIP->itemText(0), QStringLiteral("Entry 1"));
    QCOMPARE(F().cbRIP->itemText(24), QStringLiteral("Entry 25"));
    QCOMPARE(F().cbRIP->currentIndex(), 0);
    for (int e = 0; e < pkteditor::kRipEntries; ++e)
      F().RipEntryText[pkteditor::RipAddress][e] = "10.0.0." + std::to_string(e);
    F().Slot = pkteditor::SlotRip;
    // The fixture's 60 bytes end before the later route entries, and the selection below has to
    // reach entry 5.
    F().SlotLength[pkteditor::SlotRip] = 600;
    F().cbMPLSChange();
    const int address_row = 23 + 4 + 4;  // after the tag and label rows
    QCOMPARE(F().StringGrid1->Cells(0, address_row), QStringLiteral("IP Address"));
    QCOMPARE(F().StringGrid1->Cells(1, address_row), QStringLiteral("10.0.0.0"));
    // The user's choice shows its entry.
    F().cbRIP->setFocus();
    // Set by program, this does not choose for the user; it only puts the list at 2 so that the
    // Down key chooses entry 3, whose address ends in its own index.
    F().cbRIP->setCurrentIndex(2);
    QTest::keyClick(F().cbRIP, Qt::Key_Down);
    QCOMPARE(F().cbRIP->currentIndex(), 3);
    QCOMPARE(F().StringGrid1->Cells(1, address_row), QStringLiteral("10.0.0.3"));
    // A selection start in entry 5 of the hex view chooses it; the row shows the frame's address.
    const int entry_at = pkteditor::kRipFirstEntry + 4 + 4 + 5 * pkteditor::kRipEntryBytes;
    // An entry's address starts 4 bytes in, so 6 lies in the middle of it: any byte of an entry
    // has to choose that entry, not just its first. HexMemo1Change then reads the selection start
    // and moves the list.
    F().HexMemo1->SetSelStart(entry_at + 6);
    F().HexMemo1Change();
    QCOMPARE(F().cbRIP->currentIndex(), 5);
    const uint8_t* frame = F().SlotBytes[pkteditor::SlotRip].data() + entry_at + 4;
    QCOMPARE(F().StringGrid1->Cells(1, address_row),
             QStringLiteral("%1.%2.%3.%4").arg(frame[0]).arg(frame[1]).arg(frame[2]).arg(frame[3]));
    F().ResetRouteEntries();
    QCOMPARE(F().cbRIP->count(), pkteditor::kRipEntries);
    QCOMPARE(F().cbRIP->currentIndex(), 0);
    F().StringGrid1DragDrop(F().gbMPLS, QPoint(120, 300));
    QVERIFY(testsupport::SaveScreenshot(F(), QStringLiteral("pkteditor_rip_entries_box_moved")));
  }

  void screenshotAfterEdits() {
    ClickCell(1, 23);  // TCP src
    QTest::keyClick(&Table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // With the old port selected, the first digit replaces it; otherwise the new digits would be
    // mixed with the old ones.
    editor->selectAll();
    QTest::keyClicks(editor, "8080");
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(testsupport::SaveScreenshot(F(), QStringLiteral("pkteditor_tcp_after_edits")));
  }

  void screenshotOfTcpWithTagTwoLabelsAndTheBox() {
    QTest::mouseClick(F().btnAddM, Qt::LeftButton);
    ClickCell(1, 8);
    QVERIFY(testsupport::SaveScreenshot(F(), QStringLiteral("pkteditor_tcp_tag_two_labels")));
  }
};

QTEST_MAIN(FrameTest)
#include "frame_qtest.moc"
