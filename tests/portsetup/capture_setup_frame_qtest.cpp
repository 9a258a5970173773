// The capture setup frame on screen: the panel makes both ports' frame widgets; clicks, typing,
// drops and the folder chooser go through the widgets and are read back from them.
#include "controls/address_book_control.h"
#include "controls/address_book_frame.h"
#include "controls/vm_grid.h"
#include "controls/vm_ip_editor.h"
#include "portsetup/capture_setup_frame_widget.h"
#include "portsetup/capture_setup_panel.h"
#include "portsetup/directory_list_form.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>
#include <vector>

using portsetup::TFrmRavik_CaptureSetup;

// Makes std::string known to Qt's meta-type system, so that a QVariant can carry it.
Q_DECLARE_METATYPE(std::string)

class CaptureSetupFrameTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<testsupport::TempFolder> workspace_;
  std::unique_ptr<testsupport::ScriptedBoxes> boxes_;
  std::unique_ptr<QWidget> window_;
  // These three are children of window_, which deletes them. The pointers are stale once cleanup
  // has reset the window, until init makes new ones.
  portsetup::TVMLavik_CaptureSetup* panel_ = nullptr;
  controls::TVMRavik_AddressBook* book_ = nullptr;
  QPushButton* elsewhere_ = nullptr;
  // Every request that reaches the folder dialog hook is kept here. An empty dialog_answer_ stands
  // for Cancel, a path for OK.
  std::vector<controls::FolderDialogRequest> dialogs_;
  std::optional<std::filesystem::path> dialog_answer_;
  // Set by the hook when a dialog opens while FrmDirectoryList is null. It is only noted there and
  // checked in cleanup, because QVERIFY returns from the function it stands in and cannot end the
  // test from inside the hook.
  bool chooser_not_recorded_ = false;

  // A is port 1 and B is port 2, as FrameWidget counts from 0. The frame is fetched anew on every
  // call, so the reference follows the panel that init has just made.
  TFrmRavik_CaptureSetup& A() { return *panel_->FrameWidget(0); }
  TFrmRavik_CaptureSetup& B() { return *panel_->FrameWidget(1); }

  // A starting screen with ordinary bounds, 64 to 1518, which a test changes before syncing it.
  static Ravik_StartRxCapture_GUI_T Screen(uint8_t mode) {
    Ravik_StartRxCapture_GUI_T screen;
    screen.mode = mode;
    screen.UpperCapuredPktSize = 1518;
    screen.LowerCapuredPktSize = 64;
    screen.FilePrefix = "PortA";
    return screen;
  }
  // The panel picks the frame by device.Port, which counts from 1: port 1 fills A and port 2 fills
  // B.
  void Sync(uint32_t port, const Ravik_StartRxCapture_GUI_T& screen) {
    Ravik_StartRxCapture_T device{};
    device.Port = port;
    panel_->SyncParameter(device, screen);
  }
  // Moves the focus to a button outside the frames, which sets off the rules that run when an edit
  // or a grid is left. The event loop turns twice, so that work posted during the first turn is
  // done as well.
  void Leave() {
    elsewhere_->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  // Goes through real key events, so the edit's filters see each character; setText would pass by
  // the handling of keys.
  void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }
  // Opens the cell's editor by typing, then closes it with Enter.
  void TypeIntoCell(controls::TVMGrid* grid, int col, int row, const QString& text) {
    grid->SetCurrentCell(col, row);
    grid->Table()->setFocus();
    // The first character opens the editor and lands in it; the others go to whichever line edit
    // then has the focus. If none opened, the rest is not typed and the caller's comparison shows
    // it.
    QTest::keyClicks(grid->Table(), text.left(1));
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
      QTest::keyClicks(editor, text.mid(1));
  }
  // The view commits an editor's text on the next turn of the event loop.
  void Commit() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  // Takes over mime and deletes it, so the caller must not use it afterwards.
  void Drop(controls::TVMGrid* grid, int col, int row, QMimeData* mime) {
    QTableWidget* table = grid->Table();
    // Grid row 0 is the header, which the table's model does not count, so grid row 1 is model row
    // 0.
    const QRect cell = table->visualRect(table->model()->index(row - 1, col));
    // The drag enters before it drops, as it would with a real mouse; the grid may accept or
    // refuse it at either step.
    QDragEnterEvent enter(cell.center(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &enter);
    QDropEvent drop(QPointF(cell.center()), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(table->viewport(), &drop);
    delete mime;
  }
  // What is dragged depends on the list's current cell, so that cell is set first.
  QMimeData* StationListDrag(int col, int row) {
    A().AdvStringGridMAC->SetCurrentCell(col, row);
    return A().AdvStringGridMAC->DragData();
  }
  // On the box or circle: a press beside a short caption misses the button.
  static void Click(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
  }
  static int TabOf(QTabWidget* pages, QWidget* page) { return pages->indexOf(page); }

 private slots:
  // Runs before every test function, and before every data row of one, so each starts with new
  // widgets, an empty workspace and no recorded boxes.
  void init() {
    workspace_ = std::make_unique<testsupport::TempFolder>();
    boxes_ = std::make_unique<testsupport::ScriptedBoxes>();
    window_ = std::make_unique<QWidget>();
    window_->resize(700, 360);
    panel_ = new portsetup::TVMLavik_CaptureSetup(window_.get());
    book_ = new controls::TVMRavik_AddressBook(window_.get());
    book_->setGeometry(0, 0, 10, 10);
    elsewhere_ = new QPushButton(QStringLiteral("elsewhere"), window_.get());
    elsewhere_->setGeometry(600, 320, 80, 24);
    panel_->Initial(0, KORVEX_PROGRAM_FILES, workspace_->path().string(), book_);
    panel_->Initial(1, KORVEX_PROGRAM_FILES, workspace_->path().string(), book_);
    B().setParent(window_.get());  // the two frames live in two windows; here side by side
    B().hide();
    // One object serves all the tests, so what an earlier one recorded or answered must be cleared
    // by hand.
    dialogs_.clear();
    dialog_answer_.reset();
    // Stands in for the real folder dialog, which would block the test waiting for a user. It
    // records the request and returns the answer the test has set.
    portsetup::CaptureFolderDialog = [this](const controls::FolderDialogRequest& request) {
      dialogs_.push_back(request);
      if (!portsetup::FrmDirectoryList) chooser_not_recorded_ = true;
      return dialog_answer_;
    };
    Sync(1, Screen(1));
    Sync(2, Screen(1));
    window_->show();
    window_->activateWindow();
    // Typing and focus need an active window; without one QApplication::focusWidget() is null and
    // no edit is ever left.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  }
  void cleanup() {
    QVERIFY(!chooser_not_recorded_);
    // The window goes first, so its widgets are gone before the workspace folder they were given
    // is removed.
    window_.reset();
    boxes_.reset();
    workspace_.reset();
    // The hook captures this, so the real dialog function is put back when the test is over.
    portsetup::CaptureFolderDialog = controls::ChooseFolderWithDialog;
  }

  // Pins down the captions to the blank, leading, trailing and doubled ones included, since
  // QCOMPARE takes the whole text.
  void layoutAndCaptions() {
    // The design's size at least; wider where the station list's columns need it.
    QVERIFY(A().width() >= 689);
    QCOMPARE(A().height(), 303);
    QCOMPARE(A().PageControl1->count(), 5);
    const QStringList tabs = {"General", "Filter 1", "Filter 2", "Wizard", "Buffer"};
    for (int i = 0; i < 5; ++i) QCOMPARE(A().PageControl1->tabText(i), tabs[i]);
    QCOMPARE(A().PageControl1->currentWidget(), A().TabSheet1);
    QCOMPARE(A().chkCap_SerNum->text(), QStringLiteral("Serial number error (PG only) "));
    QCOMPARE(A().gbCaptureFile->title(), QStringLiteral(" Capture file"));
    // The two filters differ in their corner caption, so each grid is checked separately.
    QCOMPARE(A().Filters[0].AdvString->Cells(0, 0), QStringLiteral("UDF"));
    QCOMPARE(A().Filters[1].AdvString->Cells(0, 0), QStringLiteral("No."));
    // The design's widths at least; trigger and mask as wide as six hex pairs.
    const int widths[] = {45, 50, 50, 50, 100, 100};
    for (int col = 0; col < 6; ++col)
      QVERIFY(A().Filters[0].AdvString->ColWidth(col) >= widths[col]);
    // Strictly wider than the text of six pairs, so that some room is left for the cell's margins.
    for (int col = 4; col < 6; ++col)
      QVERIFY(A().Filters[0].AdvString->ColWidth(col) >
              A().Filters[0].AdvString->fontMetrics().horizontalAdvance("FF FF FF FF FF FF"));
    QCOMPARE(A().Filters[0].cbLogicCtrl->itemText(5),
             QStringLiteral("UDF 1 and UDF 2 and UDF 3 and UDF 4 and UDF 5 and  UDF 6"));
    QCOMPARE(A().Label2->text(), QStringLiteral("Apply Any to highlighted  station"));
    QCOMPARE(A().btnAny->text(), QStringLiteral("\"Any\""));
    // Finds the widget by its object name and compares pointers, which shows that the named widget
    // and the array entry are one and the same.
    QVERIFY(A().findChild<QWidget*>(QStringLiteral("rbTemplateA2")) ==
            A().Filters[0].rbTemplate[portsetup::TemplateARP]);
    QVERIFY(B().findChild<QWidget*>(QStringLiteral("rbAllUserDefinedB")) ==
            B().Filters[1].rbAllUserDefined);
  }

  // Each row types one bound while the other is already in place, then gives both expected texts.
  // An empty edit goes back to its default, 64 or 1518. Mode 1 holds the bounds to 48 and 2032;
  // the rows for the other modes show 64 below and 1536 above.
  void bounds_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<bool>("leaveLower");
    QTest::addColumn<QString>("wantLower");
    QTest::addColumn<QString>("wantUpper");
    QTest::newRow("empty lower") << 1 << ""
                                 << "1518" << true << "64"
                                 << "1518";
    QTest::newRow("empty upper") << 1 << "64"
                                 << "" << false << "64"
                                 << "1518";
    // The same 40 becomes 48 here and 64 in the TAP row below, because the lower limit depends on
    // the mode.
    QTest::newRow("PG lower 40") << 1 << "40"
                                 << "1518" << true << "48"
                                 << "1518";
    QTest::newRow("PG upper 3000") << 1 << "64"
                                   << "3000" << false << "64"
                                   << "2032";
    QTest::newRow("TAP lower 40") << 0 << "40"
                                  << "1518" << true << "64"
                                  << "1518";
    QTest::newRow("TAP upper 3000") << 0 << "64"
                                    << "3000" << false << "64"
                                    << "1536";
    QTest::newRow("NIC A upper 3000") << 2 << "64"
                                      << "3000" << false << "64"
                                      << "1536";
    QTest::newRow("NIC B lower 40") << 3 << "40"
                                    << "1518" << true << "64"
                                    << "1518";
    // 1000 and 900 are both within the limits, but the lower one exceeds the upper. Both then
    // return to 64 and 1518, whichever edit is left.
    QTest::newRow("1000 over 900, lower left") << 1 << "1000"
                                               << "900" << true << "64"
                                               << "1518";
    QTest::newRow("1000 over 900 in TAP, upper left") << 0 << "1000"
                                                      << "900" << false << "64"
                                                      << "1518";
  }
  void bounds() {
    QFETCH(int, mode);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(bool, leaveLower);
    Ravik_StartRxCapture_GUI_T screen = Screen(static_cast<uint8_t>(mode));
    // The edits sit in gbCap_Size, which is shown when this choice is set; a hidden edit could not
    // take the focus.
    screen.rbCap_Size = 1;
    Sync(1, screen);
    QVERIFY(A().gbCap_Size->isVisible());
    TFrmRavik_CaptureSetup& f = A();
    // The other edit first, without leaving it through the rules.
    QLineEdit* other = leaveLower ? f.edtCapSize_Upper : f.edtCapSize_Lower;
    other->setText(leaveLower ? upper : lower);
    TypeInto(leaveLower ? f.edtCapSize_Lower : f.edtCapSize_Upper, leaveLower ? lower : upper);
    Leave();
    QTEST(f.edtCapSize_Lower->text(), "wantLower");
    QTEST(f.edtCapSize_Upper->text(), "wantUpper");
  }

  // Typing 1a2- leaves 12. Pasting 3x45 then drops the x first and cuts to four digits afterwards,
  // giving 1234; cutting first would have taken 3x and left 123. Editing keys such as Backspace
  // still work.
  void boundEditsTakeFourDigitsTypedOrPasted() {
    Ravik_StartRxCapture_GUI_T screen = Screen(1);
    screen.rbCap_Size = 1;
    Sync(1, screen);
    TypeInto(A().edtCapSize_Upper, QStringLiteral("1a2-"));
    QCOMPARE(A().edtCapSize_Upper->text(), QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("3x45"));
    QTest::keyClick(A().edtCapSize_Upper, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(A().edtCapSize_Upper->text(), QStringLiteral("1234"));
    QTest::keyClick(A().edtCapSize_Upper, Qt::Key_Backspace);
    QCOMPARE(A().edtCapSize_Upper->text(), QStringLiteral("123"));
  }

  // Of these three modes only PG offers the boxes for CRC, alignment and dribble errors.
  void advancedByMode_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("errorBoxes");
    QTest::newRow("TAP") << 0 << false;
    QTest::newRow("PG") << 1 << true;
    QTest::newRow("NIC A") << 2 << false;
  }
  void advancedByMode() {
    QFETCH(int, mode);
    QFETCH(bool, errorBoxes);
    Ravik_StartRxCapture_GUI_T screen = Screen(static_cast<uint8_t>(mode));
    // Both filters are ticked while all packets are captured, so their tabs are hidden at first in
    // spite of the ticks. The click on rbAdvanced brings them out.
    screen.rbCaptureAll = 1;
    screen.chkFilter1 = screen.chkFilter2 = 1;
    Sync(1, screen);
    TFrmRavik_CaptureSetup& f = A();
    QVERIFY(!f.PageControl1->isTabVisible(TabOf(f.PageControl1, f.tbsUDF1)));
    Click(f.rbAdvanced);
    QVERIFY(f.rbAdvanced->isChecked());
    QVERIFY(!f.rbCaptureAll->isChecked());
    QVERIFY(f.gbAdvancedSetup->isVisible());
    QVERIFY(f.PageControl1->isTabVisible(TabOf(f.PageControl1, f.tbsUDF1)));
    QVERIFY(f.PageControl1->isTabVisible(TabOf(f.PageControl1, f.tbsUDF2)));
    QCOMPARE(f.chkCap_CRC->isVisible(), errorBoxes);
    QCOMPARE(f.chkCap_Align->isVisible(), errorBoxes);
    QCOMPARE(f.chkCap_Dribble->isVisible(), errorBoxes);
    // These two stay hidden in all three modes, PG included.
    QVERIFY(!f.chkCap_SerNum->isVisible());
    QVERIFY(!f.chkCap_DI->isVisible());
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet1);  // no kind changes the page
    // Unticking "Filter 1" hides its tab at once; "All packets " hides both.
    Click(f.chkFilter1);
    QVERIFY(!f.PageControl1->isTabVisible(TabOf(f.PageControl1, f.tbsUDF1)));
    QVERIFY(f.PageControl1->isTabVisible(TabOf(f.PageControl1, f.tbsUDF2)));
    Click(f.rbCaptureAll);
    QVERIFY(!f.PageControl1->isTabVisible(TabOf(f.PageControl1, f.tbsUDF2)));
    QVERIFY(!f.gbAdvancedSetup->isVisible());
    // Hiding the tab leaves the tick in place, so the user's choice of filters is not lost by
    // going to all packets.
    QVERIFY(f.chkFilter2->isChecked());
  }

  void templates() {
    Ravik_StartRxCapture_GUI_T screen = Screen(1);
    screen.rbAdvanced = screen.chkFilter1 = 1;
    screen.rbTemplateA1 = 1;  // TCP
    // Everything the TCP template offers is ticked, so that each tick the ARP template takes away
    // can be seen.
    screen.SelectSIPA = screen.SelectDIPA = screen.SelectSrcPortA = screen.SelectDstPortA =
        screen.VLANA = 1;
    Sync(1, screen);
    TFrmRavik_CaptureSetup::FilterWidgets& f = A().Filters[0];
    A().PageControl1->setCurrentWidget(A().tbsUDF1);
    QVERIFY(f.chkSIP->isChecked() && f.chkTCPSrcPort->isEnabled());
    // Changing to ARP unticks all five boxes. Addresses and ports are disabled along with their
    // edits, while the VLAN box stays enabled and can be ticked again.
    Click(f.rbTemplate[portsetup::TemplateARP]);
    QVERIFY(f.rbTemplate[portsetup::TemplateARP]->isChecked());
    QVERIFY(!f.rbTemplate[portsetup::TemplateTCP]->isChecked());
    for (QCheckBox* box : {f.chkSIP, f.chkDIP, f.chkTCPSrcPort, f.chkTCPDstPort, f.chkVLAN})
      QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
    QVERIFY(f.chkVLAN->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             f.chkSIP, f.chkDIP, f.VMIPedtSIP, f.VMIPedtDIP, f.chkTCPSrcPort, f.chkTCPDstPort,
             f.edtTCPSrcPort, f.edtTCPDstPort})
      QVERIFY(!w->isEnabled());
    // The inner page at index 1 is hidden while a template is chosen and appears once everything
    // is user defined.
    QVERIFY(!f.Pages->isTabVisible(1));
    Click(f.rbAllUserDefined);
    QVERIFY(!f.chkVLAN->isEnabled());
    QVERIFY(!f.chkSIP->isEnabled());
    QVERIFY(f.Pages->isTabVisible(1));
    QCOMPARE(f.Pages->currentWidget(), f.tbsTemplate);  // shown, not switched to
    QCOMPARE(A().PageControl1->currentWidget(), A().tbsUDF1);
  }

  // The greatest length depends on the row: 9 becomes 6 in row 2 and 4 in row 5. It is corrected
  // when the row changes or the grid loses the focus, not when Enter commits the text.
  void lengthsHeldToTheRowWidth() {
    Ravik_StartRxCapture_GUI_T screen = Screen(1);
    screen.rbAdvanced = screen.chkFilter1 = 1;
    screen.rbAllUserDefinedA = 1;
    Sync(1, screen);
    A().PageControl1->setCurrentWidget(A().tbsUDF1);
    // The grid lies on this inner page, which must be in front before the grid can take the focus
    // and the keys.
    A().Filters[0].Pages->setCurrentWidget(A().Filters[0].tbsSetup);
    controls::TVMGrid* grid = A().Filters[0].AdvString;
    TypeIntoCell(grid, 2, 2, QStringLiteral("9"));
    Commit();
    QCOMPARE(grid->Cells(2, 2), QStringLiteral("9"));
    grid->SetCurrentCell(2, 3);  // the row changes
    // The correction may arrive on a later turn of the event loop, so the check is repeated until
    // it holds or times out.
    QTRY_COMPARE(grid->Cells(2, 2), QStringLiteral("6"));
    TypeIntoCell(grid, 2, 5, QStringLiteral("9"));
    Leave();  // the grid loses the focus with the editor open
    QTRY_COMPARE(grid->Cells(2, 5), QStringLiteral("4"));
    // Lengths that are too great are put right without telling the user.
    QVERIFY(boxes_->shown().empty());
    // The masks keep upper-case pairs with their blanks.
    TypeIntoCell(grid, 4, 3, QStringLiteral("0a0b0c0d"));
    Commit();
    QCOMPARE(grid->Cells(4, 3), QStringLiteral("0A 0B 0C 0D "));
  }

  void stationListColumnsByLayer() {
    // Written after init has already filled the frame, so the Sync below is needed to have the
    // files read. Each line is an address in hex pairs, an equals sign and a count.
    workspace_->write("Record/Filter/MAC.txt", "FE 12 34 56 78 9A =3\r\n00 00 0C 07 AC 01 =12\r\n");
    workspace_->write("Record/Filter/IP.txt", "C0 A8 01 0A =7\r\n");
    Sync(1, Screen(1));
    controls::TVMGrid* list = A().AdvStringGridMAC;
    QCOMPARE(list->ColCount(), 4);
    QCOMPARE(list->RowTexts(0), QStringList({"No.", "MAC Address", "Vender ID", "Hit Count"}));
    QCOMPARE(list->ColWidth(1), 130);
    // Rows keep the order of the file: the address with 3 hits stays ahead of the one with 12.
    QCOMPARE(list->RowTexts(1), QStringList({"1", "FE 12 34 56 78 9A ", "Unknown", "3"}));
    QCOMPARE(list->RowTexts(2), QStringList({"2", "00 00 0C 07 AC 01 ", "Cisco", "12"}));
    // The header and 2000 station rows, however few addresses the file holds.
    QCOMPARE(list->RowCount(), 2001);
    // Layer index 1 reads the other file and drops the vendor column, so the hit count moves from
    // column 3 to column 2.
    A().cbWizard_Layer->setCurrentIndex(1);
    QCOMPARE(list->ColCount(), 3);
    QCOMPARE(list->RowTexts(0), QStringList({"No.", "IP Address", "Hit Count"}));
    QVERIFY(list->ColWidth(1) >= 100);
    QVERIFY(list->ColWidth(1) >= list->fontMetrics().horizontalAdvance("255.255.255.255"));
    // The four hex pairs are shown in decimal: C0 A8 01 0A is 192, 168, 1 and 10.
    QCOMPARE(list->RowTexts(1), QStringList({"1", "192.168.1.10", "7"}));
    // Asks isHidden because the wizard page is not in front: isVisible would be false for both
    // grids and tell nothing.
    QVERIFY(!A().AdvStringGridWizardL3->isHidden() && A().AdvStringGridWizard->isHidden());
    A().cbWizard_Layer->setCurrentIndex(0);
    QCOMPARE(list->RowTexts(0), QStringList({"No.", "MAC Address", "Vender ID", "Hit Count"}));
  }

  // No tally file is written here, which is an ordinary state and not an error: the list shows its
  // row numbers down to 2000 with empty cells and no box appears.
  void missingTallyLeavesRowNumbers() {
    Sync(1, Screen(1));
    controls::TVMGrid* list = A().AdvStringGridMAC;
    QCOMPARE(list->RowTexts(1), QStringList({"1", "", "", ""}));
    QCOMPARE(list->Cells(0, 2000), QStringLiteral("2000"));
    QVERIFY(boxes_->shown().empty());
  }

  void malformedTallyShowsNoBox() {
    // Holds NUL bytes, so the length comes from sizeof, less one for the literal's own terminator;
    // a plain C string would end at the first NUL.
    static const char garbage[] = "\x01\x02=\xff\r\n=\n00 11\n\0\0\0=1\n";
    workspace_->write("Record/Filter/MAC.txt",
                      std::string(garbage, sizeof garbage - 1) + "00 0C 29 01 02 03 =5\r\n");
    Sync(1, Screen(1));
    // The one good line at the end of the file lands in row 1, so the malformed lines before it
    // take up no rows.
    QCOMPARE(A().AdvStringGridMAC->Cells(1, 1), QStringLiteral("00 0C 29 01 02 03 "));
    QCOMPARE(A().AdvStringGridMAC->Cells(1, 2), QString());
    QVERIFY(boxes_->shown().empty());
  }

  // A drag lands only when it starts in the address column and ends in a station column, 1 or 3.
  // The other rows each break one half of that rule.
  void stationListDrags_data() {
    QTest::addColumn<int>("fromCol");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<bool>("lands");
    QTest::newRow("address to station 1") << 1 << 1 << 1 << true;
    QTest::newRow("address to station 2 of filter 2") << 1 << 3 << 2 << true;
    QTest::newRow("vendor") << 2 << 1 << 1 << false;
    QTest::newRow("hit count") << 3 << 3 << 1 << false;
    QTest::newRow("row number") << 0 << 1 << 1 << false;
    QTest::newRow("onto direction") << 1 << 2 << 1 << false;
    QTest::newRow("onto first column") << 1 << 0 << 2 << false;
  }
  void stationListDrags() {
    QFETCH(int, fromCol);
    QFETCH(int, toCol);
    QFETCH(int, toRow);
    QFETCH(bool, lands);
    workspace_->write("Record/Filter/MAC.txt", "00 0C 29 01 02 03 =5\r\n");
    Sync(1, Screen(1));
    // The wizard tab is hidden for this screen, so it is shown directly. The grid has to be laid
    // out before Drop can work out where a cell lies.
    A().PageControl1->setTabVisible(TabOf(A().PageControl1, A().tbsWizard), true);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    controls::TVMGrid* wizard = A().AdvStringGridWizard;
    // A refused drop must leave the cell's own text, which is not empty for the direction column.
    const QString before = wizard->Cells(toCol, toRow);
    Drop(wizard, toCol, toRow, StationListDrag(fromCol, 1));
    QCOMPARE(wizard->Cells(toCol, toRow), lands ? QStringLiteral("00 0C 29 01 02 03 ") : before);
    // Station1 belongs to column 1, so a drop that lands in column 3 must leave it empty. Pairs
    // counts from 0 and the grid rows from 1.
    QCOMPARE(A().Model().AdvStringGridWizard.Pairs[static_cast<size_t>(toRow - 1)].Station1,
             lands && toCol == 1 ? std::string("00 0C 29 01 02 03 ") : std::string());
  }

  void dropOnHeaderDoesNothing() {
    A().PageControl1->setTabVisible(TabOf(A().PageControl1, A().tbsWizard), true);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    QTableWidget* table = A().AdvStringGridWizard->Table();
    auto* mime = StationListDrag(1, 1);
    QDropEvent drop(QPointF(table->horizontalHeader()->geometry().center()), Qt::CopyAction, mime,
                    Qt::LeftButton, Qt::NoModifier);
    // The header is a widget of its own with its own viewport, so the event is sent there and not
    // to the table's viewport as Drop does.
    QCoreApplication::sendEvent(table->horizontalHeader()->viewport(), &drop);
    delete mime;
    QCOMPARE(A().AdvStringGridWizard->RowTexts(0),
             QStringList({"", "Station 1", "Direction", "Station 2"}));
  }

  void addressBookDragLands() {
    A().PageControl1->setTabVisible(TabOf(A().PageControl1, A().tbsWizard), true);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    controls::TVMGrid* bookGrid = book_->AddrBookFrame->AdvStringGrid1;
    bookGrid->SetCells(2, 1, QStringLiteral("00 11 22 33 44 55 "));
    // The current cell is what the address book hands over, so it must be set before the drop.
    bookGrid->SetCurrentCell(2, 1);
    QCOMPARE(book_->GetCurrentCellValue(), std::string("00 11 22 33 44 55 "));
    // What the address book's own drag carries: a plain text.
    auto* mime = new QMimeData;
    // Differs from the cell on purpose: the drop takes the address book's current value and not
    // the text carried along.
    mime->setText(QStringLiteral("ignored"));
    Drop(A().AdvStringGridWizard, 3, 1, mime);
    QCOMPARE(A().AdvStringGridWizard->Cells(3, 1), QStringLiteral("00 11 22 33 44 55 "));
    QCOMPARE(A().Model().AdvStringGridWizard.Pairs[0].Station2, std::string("00 11 22 33 44 55 "));
  }

  void anyButton() {
    A().PageControl1->setTabVisible(TabOf(A().PageControl1, A().tbsWizard), true);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    controls::TVMGrid* wizard = A().AdvStringGridWizard;
    // Column 2 holds the direction, where Any has no meaning, so the button leaves the arrow as it
    // is.
    wizard->SetCurrentCell(2, 1);
    QTest::mouseClick(A().btnAny, Qt::LeftButton);
    QCOMPARE(wizard->Cells(2, 1), QStringLiteral("--->"));
    wizard->SetCurrentCell(3, 2);
    QTest::mouseClick(A().btnAny, Qt::LeftButton);
    QCOMPARE(wizard->Cells(3, 2), QStringLiteral("Any"));
    // The button writes to the model as well as to the grid; row 2 is pair 1.
    QCOMPARE(A().Model().AdvStringGridWizard.Pairs[1].Station2, std::string("Any"));
  }

  void wizardTyping() {
    A().PageControl1->setTabVisible(TabOf(A().PageControl1, A().tbsWizard), true);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    // Of fgz0 the g and the z are dropped, the f becomes upper case, and the unfilled places of
    // the address stay blank.
    TypeIntoCell(A().AdvStringGridWizard, 1, 1, QStringLiteral("fgz0"));
    Commit();
    QCOMPARE(A().AdvStringGridWizard->Cells(1, 1), QStringLiteral("F0                "));
    A().cbWizard_Layer->setCurrentIndex(1);
    controls::TVMGrid* l3 = A().AdvStringGridWizardL3;
    // Typing 1a9.x2 leaves 19.2 once the letters are dropped. The Backspace is ignored, and
    // pasting .7b adds .7, which gives 19.2.7.
    TypeIntoCell(l3, 1, 1, QStringLiteral("1a9.x2"));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Backspace);  // dropped at layer 3
    QApplication::clipboard()->setText(QStringLiteral(".7b"));
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    Commit();
    QCOMPARE(l3->Cells(1, 1), QStringLiteral("19.2.7"));
    QCOMPARE(A().Model().AdvStringGridWizardL3.Pairs[0].Station1, std::string("19.2.7"));
  }

  void directionOffersThreeChoices() {
    A().PageControl1->setTabVisible(TabOf(A().PageControl1, A().tbsWizard), true);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    // The second pass opens the list on a cell that already holds a choice, to show that the same
    // three items are offered and none is added.
    for (int pass = 0; pass < 2; ++pass) {
      A().AdvStringGridWizard->SetCurrentCell(2, 1);
      A().AdvStringGridWizard->Table()->setFocus();
      QTest::keyClick(A().AdvStringGridWizard->Table(), Qt::Key_F2);
      auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
      QVERIFY(list);
      // Not editable, so the direction cannot be typed as free text.
      QVERIFY(!list->isEditable());
      QStringList items;
      for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
      QCOMPARE(items, QStringList({"--->", "<---", "<--->"}));
      list->setCurrentIndex(2);
      Commit();
      QCOMPARE(A().AdvStringGridWizard->Cells(2, 1), QStringLiteral("<--->"));
    }
  }

  void stationListRightClickMovesCurrentCell() {
    controls::TVMGrid* list = A().AdvStringGridMAC;
    // Starts away from the target in both column and row, so the click has to change both.
    list->SetCurrentCell(0, 1);
    QTableWidget* table = list->Table();
    const QRect cell = table->visualRect(table->model()->index(2, 1));
    QTest::mouseClick(table->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
    // Model row 2 is grid row 3, because the grid counts its header as row 0.
    QCOMPARE(list->CurrentCol(), 1);
    QCOMPARE(list->CurrentRow(), 3);
  }

  // dialog_answer_ is empty after init, so the dialog is cancelled. The edit keeps its text,
  // FrmDirectoryList is null again, and the next press opens a dialog once more.
  void folderChooserCancelLeavesFile() {
    A().edtFile->setText(QString::fromStdString(workspace_->path().string()));
    QTest::mouseClick(A().btnFile, Qt::LeftButton);
    QCOMPARE(dialogs_.size(), size_t{1});
    QCOMPARE(dialogs_[0].title, QStringLiteral("Select Default Directory"));
    // The dialog starts in the folder named in the edit.
    QCOMPARE(dialogs_[0].folder, workspace_->path());
    QCOMPARE(A().edtFile->text(), QString::fromStdString(workspace_->path().string()));
    QVERIFY(portsetup::FrmDirectoryList == nullptr);
    QTest::mouseClick(A().btnFile, Qt::LeftButton);  // a fresh chooser
    QCOMPARE(dialogs_.size(), size_t{2});
  }

  void oneChooserAtATime() {
    A().edtFile->setText(QStringLiteral("/"));
    B().edtFile->setText(QStringLiteral("/"));
    // The hook from init is copied before it is replaced, because the new one calls it; calling
    // through CaptureFolderDialog would reach itself again.
    controls::FolderChooser answer = portsetup::CaptureFolderDialog;
    portsetup::CaptureFolderDialog = [this, answer](const controls::FolderDialogRequest& request) {
      QTest::mouseClick(B().btnFile, Qt::LeftButton);  // while A's chooser is open
      return answer(request);
    };
    dialog_answer_ = workspace_->path();
    QTest::mouseClick(A().btnFile, Qt::LeftButton);
    // B's press came while the dialog was open and did not open a second one.
    QCOMPARE(dialogs_.size(), size_t{1});
    // The last press named port B's frame: OK writes there.
    QCOMPARE(B().edtFile->text(), QString::fromStdString(workspace_->path().string()));
    QCOMPARE(A().edtFile->text(), QStringLiteral("/"));
  }

  void folderChooserOkWritesOnlyItsPort() {
    const std::filesystem::path chosen = workspace_->path() / "chosen";
    std::filesystem::create_directories(chosen);
    A().edtFile->setText(QStringLiteral("/"));
    B().edtFile->setText(QStringLiteral("/"));
    dialog_answer_ = chosen;
    QTest::mouseClick(B().btnFile, Qt::LeftButton);
    QCOMPARE(B().edtFile->text(), QString::fromStdString(chosen.string()));
    QCOMPARE(A().edtFile->text(), QStringLiteral("/"));
    QCOMPARE(portsetup::ChosenCaptureFolder, chosen.string());
    // The flags count from 0, so entry 1 is port 2, the port whose button was pressed.
    QVERIFY(portsetup::DirectoryChooserForPort[1] && !portsetup::DirectoryChooserForPort[0]);
    // The choice reaches the frame's model too, not just the edit on screen.
    QCOMPARE(B().Model().edtFile.Text, chosen.string());
  }

  // With nothing in the edit, the dialog starts in the program folder that was handed to Initial.
  void folderChooserEmptyFileStartsAtProgramFolder() {
    A().edtFile->clear();
    QTest::mouseClick(A().btnFile, Qt::LeftButton);
    QCOMPARE(dialogs_.size(), size_t{1});
    QCOMPARE(dialogs_[0].folder, std::filesystem::path(KORVEX_PROGRAM_FILES));
  }

  // Pressed twice to show that the report is not given just once: each press adds one box naming
  // the folder, opens no dialog and leaves FrmDirectoryList null for the next press.
  void folderChooserMissingFolderReportedEachTime() {
    const QString missing = QString::fromStdString((workspace_->path() / "none").string());
    A().edtFile->setText(missing);
    for (int press = 1; press <= 2; ++press) {
      QTest::mouseClick(A().btnFile, Qt::LeftButton);
      QCOMPARE(boxes_->shown().size(), size_t(press));
      QVERIFY(QString::fromStdString(boxes_->shown().back().text).contains(missing));
      QVERIFY(portsetup::FrmDirectoryList == nullptr);
    }
    QVERIFY(dialogs_.empty());
    QCOMPARE(A().edtFile->text(), missing);
  }

  void destroyingThePanelClearsTheFrames() {
    // CaptureSetupFrames holds plain pointers to the frames' models. They must become null with
    // the panel, or later users would follow them into freed memory.
    QVERIFY(portsetup::CaptureSetupFrames[0] == &A().Model());
    // Deleting a child takes it out of its parent's list, so the window does not delete the panel
    // again in cleanup. Port B's entry is cleared as well, although init has moved that frame to
    // another parent.
    delete panel_;
    QVERIFY(portsetup::CaptureSetupFrames[0] == nullptr);
    QVERIFY(portsetup::CaptureSetupFrames[1] == nullptr);
  }

  void screenshot() {
    workspace_->write("Record/Filter/MAC.txt", "00 00 0C 07 AC 01 =12\r\nFE 12 34 56 78 9A =3\r\n");
    Ravik_StartRxCapture_GUI_T screen = Screen(1);
    screen.rbAdvanced = screen.chkFilter1 = screen.chkFilter2 = 1;
    // Synced after the tally file is written, so the station list in the pictures is filled.
    Sync(1, screen);
    QVERIFY(testsupport::SaveScreenshot(A(), QStringLiteral("capture_setup_frame_general")));
    A().PageControl1->setCurrentWidget(A().tbsUDF1);
    QVERIFY(testsupport::SaveScreenshot(A(), QStringLiteral("capture_setup_frame_filter1")));
    // Advanced is switched off as the wizard is switched on, since the screen record keeps the two
    // choices in separate fields.
    screen.rbAdvanced = 0;
    screen.rbWizard = 1;
    screen.Station1_T1 = "00 00 0C 07 AC 01 ";
    screen.Station2_T1 = "Any";
    Sync(1, screen);
    A().PageControl1->setCurrentWidget(A().tbsWizard);
    QVERIFY(testsupport::SaveScreenshot(A(), QStringLiteral("capture_setup_frame_wizard")));
  }
};

// Supplies main with a QApplication and runs the private slots as tests. The moc file is included
// below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(CaptureSetupFrameTest)
#include "capture_setup_frame_qtest.moc"
