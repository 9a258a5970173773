// The packet editor control under Qt: the frame placed as its child, each layout in its four
// tag cases shown with its rows, colours and bytes, the Custom layout, a loaded frame, and a
// look at three of them.
#include "controls/hex_memo.h"
#include "controls/vm_grid.h"
#include "pkteditor/custom_editor.h"
#include "tests/pkteditor/control_host.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_boxes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using pkteditor::RowColour;
using pkteditor::TVMCustomEditor;

// Qt Test calls init before and cleanup after each test function, and for a data-driven test
// around each data row, so every check starts from a newly placed control.
class CustomEditorQTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> host_;
  // Not owned here: init sets it again for each test, and it must not be used once cleanup has
  // destroyed the host.
  TVMCustomEditor* editor_ = nullptr;

  TVMCustomEditor& E() { return *editor_; }
  controls::TVMGrid& Grid() { return *E().EditorFrame()->StringGrid1; }
  const controls::HexMemoModel& Hex() { return E().EditorFrame()->HexMemo1->Model(); }

  // Checks the value column below the title row. Tag rows are 3 to 6. Label rows start at 4, or at
  // 8 once the tag has pushed them down, and run for four rows. With both shown, rows 8 to 11 are
  // green and row 7 between the groups keeps the window colour.
  void CheckColours(bool vlan, bool labels_shown) {
    const int green = vlan ? 8 : 4;
    for (int row = 1; row < Grid().RowCount(); ++row) {
      RowColour want = RowColour::Window;
      if (vlan && row >= 3 && row <= 6) want = RowColour::InfoBk;
      if (labels_shown && row >= green && row < green + 4) want = RowColour::MoneyGreen;
      QCOMPARE(Grid().CellColor(1, row), pkteditor::RowColourValue(want));
    }
  }

 private slots:
  void init() {
    host_ = std::make_unique<QWidget>();
    editor_ = pkteditortest::PlaceControl(*host_);
    host_->show();
    // The tests ask isVisible, which is true only when the parent widgets are shown too.
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
  }
  void cleanup() { host_.reset(); }

  void frameIsTheOnlyChildAtTheOrigin() {
    QCOMPARE(E().EditorFrame()->parentWidget(), &E());
    QCOMPARE(E().EditorFrame()->geometry(), QRect(0, 0, 799, 609));
    // The search goes through all descendants, so a second frame nested deeper would also be
    // counted.
    QCOMPARE(E().findChildren<pkteditor::TfrmHexProtocolEditor*>().size(), 1);
  }

  void layoutsInEveryCase_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("vlan");
    QTest::addColumn<bool>("mpls");
    QTest::addColumn<int>("rows");
    // The plain count includes the title row. The labels flag says whether the layout has room for
    // label rows.
    const struct {
      int slot;
      const char* name;
      int plain;
      bool labels;
    } layouts[] = {{pkteditor::SlotTcp, "TCP", 24, true},   {pkteditor::SlotIcmp, "ICMP", 20, true},
                   {pkteditor::SlotIgmp, "IGMP", 20, true}, {pkteditor::SlotUdp, "UDP", 19, true},
                   {pkteditor::SlotRip, "RIP", 27, true},   {pkteditor::SlotIpv4, "IPv4", 15, true},
                   {pkteditor::SlotArp, "ARP", 13, false},  {pkteditor::SlotIpx, "IPX", 14, false}};
    for (const auto& l : layouts)
      for (int tags = 0; tags < 4; ++tags) {
        const bool vlan = tags & 1, mpls = tags & 2;
        // TCP with both has 24 + 4 + 4 = 32 rows. ARP has 17 with the tag whether or not MPLS is
        // clicked, so the click is tested as having no effect on the row count there.
        const int rows = l.plain + (vlan ? 4 : 0) + (mpls && l.labels ? 4 : 0);
        QTest::addRow("%s-%s%s", l.name, vlan ? "tag" : "notag", mpls ? "-labels" : "")
            << l.slot << vlan << mpls << rows;
      }
  }
  void layoutsInEveryCase() {
    QFETCH(int, slot);
    QFETCH(bool, vlan);
    QFETCH(bool, mpls);
    QFETCH(int, rows);
    E().Default(slot);
    if (vlan) E().VLANClick();
    if (mpls) E().MPLSClick();
    QCOMPARE(Grid().RowCount(), rows);
    QVERIFY(Grid().isVisible());
    CheckColours(vlan, mpls && pkteditor::IsIpSlot(slot));
    QCOMPARE(Hex().DataSize(), 60u);
    // The two MAC addresses fill bytes 0 to 11, so a tag begins at byte 12 with 0x81. Without a
    // tag the first byte is compared with the slot's stored destination address.
    QCOMPARE(Hex().Data()[vlan ? 12 : 0],
             vlan ? uint8_t{0x81} : E().EditorFrame()->MacDestBytes[slot][0]);
    QCOMPARE(E().EditorFrame()->gbMPLS->isVisible(), mpls && pkteditor::IsIpSlot(slot));
  }

  void customLayoutHidesTheGrid() {
    // No layout is chosen first: this is the state right after init. The hex view then sits at the
    // left edge, where a shown grid would put it at x = 215.
    QVERIFY(!Grid().isVisible());
    QCOMPARE(E().EditorFrame()->HexMemo1->pos(), QPoint(0, 27));
    QCOMPARE(Hex().DataSize(), 60u);
    QVERIFY(testsupport::SaveScreenshot(*host_, "custom_editor_custom"));
  }

  void tcpWithTagAndTwoLabels() {
    testsupport::ScriptedBoxes boxes;
    E().defaultTCPClick();
    E().VLANClick();
    E().MPLSClick();
    QTest::mouseClick(E().EditorFrame()->btnAddM, Qt::LeftButton);
    QCOMPARE(E().EditorFrame()->MplsLabelCount, 2);
    // Still 24 + 4 + 4: the second label lengthens the frame but adds no grid rows.
    QCOMPARE(Grid().RowCount(), 32);
    CheckColours(true, true);
    long offset = 0;
    QVERIFY(E().GetIPHeaderOffset(&offset));
    // 14 bytes of Ethernet header, 4 of tag and 2 labels of 4 bytes each put the IP header at 26.
    QCOMPARE(offset, 26L);
    QCOMPARE(E().GetTagType(), uint8_t{2});
    QVERIFY(testsupport::SaveScreenshot(*host_, "custom_editor_tcp_tag_two_labels"));
  }

  void arpWithTheTag() {
    E().defaultARPClick();
    E().VLANClick();
    QCOMPARE(Grid().RowCount(), 17);
    CheckColours(true, false);
    // The tag's four rows move this ARP protocol type from row 5 to row 9.
    QCOMPARE(Grid().Cells(1, 9), QStringLiteral("0800"));
    QVERIFY(testsupport::SaveScreenshot(*host_, "custom_editor_arp_tag"));
  }

  void loadedFrameShowsItsLayout() {
    // An ICMP echo request behind a VLAN tag. The tag's control bytes 00 05 carry VLAN ID 5, which
    // row 6 must show, and the source address must appear in row 2 without spaces.
    const QString frame = QStringLiteral(
        "FF FF FF FF FF FF 00 11 22 33 44 55 81 00 00 05 08 00 45 00 00 2E 00 00 00 00 40 01 00 00 0A 00 00 01 "
        "0A 00 00 02 08 00 F7 FF 00 00 00 00 ");
    QCOMPARE(E().SyncData(frame.toStdString()), 1);
    QVERIFY(Grid().isVisible());
    QCOMPARE(Grid().Cells(0, 0), QStringLiteral("ICMP"));
    QCOMPARE(Grid().Cells(1, 2), QStringLiteral("001122334455"));
    QCOMPARE(Grid().Cells(1, 6), QStringLiteral("5"));
    QCOMPARE(E().EditorFrame()->HexMemo1->pos(), QPoint(215, 27));
  }
};

QTEST_MAIN(CustomEditorQTest)
#include "custom_editor_qtest.moc"
