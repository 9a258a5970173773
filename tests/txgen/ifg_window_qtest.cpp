/*
 * Drives the real converter window, the converter control and the mask preview through Qt events.
 * Most slots build their own window, act on it by keys, clicks, focus or index changes, and read
 * the result from the widgets or the converter behind them. Several values apply only when a box
 * loses focus, so those tests activate the window first and then move focus to Button1.
 * ScriptedBoxes is created before the window so that message boxes can be counted.
 */
#include "tests/support/screenshot.h"
#include "tests/support/scripted_boxes.h"
#include "txgen/ifg_converter_view.h"
#include "txgen/ifg_converter_window.h"
#include "txgen/mask_preview_view.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using txgen::TfrmIFGConverter;
using txgen::TVMIFGConverter;

// Qt Test runs the private slots as tests; the helpers above them are plain members and are not
// run.
class IfgWindowTest : public QObject {
  Q_OBJECT

 private:
  // Focus moves only inside the active window.
  static void Activate(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
  }
  static QString Memo(TfrmIFGConverter& w) { return w.Memo1->toPlainText(); }
  static QString Rate(TVMIFGConverter& c) { return c.frmIFGCvt->cbRate->currentText(); }
  // Types into the rate box and leaves it by focus moving on.
  static void Enter(TfrmIFGConverter& w, const QString& text) {
    // The window must be active already, see Activate. Selecting the old text first makes the
    // typed keys replace it, and the move to Button1 triggers the conversion.
    QComboBox* rate = w.VMIFGConverter1->frmIFGCvt->cbRate;
    rate->setFocus();
    rate->lineEdit()->selectAll();
    QTest::keyClicks(rate, text);
    w.Button1->setFocus(Qt::TabFocusReason);
  }

 private slots:
  void opensAtTenMegabit() {
    TfrmIFGConverter w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(Rate(*w.VMIFGConverter1), QString("9600"));
    QCOMPARE(w.VMIFGConverter1->frmIFGCvt->cbRate->count(), 20);
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QCOMPARE(Memo(w), QString("IFG Value = 96"));
    QTest::mouseClick(w.Button2, Qt::LeftButton);
    QCOMPARE(Memo(w), QString("Unit Type = nSec"));
    QVERIFY(testsupport::SaveScreenshot(w, "ifg_converter_window"));
  }

  void gigabitSetsGranularityEightAndNsec() {
    TfrmIFGConverter w;
    // Starts from BitTime so that the return to nSec on a speed change is visible. The rate of 96
    // is then 96 bit times at 1 ns each.
    w.VMIFGConverter1->frmIFGCvt->cbUnit->setCurrentIndex(9);
    w.ComboBox1->setCurrentIndex(2);
    QCOMPARE(int(w.GapGranularity), 8);
    QCOMPARE(w.VMIFGConverter1->GetUnitType(), 1);
    QCOMPARE(Rate(*w.VMIFGConverter1), QString("96"));
    QTest::mouseClick(w.Button1, Qt::LeftButton);
    QCOMPARE(Memo(w), QString("IFG Value = 96"));
  }

  void gapBoxAppliesWhenLeft() {
    testsupport::ScriptedBoxes boxes;
    TfrmIFGConverter w;
    Activate(w);
    // Nothing is typed: leaving the box is enough to apply the text it opened with. 960 bit times
    // at 100 ns show as 96000.
    w.edtGap->setFocus();
    w.Button1->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.VMIFGConverter1->GetIFGValue(), 960.0);
    QCOMPARE(Rate(*w.VMIFGConverter1), QString("96000"));
    QVERIFY(boxes.shown().empty());
    w.ComboBox1->setCurrentIndex(2);
    w.edtGap->setText("50");
    w.edtGap->setFocus();
    w.Button1->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.VMIFGConverter1->GetIFGValue(), 88.0);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown()[0].text, std::string("The input value is out of SPEC"));
    // A negative number ends at the upper limit, not at the minimum of 88.
    w.edtGap->setText("-1");
    w.edtGap->setFocus();
    w.Button1->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.VMIFGConverter1->GetIFGValue(), 134217727.0);
  }

  void emptyFrameSizeKeepsTheGranularity() {
    TfrmIFGConverter w;
    // While the frame size is empty, the speed change leaves the granularity at 4.
    w.Edit1->clear();
    w.ComboBox1->setCurrentIndex(2);
    QCOMPARE(int(w.GapGranularity), 4);
    QTest::keyClicks(w.Edit1, "60");
    w.edtGap->setText("50");
    Activate(w);
    w.edtGap->setFocus();
    w.Button1->setFocus(Qt::TabFocusReason);
    // The same 50 gives 88 at granularity 8 in gapBoxAppliesWhenLeft, so 48 shows that 4 is still
    // in use.
    QCOMPARE(w.VMIFGConverter1->GetIFGValue(), 48.0);  // 1000 Mbit/s with granularity 4
  }

  void noItemSelectedGivesGranularityEight() {
    TfrmIFGConverter w;
    // Text that is no list item changes the granularity but not the line speed: 9600 is still 96
    // bit times at 100 ns.
    w.ComboBox1->setEditText("55");
    QCOMPARE(int(w.GapGranularity), 8);
    QCOMPARE(w.VMIFGConverter1->frmIFGCvt->core().InfoCaptions()[0], std::string("nsec:\t 9600"));
  }

  void typingAFrameSizeAppliesEveryNumber() {
    testsupport::ScriptedBoxes boxes;
    TfrmIFGConverter w;
    w.Edit1->clear();
    // Each key applies the size typed so far. The final one gives 10^7 / ((1500 + 12) x 8 + 96) =
    // 820.2 packets/sec.
    QTest::keyClicks(w.Edit1, "1500");
    QCOMPARE(w.VMIFGConverter1->GetIFGValue(), 96.0);
    QCOMPARE(w.VMIFGConverter1->frmIFGCvt->core().InfoCaptions()[4],
             std::string("packet/sec:\t 820.2"));
    QTest::keyClicks(w.Edit1, "x");
    // One box in total also proves that clearing the field and typing the digits raised none. The
    // captions keep the last valid size.
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown()[0].title, std::string("Error"));
    QCOMPARE(w.VMIFGConverter1->frmIFGCvt->core().InfoCaptions()[4],
             std::string("packet/sec:\t 820.2"));
  }

  void closeHidesAndKeepsValues() {
    TfrmIFGConverter w;
    w.show();
    w.Edit1->setText("100");
    // The window is a local object, so closing must only hide it; showing it again finds the text
    // unchanged.
    w.close();
    QVERIFY(!w.isVisible());
    w.show();
    QCOMPARE(w.Edit1->text(), QString("100"));
  }

  void rateBoxFiltersKeysAndWarnsWhenEmpty() {
    testsupport::ScriptedBoxes boxes;
    TfrmIFGConverter w;
    w.show();
    QComboBox* rate = w.VMIFGConverter1->frmIFGCvt->cbRate;
    rate->lineEdit()->clear();
    // The box swallows these keys, so it stays empty and the click on btInfo has no value to work
    // with. That click then warns and does not open the menu.
    QTest::keyClicks(rate, "-,a");
    QCOMPARE(rate->currentText(), QString());
    QTest::mouseClick(w.VMIFGConverter1->frmIFGCvt->btInfo, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(boxes.shown()[0].text, std::string("Please input a valid value!"));
    QVERIFY(!w.VMIFGConverter1->frmIFGCvt->pmInfo->isVisible());
  }

  void enteredValueConvertsWhenLeft() {
    testsupport::ScriptedBoxes boxes;
    TfrmIFGConverter w;
    Activate(w);
    // 96000 ns at 100 ns for each bit is a gap of 960, a multiple of 4, so the text comes back
    // unchanged.
    Enter(w, "96000");
    QCOMPARE(w.VMIFGConverter1->GetIFGValue(), 960.0);
    QCOMPARE(Rate(*w.VMIFGConverter1), QString("96000"));
    QVERIFY(boxes.shown().empty());
  }

  void maskPreviewShowsMemoAndGrid() {
    txgen::TVMMaskPacketView view;
    txgen::T_MaskTemplate mask{16, 1, 1, 3, 8, "FF"};
    QVERIFY(view.PreViewMaskOpration("00112233", 1, &mask, 5));
    txgen::TfrmMaskPacketView* f = txgen::MaskViewFrame;
    // The frame is reached through the global MaskViewFrame, so it is checked for null before its
    // widgets are read.
    QVERIFY(f && f->parentWidget() == &view);
    QCOMPARE(f->lbFrameCount->text(), QString("Frame Count: 5"));
    QAbstractItemModel* m = f->sgMaskView->model();
    // Row 0 holds the headings as ordinary cells, so five frames need six rows and row 2 is the
    // second packet. Its second byte has moved from 11 to 12.
    QCOMPARE(m->rowCount(), 6);
    QCOMPARE(m->index(0, 1).data().toString(), QString("Masked Packet"));
    QCOMPARE(m->index(2, 0).data().toString(), QString("2"));
    QCOMPARE(m->index(2, 1).data().toString(), QString("00122233"));
    QVERIFY(f->meMaskValue->toPlainText().startsWith("Base Value: 0x00112233\n----"));
    view.show();
    QVERIFY(testsupport::SaveScreenshot(view, "mask_preview"));
  }

  void twelveLinePopUp() {
    TVMIFGConverter c;
    // Same settings as the transmit matrix: utilization at 100 Mbit/s, where 10^8 / 672 gives
    // 148809.5 packets/sec.
    c.SetViewType(1);
    c.SetUnitDisplay(8, 60, 6, 1, 4);
    c.show();
    QVERIFY(QTest::qWaitForWindowExposed(&c));
    auto* f = c.frmIFGCvt;
    QCOMPARE(f->InfoItems.size(), size_t(12));
    QCOMPARE(f->InfoItems[11]->objectName(), QString("itmInfo11"));
    QCOMPARE(f->InfoItems[1]->text(), QString("packet/sec:\t 148809.5"));
    QCOMPARE(Rate(c), QString("100"));
    QTest::mouseClick(f->btInfo, Qt::LeftButton);
    // Keeps checking for a while, as the menu may become visible only after further events. The
    // screenshot needs it open.
    QTRY_VERIFY(f->pmInfo->isVisible());
    QVERIFY(testsupport::SaveScreenshot(*f->pmInfo, "ifg_converter_popup"));
    QVERIFY(testsupport::SaveScreenshot(c, "ifg_converter_control"));
    // Items 0 and 6 are headings and must leave the unit alone; items 11 and 1 select BitTime and
    // packets/sec, and the unit and rate boxes follow.
    f->InfoItems[0]->trigger();
    QCOMPARE(c.GetUnitType(), 6);
    f->InfoItems[6]->trigger();
    QCOMPARE(c.GetUnitType(), 6);
    f->InfoItems[11]->trigger();
    QCOMPARE(c.GetUnitType(), 10);
    QCOMPARE(f->cbUnit->currentText(), QString("BitTime"));
    f->InfoItems[1]->trigger();
    QCOMPARE(c.GetUnitType(), 5);
    QCOMPARE(Rate(c), QString("148809.5"));
    f->pmInfo->hide();
  }
};

// Supplies main with a QApplication. The class is declared in a .cpp file, so its moc output has
// to be included below.
QTEST_MAIN(IfgWindowTest)
#include "ifg_window_qtest.moc"
