// The packet editor window with the real packet editor control, offscreen: the first showing,
// the marks each kind of frame shows with, menu states kept between showings, the frame type
// and tag items, Open (cancelled, and of a file the editor classes as Custom), Copy and Paste,
// the pattern items, Set length and Save as, resizing, and OK, Cancel and Exit through the
// matrix row hand-over with the IP header offsets and the debug line.
#include "controls/hex_memo.h"
#include "controls/hex_pattern.h"
#include "core/device_events.h"
#include "core/local_time.h"
#include "core/program_state.h"
#include "pkteditor/custom_editor.h"
#include "pkteditor/srecord.h"
#include "tests/pkteditor/frame_checksums.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"
#include "tests/txgen/stand_in_row.h"
#include "txgen/packet_edit_window.h"

#include <QAction>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

using txgen::FrameTypeItem;
using txgen::TfrmMatrix_PktEdit;
using Bytes = std::vector<uint8_t>;

namespace {

// Joins the parts and pads with zeros up to `length`, but never cuts a longer frame. The addresses
// and a two-byte type make 14 bytes, so the default adds 46 zeros to reach 60.
Bytes Cat(std::initializer_list<Bytes> parts, std::size_t length = 60) {
  Bytes frame;
  for (const Bytes& part : parts) frame.insert(frame.end(), part.begin(), part.end());
  if (frame.size() < length) frame.resize(length, 0);
  return frame;
}

// The part sizes give the header offsets expected further down: 12 bytes of addresses and a 2-byte
// type put the next header at 14, a 4-byte tag moves it to 18, and the 10 bytes of type and labels
// in place of the plain type move it to 26.
const Bytes kMacs = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x80, 0x0C, 0x01, 0x02, 0x03};
const Bytes kTag = {0x81, 0x00, 0x00, 0x05};
const Bytes kIpType = {0x08, 0x00};
const Bytes kTwoLabels = {0x88, 0x47, 0x00, 0x01, 0x00, 0x40, 0x00, 0x02, 0x01, 0x40};

// A 20-byte IPv4 header with its checksum left zero, which the editor has to fill in. The total
// length 0x2E is 46, the 60 bytes of an untagged frame less the 14 before this header.
Bytes IpHeader(uint8_t protocol) {
  return {0x45, 0, 0, 0x2E, 0, 0, 0, 0, 0x40, protocol, 0, 0, 192, 168, 0, 1, 192, 168, 0, 2};
}

// Each byte takes three characters in this text, so a 60-byte frame gives 180; Edit and
// okWritesTheRow count on that.
std::string Text(const Bytes& frame) {
  return controls::PatternToHexText(frame.data(), frame.size());
}
// An untagged TCP frame without its two checksums, which the editor puts right.
std::string TcpWithoutChecksums(const Bytes& frame) {
  return Text(checksumtest::WithoutChecksums(frame, pkteditor::SlotTcp, 0, 0));
}
// Both sides of a comparison go through this, so the values in the checksum fields do not matter
// but any other differing byte still fails.
std::string TcpWithoutChecksums(const std::string& text) {
  return TcpWithoutChecksums(controls::PatternFromHexText(text).bytes);
}

// The matrix's default row.
std::string DefaultRow() { return Text(Cat({kMacs, {0x00, 0x00}})); }

}  // namespace

// Lets QTest::addColumn and QFETCH carry the enum. It has to stand at global scope and ahead of
// the first use as a column type.
Q_DECLARE_METATYPE(FrameTypeItem)

class PacketEditWindowTest : public QObject {
  Q_OBJECT

 private:
  // Made anew for each test run, so menu states carry over between the Edit calls of one test but
  // not from one test to the next.
  std::unique_ptr<TfrmMatrix_PktEdit> window_;
  txgentest::StandInRow row_;

  TfrmMatrix_PktEdit& W() { return *window_; }
  pkteditor::TfrmHexProtocolEditor& Frame() { return *W().VMCustomEditor1->EditorFrame(); }
  // The array must keep the order of the FrameTypeItem values, since the item's number is the
  // index; a changed order would hand back the wrong action without any error.
  QAction* Item(FrameTypeItem item) {
    const QAction* const actions[] = {W().IP1,  W().TCP1,  W().UDP1,  W().ARP1,
                                      W().IPX1, W().ICMP1, W().IGMP1, W().Custom1};
    return const_cast<QAction*>(actions[static_cast<int>(item)]);
  }
  // The text of the one checked frame type item; empty when none is checked.
  QString CheckedFrameType() {
    QString checked;
    for (int i = 0; i < txgen::kFrameTypeItems; ++i) {
      QAction* action = Item(static_cast<FrameTypeItem>(i));
      if (!action->isChecked()) continue;
      // This text matches no item's caption, so a comparison with an item or with the empty string
      // fails and names the reason.
      if (!checked.isEmpty()) return "two checked";
      checked = action->text();
    }
    return checked;
  }
  // Gives the bytes the hex view holds now, before any OK, and an empty string when the view has
  // no data.
  std::string Shown() {
    const controls::HexMemoModel& hex = Frame().HexMemo1->Model();
    return hex.Data() ? Text(Bytes(hex.Data(), hex.Data() + hex.DataSize())) : std::string();
  }
  // Opens the row with `frame` in the window as the Pattern cell's button does; `script` runs
  // in the modal loop, which ends by what the script pressed (Cancel when it pressed nothing).
  std::string Edit(const std::string& frame, const std::function<void()>& script) {
    // Three characters stand for one byte, so 180 characters give a length of "60" and the row
    // agrees with its pattern.
    row_.length = std::to_string(frame.size() / 3);
    row_.pattern = frame;
    std::string cell = frame;
    // Has to be queued before EditRowPattern, which does not return until the window closes; the
    // zero timer then fires inside its modal loop.
    QTimer::singleShot(0, window_.get(), [this, script] {
      script();
      // A failing QVERIFY or QCOMPARE returns from the script alone, not from the test. This click
      // still ends the modal loop then, where the run would otherwise hang.
      if (W().isVisible()) W().btnCancel->click();
    });
    // Passes the cell text apart from the row, so the returned cell and row_ can be checked
    // separately: OK changes both, and leaving otherwise changes neither.
    txgen::EditRowPattern(row_, cell);
    return cell;
  }

 private slots:
  // Qt Test runs this before each test function and again for each of its data rows.
  // EditRowPattern is given no window, so the global has to point at the same window the scripts
  // look at.
  void init() {
    window_ = std::make_unique<TfrmMatrix_PktEdit>();
    txgen::frmMatrix_PktEdit = window_.get();
    row_ = {};
  }
  void cleanup() { window_.reset(); }

  // Looks at the window before any showing, when the title is still the form's name; a showing
  // replaces it with the port caption.
  void createdInTheCustomState() {
    QVERIFY(Frame().Slot == pkteditor::SlotCustom);
    QCOMPARE(W().width(), 600);
    QCOMPARE(W().pos(), QPoint(200, 125));
    QVERIFY(W().Save1->isVisible() == false && W().Reset1->isVisible() == false);
    QVERIFY(!W().tlbtnPaste->isEnabled());
    QCOMPARE(W().windowTitle(), QString("frmMatrix_PktEdit"));
    // Every layout holds its default frame: the TCP template's EtherType stands in its slot.
    QCOMPARE(Frame().SlotBytes[pkteditor::SlotTcp][12], uint8_t(0x08));
    QCOMPARE(Frame().SlotBytes[pkteditor::SlotArp][13], uint8_t(0x06));
  }

  // The default row has zeros where the type stands, which is no type the editor lays out, so it
  // shows as Custom and the window stays narrow.
  void firstShowingOfTheDefaultRow() {
    Edit(DefaultRow(), [this] {
      QCOMPARE(W().windowTitle(), QString("Frame Edit_Port A"));
      QCOMPARE(CheckedFrameType(), QString("Custom"));
      QVERIFY(!W().VLAN1->isChecked() && !W().VLAN1->isEnabled());
      QVERIFY(!W().MPLS1->isChecked() && !W().MPLS1->isEnabled());
      QVERIFY(!W().ShowMPLSTag1->isEnabled());
      QCOMPARE(W().width(), 600);
      QCOMPARE(W().Accepted, uint8_t(0));
    });
  }

  void framesShowWithTheirMarks_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("vlan");
    QTest::addColumn<bool>("mpls");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("slot");
    // Turns the frame into text once for each row, so the table below can be written in bytes.
    const auto row = [](const char* name, const Bytes& frame, const char* checked, bool vlan,
                        bool mpls, int width, int slot) {
      QTest::newRow(name) << QByteArray::fromStdString(Text(frame)) << QString(checked) << vlan
                          << mpls << width << slot;
    };
    using namespace pkteditor;
    row("default row", Cat({kMacs, {0, 0}}), "Custom", false, false, 600, SlotCustom);
    row("IPv6 type", Cat({kMacs, {0x86, 0xDD}}), "Custom", false, false, 600, SlotCustom);
    row("VLAN TCP", Cat({kMacs, kTag, kIpType, IpHeader(6)}), "TCP", true, false, 814, SlotTcp);
    // The ports matter here: with 0x0400 and 0x0401 the frame is plain UDP, while the next row has
    // the same protocol number but 0x0208 (520) in both ports. That one gets the RIP layout, which
    // has no frame type item and is marked as IPv4.
    row("UDP", Cat({kMacs, kIpType, IpHeader(17), {0x04, 0x00, 0x04, 0x01}}), "UDP", false, false,
        814, SlotUdp);
    row("RIP", Cat({kMacs, kIpType, IpHeader(17), {0x02, 0x08, 0x02, 0x08}}), "IPv4", false, false,
        814, SlotRip);
    row("ICMP", Cat({kMacs, kIpType, IpHeader(1)}), "ICMP", false, false, 814, SlotIcmp);
    row("IGMP", Cat({kMacs, kIpType, IpHeader(2)}), "IGMP", false, false, 814, SlotIgmp);
    // Protocol 0x59 is none of 1, 2, 6 and 17 used in the other rows, so the frame falls back to
    // the general IPv4 layout.
    row("IPv4", Cat({kMacs, kIpType, IpHeader(0x59)}), "IPv4", false, false, 814, SlotIpv4);
    row("ARP", Cat({kMacs, {0x08, 0x06}}), "ARP", false, false, 814, SlotArp);
    row("IPX with tag", Cat({kMacs, kTag, {0x81, 0x37}}), "IPX", true, false, 814, SlotIpx);
    // The labels bring their own type bytes, so the IP header follows them directly and no kIpType
    // stands between.
    row("tag and labels", Cat({kMacs, kTag, kTwoLabels, IpHeader(0x59)}), "IPv4", true, true, 814,
        SlotIpv4);
  }
  void framesShowWithTheirMarks() {
    QFETCH(QByteArray, frame);
    QFETCH(QString, checked);
    QFETCH(bool, vlan);
    QFETCH(bool, mpls);
    QFETCH(int, width);
    QFETCH(int, slot);
    // The expected values are captured by reference, which is sound because Edit returns only
    // after the script has run.
    Edit(frame.toStdString(), [&] {
      QCOMPARE(CheckedFrameType(), checked);
      QCOMPARE(W().VLAN1->isChecked(), vlan);
      QCOMPARE(W().MPLS1->isChecked(), mpls);
      // From the Custom state of creation only a present tag enables its item.
      QCOMPARE(W().VLAN1->isEnabled(), vlan);
      QCOMPARE(W().MPLS1->isEnabled(), mpls);
      QCOMPARE(W().ShowMPLSTag1->isEnabled(), mpls);
      QCOMPARE(W().width(), width);
      QCOMPARE(Frame().Slot, slot);
    });
  }

  // Four showings of one window, each judged by what the one before left behind. The expected
  // states therefore depend on their order.
  void menuStatesPersistBetweenShowings() {
    // The empty script lets Edit press Cancel. Leaving this way still keeps the tag items enabled
    // by the two tags.
    Edit(Text(Cat({kMacs, kTag, kTwoLabels, IpHeader(6)})), [] {});
    Edit(Text(Cat({kMacs, {0x08, 0x06}})), [this] {
      QVERIFY(!W().VLAN1->isChecked() && W().VLAN1->isEnabled());  // kept from the tagged frame
      // ARP leaves the label flag of the frame before set, and disables the item.
      QVERIFY(W().MPLS1->isChecked() && !W().MPLS1->isEnabled());
      QVERIFY(W().ShowMPLSTag1->isEnabled());
    });
    Edit(Text(Cat({kMacs, kIpType, IpHeader(6)})), [this] {
      QCOMPARE(CheckedFrameType(), QString("TCP"));
      QVERIFY(W().VLAN1->isEnabled());
      QVERIFY(!W().MPLS1->isEnabled());  // no tag of its own: the state stays
    });
    Edit(DefaultRow(), [this] {
      QCOMPARE(CheckedFrameType(), QString("Custom"));
      QCOMPARE(W().width(), 600);
      QVERIFY(W().VLAN1->isEnabled());  // a showing disables no tag item
    });
  }

  // The same enabled states and widths as in the menu test, here with the editor's layout beside
  // them.
  void frameTypeItems_data() {
    QTest::addColumn<FrameTypeItem>("item");
    QTest::addColumn<bool>("vlan_enabled");
    QTest::addColumn<bool>("mpls_enabled");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("slot");
    using namespace pkteditor;
    QTest::newRow("IPv4") << FrameTypeItem::IPv4 << true << true << 814 << int(SlotIpv4);
    QTest::newRow("TCP") << FrameTypeItem::TCP << true << true << 814 << int(SlotTcp);
    QTest::newRow("UDP") << FrameTypeItem::UDP << true << true << 814 << int(SlotUdp);
    QTest::newRow("ARP") << FrameTypeItem::ARP << true << false << 814 << int(SlotArp);
    QTest::newRow("IPX") << FrameTypeItem::IPX << true << false << 814 << int(SlotIpx);
    QTest::newRow("ICMP") << FrameTypeItem::ICMP << true << true << 814 << int(SlotIcmp);
    QTest::newRow("IGMP") << FrameTypeItem::IGMP << true << true << 814 << int(SlotIgmp);
    QTest::newRow("Custom") << FrameTypeItem::Custom << false << false << 600 << int(SlotCustom);
  }
  void frameTypeItems() {
    QFETCH(FrameTypeItem, item);
    QFETCH(bool, vlan_enabled);
    QFETCH(bool, mpls_enabled);
    QFETCH(int, width);
    QFETCH(int, slot);
    // Starts with a tag and labels so that both items are checked and there is something for the
    // choice to clear.
    Edit(Text(Cat({kMacs, kTag, kTwoLabels, IpHeader(6)})), [&] {
      // Brings the label box up first; without this the later checks that it is hidden would pass
      // on their own.
      W().ShowMPLSTag1->trigger();
      QVERIFY(Frame().gbMPLS->isVisible());
      Item(item)->trigger();
      QCOMPARE(CheckedFrameType(), Item(item)->text());
      QVERIFY(!W().VLAN1->isChecked() && !W().MPLS1->isChecked());
      QCOMPARE(W().VLAN1->isEnabled(), vlan_enabled);
      QCOMPARE(W().MPLS1->isEnabled(), mpls_enabled);
      QCOMPARE(W().width(), width);
      QCOMPARE(Frame().Slot, slot);
      if (item != FrameTypeItem::Custom) {  // a default frame has no tags; Custom keeps the flags
        QCOMPARE(int(Frame().VlanFlag), 0);
        QCOMPARE(int(Frame().MplsFlag), 0);
      }
      QVERIFY(!Frame().gbMPLS->isVisible());
      // ARP keeps "Show MPLS Tag" enabled; it then shows nothing, "MPLS" being unchecked.
      QCOMPARE(W().ShowMPLSTag1->isEnabled(), item == FrameTypeItem::ARP);
      // Calls the handler directly, so it is reached whether or not the item is enabled, and must
      // itself show nothing while "MPLS" is unchecked.
      W().ShowMPLSTag1Click();
      QVERIFY(!Frame().gbMPLS->isVisible());
      // A checked item chosen again stays the one checked.
      Item(item)->trigger();
      QCOMPARE(CheckedFrameType(), Item(item)->text());
    });
  }

  // Follows each toggle through to the frame: the check mark, the editor's flag and, for VLAN, the
  // bytes have to change together.
  void tagItemsToggleTheFrame() {
    Edit(Text(Cat({kMacs, kIpType, IpHeader(6)})), [this] {
      // An untagged frame leaves both tag items disabled in a new window; choosing TCP enables
      // them.
      W().TCP1->trigger();
      W().VLAN1->trigger();
      QVERIFY(W().VLAN1->isChecked());
      QCOMPARE(int(Frame().VlanFlag), 1);
      // Byte 12 is the first after the two addresses, where the type 0x08 stood. Finding 0x81
      // there shows that the tag was put into the frame and not just flagged.
      QCOMPARE(Frame().HexMemo1->Model().Data()[12], uint8_t(0x81));
      W().MPLS1->trigger();
      QVERIFY(W().MPLS1->isChecked() && W().ShowMPLSTag1->isEnabled());
      QCOMPARE(int(Frame().MplsFlag), 1);
      W().ShowMPLSTag1->trigger();
      QVERIFY(Frame().gbMPLS->isVisible());
      // Unchecking has to take the open label box away as well, and not just disable the item that
      // shows it.
      W().MPLS1->trigger();
      QVERIFY(!W().MPLS1->isChecked() && !W().ShowMPLSTag1->isEnabled());
      QCOMPARE(int(Frame().MplsFlag), 0);
      QVERIFY(!Frame().gbMPLS->isVisible());
      W().ShowMPLSTag1Click();
      QVERIFY(!Frame().gbMPLS->isVisible());
      W().VLAN1->trigger();
      QVERIFY(!W().VLAN1->isChecked());
      QCOMPARE(int(Frame().VlanFlag), 0);
    });
  }

  void cancelledOpenKeepsTheFrame() {
    Edit(Text(Cat({kMacs, kTag, kIpType, IpHeader(6)})), [this] {
      // Takes the place of the file dialog; an empty optional is what a cancelled dialog gives.
      Frame().ChooseFile = [](const controls::FileDialogRequest&) {
        return std::optional<controls::FileDialogChoice>();
      };
      const std::string before = Shown();
      // The menu item and the toolbar button have to behave alike, so both run through the same
      // checks.
      for (const std::function<void()>& open : std::initializer_list<std::function<void()>>{
               [this] { W().Open1->trigger(); },
               [this] { QTest::mouseClick(W().tlbtnOpen, Qt::LeftButton); }}) {
        open();
        QCOMPARE(Shown(), before);
        QCOMPARE(CheckedFrameType(), QString());  // a cancelled dialog checks no frame type
        QCOMPARE(W().width(), 814);
        // The tag marks are treated differently from the frame type: the VLAN check of the shown
        // frame survives the cancelled dialog.
        QVERIFY(W().VLAN1->isChecked() && W().VLAN1->isEnabled());
        QVERIFY(!W().MPLS1->isChecked() && W().MPLS1->isEnabled());  // Open enables both tag items
      }
    });
  }

  // Two files are opened in one showing: one of a type without a layout, then a TCP frame, so the
  // second also shows that the marks recover from having none checked.
  void openMarksTheFileLayoutButNeverNarrows() {
    QTemporaryDir folder;
    const std::filesystem::path custom = folder.filePath("custom.s").toStdString();
    const std::filesystem::path tcp = folder.filePath("tcp.s").toStdString();
    const Bytes custom_frame = Cat({kMacs, {0x86, 0xDD}});
    const Bytes tcp_frame = Cat({kMacs, kIpType, IpHeader(6)});
    QVERIFY(pkteditor::SaveSrecordFile(custom, custom_frame, custom_frame.size()));
    QVERIFY(pkteditor::SaveSrecordFile(tcp, tcp_frame, tcp_frame.size()));
    // An ARP frame makes the window wide and leaves MPLS disabled, so both the kept width and the
    // enabled MPLS at the end are results of Open.
    Edit(Text(Cat({kMacs, {0x08, 0x06}})), [&] {
      std::filesystem::path next = custom;
      // Holds `next` by reference, so assigning another path before the second Open is enough to
      // choose the other file.
      Frame().ChooseFile = [&next](const controls::FileDialogRequest&) {
        return std::optional<controls::FileDialogChoice>(controls::FileDialogChoice{next, 1});
      };
      W().Open1->trigger();
      QCOMPARE(Shown(), Text(custom_frame));
      QCOMPARE(CheckedFrameType(), QString());  // a showing would check "Custom" and narrow
      QCOMPARE(W().width(), 814);
      next = tcp;
      W().Open1->trigger();
      // Compared without checksums because the editor fills them in when it loads a TCP frame, and
      // the file was saved with zeros there.
      QCOMPARE(TcpWithoutChecksums(Shown()), TcpWithoutChecksums(tcp_frame));
      QCOMPARE(CheckedFrameType(), QString("TCP"));
      QVERIFY(W().MPLS1->isEnabled());
    });
  }

  void copyAllowsExactlyOnePaste() {
    Bytes frame = Cat({kMacs, {0x86, 0xDD}});
    // Mixes zeros among differing values: byte 14 becomes 0xF1 and byte 15 becomes 0x00. A copy
    // that stopped at a zero byte, or landed one place off, would then show in the result.
    for (std::size_t i = 14; i < frame.size(); ++i)
      frame[i] = static_cast<uint8_t>(i % 3 == 0 ? 0x00 : 0xFF - i);
    std::string edited;
    Edit(Text(frame), [&] {
      controls::HexMemoModel& hex = Frame().HexMemo1->Model();
      QVERIFY(!W().tlbtnPaste->isEnabled());
      // The end is not part of the selection: 14 to 24 takes the ten bytes 14 to 23.
      hex.SetSel(14, 24);
      QTest::mouseClick(W().tlbtnCopy, Qt::LeftButton);
      QVERIFY(W().tlbtnPaste->isEnabled());
      // An empty selection just places the paste. The ten bytes overwrite 40 to 49 and the frame
      // keeps its length.
      hex.SetSel(40, 40);
      QTest::mouseClick(W().tlbtnPaste, Qt::LeftButton);
      QVERIFY(!W().tlbtnPaste->isEnabled());
      // Moves to the start so that a second paste, if one got through, would overwrite the
      // addresses and spoil the comparison with `want`.
      hex.SetSel(0, 0);
      QTest::mouseClick(W().tlbtnPaste, Qt::LeftButton);  // disabled: no second paste
      edited = Shown();
      W().btnOK->click();
    });
    Bytes want = frame;
    std::copy(frame.begin() + 14, frame.begin() + 24, want.begin() + 40);
    QCOMPARE(edited, Text(want));
    QCOMPARE(row_.pattern, Text(want));
    // The button's state is kept for the next showing.
    Edit(DefaultRow(), [this] {
      QVERIFY(!W().tlbtnPaste->isEnabled());
      QTest::mouseClick(W().tlbtnCopy, Qt::LeftButton);
    });
    // The Copy in the showing before was followed by Cancel, and Paste is still armed.
    Edit(DefaultRow(), [this] { QVERIFY(W().tlbtnPaste->isEnabled()); });
  }

  // Three bytes are enough to tell the patterns apart: 55AA gives 55 again in third place, while
  // the counting patterns step by one from 00 or from FF.
  void patternItemsFillTheFrame_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QByteArray>("first");
    QTest::newRow("00") << "00" << QByteArray::fromHex("000000");
    QTest::newRow("55") << "55" << QByteArray::fromHex("555555");
    QTest::newRow("AA") << "AA" << QByteArray::fromHex("AAAAAA");
    QTest::newRow("55AA") << "55AA" << QByteArray::fromHex("55AA55");
    QTest::newRow("5A5A") << "5A5A" << QByteArray::fromHex("5A5A5A");
    QTest::newRow("Increase") << "Increase" << QByteArray::fromHex("000102");
    QTest::newRow("Decrease") << "Decrease" << QByteArray::fromHex("FFFEFD");
  }
  void patternItemsFillTheFrame() {
    QFETCH(QString, item);
    QFETCH(QByteArray, first);
    Edit(Text(Cat({kMacs, {0x86, 0xDD}})), [&] {
      Frame().HexMemo1->Model().SetSel(0, 0);
      // Finds the action by its caption. If none matched, nothing would be filled and the frame
      // would still begin FF FF FF, which equals none of the expected beginnings.
      for (QAction* action : W().Setpattern2->actions())
        if (action->text() == item) action->trigger();
      const controls::HexMemoModel& hex = Frame().HexMemo1->Model();
      QCOMPARE(QByteArray(reinterpret_cast<const char*>(hex.Data()), 3), first);
      QCOMPARE(hex.DataSize(), 60u);
    });
  }

  // A fill changes bytes that the TCP checksum covers, so the checksum has to be worked out again
  // before the row is written. The "00" pattern could not pass the check for a nonzero byte.
  void aRowMadeAfterAFillGoesOutWithRightChecksums_data() {
    QTest::addColumn<QString>("item");
    for (const char* item : {"55", "55AA", "Increase", "Decrease", "Random"})
      QTest::newRow(item) << item;
  }
  void aRowMadeAfterAFillGoesOutWithRightChecksums() {
    QFETCH(QString, item);
    const Bytes tcp = {0x04, 0x00, 0x00, 0x50, 0,    0,    0, 1, 0, 0,
                       0,    0,    0x50, 0x10, 0x20, 0x00, 0, 0, 0, 0};
    std::string shown;
    Edit(Text(Cat({kMacs, kIpType, IpHeader(6), tcp})), [&] {
      // The headers take 14 + 20 + 20 = 54 bytes, so the fill starts at the first byte after them
      // and leaves the frame a TCP frame. Six bytes of the 60 remain.
      Frame().HexMemo1->Model().SetSel(54, 54);
      // Random has an action of its own and is not looked up by caption among the pattern items.
      if (item == "Random") {
        W().Random1->trigger();
      } else {
        for (QAction* action : W().Setpattern2->actions())
          if (action->text() == item) action->trigger();
      }
      // Taken before OK, so the later comparison proves that the row gets exactly what was on
      // display.
      shown = Shown();
      W().btnOK->click();
    });
    const Bytes sent = controls::PatternFromHexText(row_.pattern).bytes;
    QCOMPARE(row_.pattern, shown);
    // Those bytes were zero padding before. Without this check a fill that did nothing would also
    // pass the checksum test.
    QVERIFY(std::any_of(sent.begin() + 54, sent.end(), [](uint8_t b) { return b != 0; }));
    QCOMPARE(checksumtest::ChecksumFaults(sent), std::vector<std::string>{});
  }

  void randomFillAndSetLength() {
    testsupport::ScriptedBoxes boxes;
    testsupport::ScriptedInputs inputs;
    // The answer has to be ready before the script runs, since "Set length" asks for its number
    // inside the modal loop.
    inputs.answer(true, "100");
    Edit(Text(Cat({kMacs, kIpType, IpHeader(6)})), [this] {
      W().setlength1->trigger();
      QCOMPARE(Frame().HexMemo1->Model().DataSize(), 100u);
      // Selects the 40 bytes added by the longer length, 60 to 99, so the nonzero byte looked for
      // at the end can come only from the fill.
      Frame().HexMemo1->Model().SetSel(60, 100);
      W().Random1->trigger();
      W().btnOK->click();
    });
    QCOMPARE(inputs.shown().size(), std::size_t(1));
    QCOMPARE(inputs.shown()[0].prompt, std::string("Please input length (54-2000)"));
    QCOMPARE(row_.length, std::string("100"));
    const Bytes filled = controls::PatternFromHexText(row_.pattern).bytes;
    QCOMPARE(filled.size(), std::size_t(100));
    QVERIFY(std::any_of(filled.begin() + 60, filled.end(), [](uint8_t b) { return b != 0; }));
  }

  // Saves and then leaves by Cancel, which shows that writing the file does not need an OK.
  void saveAsWritesTheFrame() {
    QTemporaryDir folder;
    const Bytes frame = Cat({kMacs, kIpType, IpHeader(6)});
    Edit(Text(frame), [&] {
      Frame().ChooseFile = [&folder](const controls::FileDialogRequest&) {
        return std::optional<controls::FileDialogChoice>(
            controls::FileDialogChoice{folder.filePath("frame").toStdString(), 1});
      };
      QTest::mouseClick(W().tlbtnSaveAs, Qt::LeftButton);
    });
    // The dialog's answer was "frame" without an extension, so reading "frame.s" also proves that
    // the extension was added.
    const std::optional<pkteditor::SrecordData> read =
        pkteditor::LoadSrecordFile(folder.filePath("frame.s").toStdString());
    QVERIFY(read.has_value());
    // The frame the view shows: its checksums put right.
    QCOMPARE(TcpWithoutChecksums(read->bytes), TcpWithoutChecksums(frame));
    // The row had zero checksums. This fails if the file received the row's text and not the
    // corrected frame, a difference the comparison above ignores.
    QVERIFY(Text(read->bytes) != Text(frame));
  }

  // Both buttons keep their distance from the right edge: OK stands at the width less 118 and
  // Cancel at the width less 206, so 900 gives 782 and 694.
  void buttonsFollowTheWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("ok");
    QTest::addColumn<int>("cancel");
    QTest::newRow("900") << 900 << 782 << 694;
    QTest::newRow("814") << 814 << 696 << 608;
    QTest::newRow("600") << 600 << 482 << 394;
  }
  void buttonsFollowTheWidth() {
    QFETCH(int, width);
    QFETCH(int, ok);
    QFETCH(int, cancel);
    W().SetFormWidth(width);
    QCOMPARE(W().width(), width);
    QCOMPARE(W().btnOK->x(), ok);
    QCOMPARE(W().btnCancel->x(), cancel);
    QCOMPARE(W().btnOK->y(), W().btnCancel->y());
  }

  void okWritesTheRow_data() {
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<int>("choose");  // a frame type item chosen before OK, -1 none
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("has_ip");
    QTest::addColumn<int>("offset");
    // Gives neighbouring bytes different values, wrapping at 256 (byte 37 is 260, stored as 4), so
    // lost or shifted bytes are noticed. Its 2028 bytes are also more than the 2000 that "Set
    // length" offers.
    Bytes long_row(2028);
    for (std::size_t i = 0; i < long_row.size(); ++i) long_row[i] = static_cast<uint8_t>(i * 7 + 1);
    long_row[12] = 0x12;  // no type the editor lays out
    const auto row = [](const char* name, const Bytes& frame, int choose, int bytes, bool has_ip,
                        int offset) {
      QTest::newRow(name) << QByteArray::fromStdString(Text(frame)) << choose << bytes << has_ip
                          << offset;
    };
    // A type without a layout gives no flag and an offset of 0.
    row("2028-byte row whole", long_row, -1, 2028, false, 0);
    row("100 bytes made TCP", Cat({kMacs, {0x12, 0x34}}, 100), int(FrameTypeItem::TCP), 100, true,
        14);
    // The flag and the offset are expected for ARP and IPX too, with 14 as for untagged IP, so
    // they do not depend on the frame really carrying an IP header.
    row("ARP", Cat({kMacs, {0x08, 0x06}}), -1, 60, true, 14);
    row("IPX", Cat({kMacs, {0x81, 0x37}}), -1, 60, true, 14);
    row("VLAN TCP", Cat({kMacs, kTag, kIpType, IpHeader(6)}), -1, 60, true, 18);
    // The offset is 12 bytes of addresses, 4 of the tag and 10 of type and labels, together 26.
    row("tag and two labels", Cat({kMacs, kTag, kTwoLabels, IpHeader(0x59)}), -1, 60, true, 26);
  }
  void okWritesTheRow() {
    QFETCH(QByteArray, frame);
    QFETCH(int, choose);
    QFETCH(int, bytes);
    QFETCH(bool, has_ip);
    QFETCH(int, offset);
    DeviceEvents events;
    std::vector<std::string> lines;
    QObject::connect(&events, &DeviceEvents::logLineAdded,
                     [&lines](const QString& line) { lines.push_back(line.toStdString()); });
    // A fixed time makes the whole debug line predictable, including the date text at its start.
    SetWallClock([] { return std::time_t{1295354096}; });
    DebugLogOn = 1;
    std::string shown;
    const std::string cell = Edit(frame.toStdString(), [&] {
      if (choose >= 0) Item(static_cast<FrameTypeItem>(choose))->trigger();
      shown = Shown();
      QTest::mouseClick(W().btnOK, Qt::LeftButton);
    });
    // The log switch and the clock are put back before the first comparison, because a failing
    // QCOMPARE returns at once and would leave them set for the tests that follow.
    DebugLogOn = 0;
    SetWallClock({});
    QCOMPARE(W().Accepted, uint8_t(1));
    QCOMPARE(shown.size(), std::size_t(3 * bytes));
    // Nothing cut on the way in: past the headers, whose forced bytes and checksums the
    // editor puts right, the bytes are the row's.
    constexpr std::size_t kHeaders = 3 * 58;
    // A chosen item replaces the frame by a default one, so the comparison with the row applies
    // just to the unchanged rows. The 58 bytes are the longest headers among them, 18 + 20 + 20
    // for the tagged TCP frame. std::min keeps substr from throwing on a shorter text.
    if (choose < 0)
      QCOMPARE(shown.substr(std::min(kHeaders, shown.size())),
               frame.toStdString().substr(std::min(kHeaders, shown.size())));
    QCOMPARE(cell, shown);  // nor on the way out
    QCOMPARE(row_.pattern, shown);
    QCOMPARE(row_.length, std::to_string(bytes));
    QCOMPARE(row_.offset, std::to_string(offset));
    QCOMPARE(row_.checksum_error, has_ip);
    QVERIFY(row_.modified);
    // Exactly one line for one OK; this check also guards the access to the first element below.
    QCOMPARE(lines.size(), std::size_t(1));
    QCOMPARE(lines[0], LocalDateTimeText(1295354096) +
                           ": After modifying frame content. IP checksum error flag: " +
                           (has_ip ? "1" : "0") + ", IP header offset: " + std::to_string(offset) +
                           "\n");
  }

  // Counts on DebugLogOn being zero, which okWritesTheRow restores after its own run.
  void noDebugLineWhileTheLogIsOff() {
    DeviceEvents events;
    int lines = 0;
    QObject::connect(&events, &DeviceEvents::logLineAdded, [&lines] { ++lines; });
    Edit(DefaultRow(), [this] { W().btnOK->click(); });
    // Proves that OK did write the row, so the count of zero lines is not due to nothing having
    // happened.
    QVERIFY(row_.modified);
    QCOMPARE(lines, 0);
  }

  void closingWithoutOkLeavesTheRow_data() {
    QTest::addColumn<int>("way");
    QTest::newRow("Cancel") << 0;
    QTest::newRow("Exit") << 1;
    QTest::newRow("Escape") << 2;
  }
  void closingWithoutOkLeavesTheRow() {
    QFETCH(int, way);
    // An OK first, of another frame: its outcome must not reach the next row.
    Edit(Text(Cat({kMacs, {0x08, 0x06}})), [this] { W().btnOK->click(); });
    QCOMPARE(W().Accepted, uint8_t(1));
    // Clears what the first OK left, so a later true could come only from the second showing. The
    // offset "33" is a value this untagged frame would not give, since an OK would write 14.
    row_.modified = false;
    row_.offset = "33";
    const std::string frame = Text(Cat({kMacs, kIpType, IpHeader(6)}));
    const std::string cell = Edit(frame, [&] {
      // Changes the frame on display, so an unchanged row proves that the edit was dropped and not
      // that there was none.
      W().UDP1->trigger();  // edited, then left
      if (way == 0) QTest::mouseClick(W().btnCancel, Qt::LeftButton);
      if (way == 1) W().Exit1->trigger();
      if (way == 2) QTest::keyClick(&W(), Qt::Key_Escape);
    });
    QVERIFY(!W().isVisible());
    // It was 1 after the first OK, so the second showing must have reset it.
    QCOMPARE(W().Accepted, uint8_t(0));
    QCOMPARE(cell, frame);
    QCOMPARE(row_.pattern, frame);
    QCOMPARE(row_.length, std::string("60"));
    QCOMPARE(row_.offset, std::string("33"));
    // Still true from the first OK, of the ARP frame; leaving without OK does not clear it.
    QVERIFY(row_.checksum_error);
    QVERIFY(!row_.modified);
  }

  void portBCaption() {
    row_.letter = 'B';
    std::string cell = DefaultRow();
    row_.length = "60";
    QString caption;
    // The title is read while the window is open and compared afterwards. The captured locals stay
    // alive because EditRowPattern returns only once the window has closed.
    QTimer::singleShot(0, window_.get(), [&] {
      caption = W().windowTitle();
      W().btnCancel->click();
    });
    txgen::EditRowPattern(row_, cell);
    QCOMPARE(caption, QString("Frame Edit_Port B"));
  }

  void lengthNoNumberOpensNothing() {
    testsupport::ScriptedBoxes boxes;
    // The second character is the letter O and not a zero, so the text is no number. One message
    // box is expected and the window stays closed, which is why no script is queued here.
    row_.length = "6O";
    std::string cell = DefaultRow();
    txgen::EditRowPattern(row_, cell);
    QCOMPARE(boxes.shown().size(), std::size_t(1));
    QVERIFY(!W().isVisible());
    QVERIFY(!row_.modified);
  }

  void lookAtTheWindow() {
    Edit(Text(Cat({kMacs, kTag, kIpType, IpHeader(6)})), [this] {
      QVERIFY(testsupport::SaveScreenshot(W(), "packet_edit_window"));
      // popup returns at once, unlike exec, so the open menu can be captured and then hidden by
      // the script itself.
      W().Protocol1->popup(W().mapToGlobal(QPoint(90, 20)));
      QVERIFY(testsupport::SaveScreenshot(*W().Protocol1, "packet_edit_window_frame_type_menu"));
      W().Protocol1->hide();
      // Narrows the window to 600, so the last picture shows the other of its two widths.
      W().Custom1->trigger();
      QVERIFY(testsupport::SaveScreenshot(W(), "packet_edit_window_custom"));
    });
  }
};

// Makes the application object that widgets need and runs the private slots as tests. The moc
// output is included after it because the class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_MAIN(PacketEditWindowTest)
#include "packet_edit_window_qtest.moc"
