// The setting components on their own: media type, both X-trailers, flow control and the PHY
// register component, driven through their controls and records.

#include "controls/convert_error.h"
#include "portsetup/di_offset_edit.h"
#include "portsetup/media_type_component.h"
#include "portsetup/phy_register_component.h"
#include "portsetup/xtrailer_components.h"
#include "tests/support/scripted_boxes.h"
#include "util/VelmoraDLL.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Ports count from 1 but Initial takes an index from 0, so Made<X>(2) passes 1 and its frame is
// PortFrames[1]. The component is shown because children of a hidden window all report as not
// visible, and checks for hidden boxes would then pass for nothing.
template <typename Component>
std::unique_ptr<Component> Made(int port) {
  auto component = std::make_unique<Component>();
  component->Initial(static_cast<uint8_t>(port - 1), component.get());
  component->show();
  return component;
}

Ravik_SetMediaType_T Media(uint8_t port, uint8_t code, uint8_t ability) {
  Ravik_SetMediaType_T r{};
  r.Port = port;
  r.MediaType = code;
  r.Ability = ability;
  return r;
}

// Types into an edit, then the edit loses the focus.
void TypeAndLeave(QLineEdit* edit, const QString& text) {
  // Selecting everything first makes the typed text replace the old value instead of adding to it.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  // Sent directly to the edit, so its leave handling runs at once, with no need for an active
  // window or another widget to take the focus.
  QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(edit, &leave);
}

}  // namespace

class SettingComponentsTest : public QObject {
  Q_OBJECT

 private slots:
  // In these rows codes 0 and 2 are forced modes and 5 and 7 automatic ones. Ability bits 0 to 3
  // belong to the four visible boxes; 0x30 touches none of them and 0x22 only the second, yet the
  // higher bits must survive as well.
  void mediaRecordsRoundTrip_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("ability");
    QTest::addColumn<bool>("forced");
    QTest::newRow("1, auto 100 full") << 1 << 7 << 0x0F << false;
    QTest::newRow("2, forced 100 half") << 2 << 2 << 0x0F << true;
    QTest::newRow("1, forced 10 half, 1000M bits") << 1 << 0 << 0x30 << true;
    QTest::newRow("2, auto 10 full, hidden 1000 full") << 2 << 5 << 0x22 << false;
  }

  void mediaRecordsRoundTrip() {
    QFETCH(int, port);
    QFETCH(int, code);
    QFETCH(int, ability);
    QFETCH(bool, forced);
    auto media = Made<TVMRavik_MediaType>(port);
    TFrmRavik_MediaType* f = media->PortFrames[port - 1];
    QVERIFY(f);
    const auto record = Media(uint8_t(port), uint8_t(code), uint8_t(ability));
    QCOMPARE(media->SyncParameter(record, {}), uint16_t(1));
    QCOMPARE(f->chkForced1->isChecked(), forced);
    QCOMPARE(f->chkNway->isChecked(), !forced);
    QCOMPARE(f->pgcMediaType->currentWidget(), forced ? f->tbsForce : f->tbsNway);
    // For 0x22 only bit 1 is set among these four, so only the second box is ticked. The boxes
    // show the abilities in forced mode too, but disabled.
    for (int bit = 0; bit < 4; ++bit) {
      QCOMPARE(f->abilityBox(bit)->isChecked(), bool(ability & (1 << bit)));
      QCOMPARE(f->abilityBox(bit)->isEnabled(), !forced);
    }
    if (forced) QVERIFY(f->forcedButton(code)->isChecked());
    QVERIFY(!f->chk1000MFull_Nway->isVisible());
    // Filled with 0xEE, which no row uses, so a field that GetParameter leaves unwritten would be
    // noticed.
    Ravik_SetMediaType_T back = Media(uint8_t(port), 0xEE, 0xEE);
    QCOMPARE(media->GetParameter(&back, nullptr), uint16_t(1));
    QCOMPARE(int(back.MediaType), code);
    QCOMPARE(int(back.Ability), ability);
    QCOMPARE(int(back.Port), port);
  }

  // The highest ticked box decides the code, 4 plus its bit number: 0x05 has bits 0 and 2, so 4 +
  // 2 = 6. With none of the four ticked, bit 0 is added, giving code 4; 0x10 therefore comes back
  // as 0x11.
  void mediaAbilitiesGiveTheHighestCode_data() {
    QTest::addColumn<int>("ticked");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("ability");
    QTest::newRow("10M Full only") << 0x02 << 5 << 0x02;
    QTest::newRow("nothing ticks 10M Half") << 0x00 << 4 << 0x01;
    QTest::newRow("10M Half and 100M Half") << 0x05 << 6 << 0x05;
    QTest::newRow("1000M only counts as nothing") << 0x10 << 4 << 0x11;
  }

  void mediaAbilitiesGiveTheHighestCode() {
    QFETCH(int, ticked);
    QFETCH(int, code);
    QFETCH(int, ability);
    auto media = Made<TVMRavik_MediaType>(1);
    TFrmRavik_MediaType* f = media->PortFrames[0];
    // Synced with code 7 in every row, so the expected 4, 5 or 6 can only come from the boxes.
    media->SyncParameter(Media(1, 7, uint8_t(ticked)), {});
    auto back = Media(1, 0, 0);
    media->GetParameter(&back, nullptr);
    QCOMPARE(int(back.MediaType), code);
    QCOMPARE(int(back.Ability), ability);
    // When nothing was ticked, the box on the form ends up ticked as well, not just the bit in the
    // record.
    QCOMPARE(f->chk10MHalf_Nway->isChecked(), bool(ability & 1));
  }

  void forcedWithoutARadioGivesTenHalf() {
    auto media = Made<TVMRavik_MediaType>(1);
    TFrmRavik_MediaType* f = media->PortFrames[0];
    media->SyncParameter(Media(1, 3, 0x0F), {});
    // An exclusive button group does not let its checked button be unchecked, so exclusivity is
    // lifted for a moment to reach a state with no radio chosen.
    f->forcedGroup->setExclusive(false);
    f->rb100MFull_Forced->setChecked(false);
    f->forcedGroup->setExclusive(true);
    // Starts at 9, so the 0 expected below must have been written.
    auto back = Media(1, 9, 0);
    media->GetParameter(&back, nullptr);
    QCOMPARE(int(back.MediaType), 0);
    QVERIFY(f->rb10MHalf_Forced->isChecked());
  }

  void codeAboveSevenChangesOnlyTheAbilities() {
    auto media = Made<TVMRavik_MediaType>(2);
    TFrmRavik_MediaType* f = media->PortFrames[1];
    media->SyncParameter(Media(2, 1, 0x0F), {});
    // Code 9 is outside 0 to 7, so the mode, radio and page from code 1 stay. The abilities are
    // still taken: 0x0F becomes 0x04, which clears bit 0 and keeps bit 2.
    media->SyncParameter(Media(2, 9, 0x04), {});
    QVERIFY(f->chkForced1->isChecked());
    QVERIFY(f->rb10MFull_Forced->isChecked());
    QCOMPARE(f->pgcMediaType->currentWidget(), f->tbsForce);
    QVERIFY(!f->chk10MHalf_Nway->isChecked());
    QVERIFY(f->chk100MHalf_Nway->isChecked());
  }

  void modeBoxesExcludeEachOther() {
    auto media = Made<TVMRavik_MediaType>(1);
    TFrmRavik_MediaType* f = media->PortFrames[0];
    media->SyncParameter(Media(1, 7, 0x0F), {});
    QTest::mouseClick(f->chkNway, Qt::LeftButton);  // by hand: "Forced" takes over
    QVERIFY(!f->chkNway->isChecked());
    QVERIFY(f->chkForced1->isChecked());
    QVERIFY(f->rb10MHalf_Forced->isChecked());
    QVERIFY(f->rb10MHalf_Forced->isEnabled());
    QVERIFY(!f->chk10MHalf_Nway->isEnabled());
    QVERIFY2(f->chk10MHalf_Nway->isChecked(), "a disabled ability box keeps its tick");
    // Moves off the default radio first, so the loop below shows that a real choice is cleared.
    f->rb100MHalf_Forced->setChecked(true);
    f->chkForced1->setChecked(false);  // by code: the same rule
    // Going back to automatic unticks and disables all six forced radios, so no old choice
    // remains.
    for (int i = 0; i < 6; ++i) {
      QVERIFY(!f->forcedButton(i)->isChecked());
      QVERIFY(!f->forcedButton(i)->isEnabled());
    }
    QVERIFY(f->chkNway->isChecked());
    QVERIFY(f->chk10MHalf_Nway->isEnabled());
    QCOMPARE(f->pgcMediaType->currentWidget(), f->tbsNway);
  }

  // Made creates a frame for one port only. Records for the other port, or for a number such as 7
  // that is no port at all, return 0 and keep their contents.
  void portWithoutAFrameIsLeftAlone() {
    auto media = Made<TVMRavik_MediaType>(1);
    auto record = Media(2, 1, 0x03);
    QCOMPARE(media->SyncParameter(record, {}), uint16_t(0));
    QCOMPARE(media->GetParameter(&record, nullptr), uint16_t(0));
    QCOMPARE(int(record.MediaType), 1);
    record.Port = 7;
    QCOMPARE(media->GetParameter(&record, nullptr), uint16_t(0));
    auto tx = Made<TVMRavik_TxXTrailerSetup>(2);
    Ravik_SetTxXTrailer_T t{};
    t.Port = 1;
    t.Enable = 5;
    QCOMPARE(tx->GetParameter(&t, nullptr), uint16_t(0));
    QCOMPARE(int(t.Enable), 5);
    auto flow = Made<TVMRavik_FlowControl>(1);
    Ravik_FlowControl_T fc{};
    fc.Port = 2;
    QCOMPARE(flow->SyncParameter(fc, {}), uint16_t(0));
  }

  // The limit of 2047 is applied on leaving the edit, while characters other than digits are
  // dropped during typing: "1a2-b3" becomes 123.
  void diOffsetIsClampedOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("5000") << "5000"
                          << "2047";
    QTest::newRow("2048") << "2048"
                          << "2047";
    QTest::newRow("2047") << "2047"
                          << "2047";
    QTest::newRow("0") << "0"
                       << "0";
    QTest::newRow("letters never appear") << "1a2-b3"
                                          << "123";
  }

  void diOffsetIsClampedOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto tx = Made<TVMRavik_TxXTrailerSetup>(1);
    auto rx = Made<TVMRavik_RxDTrailerSetup>(2);
    // The transmit and receive frames use the same edit type, so both must follow the same rule.
    for (portsetup::DiOffsetEdit* edit :
         {tx->PortFrames[0]->edtDI_Offset, rx->PortFrames[1]->edtDI_Offset}) {
      TypeAndLeave(edit, typed);
      QCOMPARE(edit->text(), shown);
    }
  }

  void pastedTextKeepsOnlyDigits() {
    auto rx = Made<TVMRavik_RxDTrailerSetup>(1);
    portsetup::DiOffsetEdit* edit = rx->PortFrames[0]->edtDI_Offset;
    edit->clear();
    // Pasting does not go through single key presses. The minus sign must be removed rather than
    // the whole paste refused, so "-5" arrives as 5 in the edit and in the record.
    QApplication::clipboard()->setText("-5");
    edit->paste();
    QCOMPARE(edit->text(), QString("5"));
    Ravik_SetRxXTrailer_T r{};
    r.Port = 1;
    rx->GetParameter(&r, nullptr);
    QCOMPARE(int(r.DIOffset), 5);
  }

  void emptyOffsetIsAConversionError() {
    // Has to exist before the edit is left, so that the message is recorded instead of being
    // shown.
    testsupport::ScriptedBoxes boxes;
    auto tx = Made<TVMRavik_TxXTrailerSetup>(1);
    TfrmRavik_TxXTrailerSetup* f = tx->PortFrames[0];
    f->edtDI_Offset->clear();
    f->chkTx_XTrial->setChecked(true);
    Ravik_SetTxXTrailer_T t{};
    t.Port = 1;
    t.DIOffset = 77;
    // Reading an empty offset throws and leaves the record's 77 alone, whereas leaving the edit,
    // as done below, reports the same problem in a message box.
    QVERIFY_THROWS_EXCEPTION(controls::EConvertError, tx->GetParameter(&t, nullptr));
    QCOMPARE(int(t.DIOffset), 77);
    f->edtDI_Offset->edtDI_OffsetExit();
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString("'' is not a valid integer value"));
  }

  // Only the exact value 1 ticks the boxes. A 2 shows as off and is read back as 0, so it is not
  // preserved.
  void transmitFlagsShowOnlyOne_data() {
    QTest::addColumn<int>("enable");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("1") << 1 << true;
    QTest::newRow("2") << 2 << false;
    QTest::newRow("0") << 0 << false;
  }

  void transmitFlagsShowOnlyOne() {
    QFETCH(int, enable);
    QFETCH(bool, ticked);
    auto tx = Made<TVMRavik_TxXTrailerSetup>(2);
    TfrmRavik_TxXTrailerSetup* f = tx->PortFrames[1];
    Ravik_SetTxXTrailer_T t{2, 1234, uint16_t(enable), uint16_t(enable), uint16_t(enable), 0};
    tx->SyncParameter(t, {});
    QCOMPARE(f->chkTx_XTrial->isChecked(), ticked);
    QCOMPARE(f->cbTx_Sernum_Reset->isChecked(), ticked);
    QCOMPARE(f->chkTimeStampAppend->isChecked(), ticked);
    QVERIFY(!f->gbTimeStampAppend->isVisible());
    QCOMPARE(f->edtDI_Offset->text(), QString("1234"));
    // The 9s are values the component never returns, so each flag must have been written.
    Ravik_SetTxXTrailer_T back{2, 0, 9, 9, 9, 0};
    tx->GetParameter(&back, nullptr);
    const uint16_t flag = ticked ? 1 : 0;
    QCOMPARE(back.Enable, flag);
    QCOMPARE(back.ResetSerialNumber, flag);
    QCOMPARE(back.AppendTimeStamp, flag);  // the hidden box carries the stored value
    QCOMPARE(int(back.DIOffset), 1234);
  }

  // An Enable of 2 shows unticked; ticking the box by hand turns it into 1. The same record is
  // read back into, so its option bytes and reserved word must come out as they went in.
  void receiveTrailerKeepsItsFourBytes() {
    auto rx = Made<TVMRavik_RxDTrailerSetup>(1);
    Ravik_SetRxXTrailer_T r{1, 300, 2, {0xDE, 0xAD, 0xBE, 0xEF}, 0x5555};
    rx->SyncParameter(r, {});
    QVERIFY(!rx->PortFrames[0]->chkEnable->isChecked());
    rx->PortFrames[0]->chkEnable->setChecked(true);
    rx->GetParameter(&r, nullptr);
    QCOMPARE(int(r.Enable), 1);
    QCOMPARE(int(r.DIOffset), 300);
    const uint8_t kept[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    QVERIFY(std::memcmp(r.Options, kept, 4) == 0);
    QCOMPARE(int(r.Reserved), 0x5555);
  }

  // Unlike the transmit flags, any nonzero value ticks this box. It is read back as 1, so a stored
  // 2 does not survive.
  void flowControlShowsAnyEnable_data() {
    QTest::addColumn<int>("enable");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("2") << 2 << true;
    QTest::newRow("1") << 1 << true;
    QTest::newRow("0") << 0 << false;
  }

  void flowControlShowsAnyEnable() {
    QFETCH(int, enable);
    QFETCH(bool, ticked);
    auto flow = Made<TVMRavik_FlowControl>(2);
    Ravik_FlowControl_T r{2, 0, uint16_t(enable)};
    flow->SyncParameter(r, {});
    QCOMPARE(flow->PortFrames[1]->chkEnableFlowCtrl->isChecked(), ticked);
    flow->GetParameter(&r, nullptr);
    QCOMPARE(int(r.Enable), ticked ? 1 : 0);
  }

  void phyRecordRoundTrips() {
    auto phy = Made<TVMRavik_RWPHY>(1);
    TfrmRavik_RWPHY* f = phy->PortFrames[0];
    Ravik_WritePHY_T r{1, 0, 0x0001, 0x1200, 0x0000};
    phy->SyncParameter(r, {});
    // Values are shown as four hex digits with leading zeros, so 1 appears as 0001.
    QCOMPARE(f->mePHYAddress->text(), QString("0001"));
    QCOMPARE(f->mePHYData->text(), QString("1200"));
    QCOMPARE(f->meRegisterAddress->text(), QString("0000"));
    QVERIFY(!f->mePHYAddress->isVisible());
    // Filled with 0xFFFF, so all three fields must be written, including the address whose edit is
    // hidden.
    Ravik_WritePHY_T back{1, 0, 0xFFFF, 0xFFFF, 0xFFFF};
    QCOMPARE(phy->GetParameter(&back, nullptr), uint16_t(1));
    QCOMPARE(int(back.PHYAddress), 0x0001);
    QCOMPARE(int(back.PHYData), 0x1200);
    QCOMPARE(int(back.RegisterAddress), 0x0000);
  }

  void phyEditsTakeHexOnly() {
    auto phy = Made<TVMRavik_RWPHY>(2);
    TfrmRavik_RWPHY* f = phy->PortFrames[1];
    phy->activateWindow();
    for (QLineEdit* edit : {f->meRegisterAddress, f->mePHYData}) {
      edit->setFocus();
      edit->clear();
      // Typing has to start at the first of the four places, wherever clearing left the cursor.
      edit->setCursorPosition(0);
      // The g, x and Z are dropped and the letters raised to capitals, leaving 1, B, A and 9. The
      // last 0 finds no fifth place.
      QTest::keyClicks(edit, "g1bxa9Z0");
      QCOMPARE(edit->text(), QString("1BA9"));
    }
    Ravik_WritePHY_T back{2, 0, 0, 0, 0};
    phy->GetParameter(&back, nullptr);
    QCOMPARE(int(back.PHYData), 0x1BA9);
    QCOMPARE(int(back.RegisterAddress), 0x1BA9);
  }

  // Two digits leave two of the four places free, which counts as an error rather than as 0x12.
  // The fields are converted one by one into the record, so after the exception it is only partly
  // updated and must not be used.
  void phyFreePlacesAreAConversionError() {
    auto phy = Made<TVMRavik_RWPHY>(1);
    TfrmRavik_RWPHY* f = phy->PortFrames[0];
    f->mePHYData->clear();
    f->mePHYData->setCursorPosition(0);
    QTest::keyClicks(f->mePHYData, "12");
    Ravik_WritePHY_T back{1, 0, 0x7777, 0x7777, 0x7777};
    QVERIFY_THROWS_EXCEPTION(ConversionError, phy->GetParameter(&back, nullptr));
    QCOMPARE(int(back.PHYAddress), 0);  // converted before the bad field
    QCOMPARE(int(back.PHYData), 0x7777);
  }

  void screenshots() {
    auto media = Made<TVMRavik_MediaType>(1);
    media->SyncParameter(Media(1, 7, 0x0F), {});
    QVERIFY(media->grab().save(KORVEX_SCREENSHOT_DIR "/media_type_component.png"));
    // Unlike the media component above, this one and the next get no record, so the pictures show
    // them as Initial leaves them.
    auto tx = Made<TVMRavik_TxXTrailerSetup>(1);
    QVERIFY(tx->grab().save(KORVEX_SCREENSHOT_DIR "/tx_xtrailer_component.png"));
    auto phy = Made<TVMRavik_RWPHY>(1);
    QVERIFY(phy->grab().save(KORVEX_SCREENSHOT_DIR "/phy_register_component.png"));
  }
};

QTEST_MAIN(SettingComponentsTest)
#include "setting_components_qtest.moc"
