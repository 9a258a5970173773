/*
 * Shows a port's media type as two tab pages, forced speed and auto-negotiation, and moves it
 * between the widgets and the device record. The two mode boxes exclude each other: each one's
 * toggled handler sets the other and enables or disables the choices of both pages.
 * SyncParameter() fills the frame of the record's port, and GetParameter() reads it back, ticking
 * 10M Half when no usable choice is made. One index order runs through all of it: speed names,
 * forced codes, ability bits and widget rows.
 */
#include "portsetup/media_type_component.h"
#include "platform/ui_text.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

namespace {

constexpr int kForcedCodes = 4;     // 0..3: 10 half, 10 full, 100 half, 100 full
constexpr int kAbilityBits = 6;     // bits 0..5
constexpr int kVisibleChoices = 4;  // the 1000M choices never show
// Auto codes are 4 plus the index of the highest ticked visible speed: 4 for 10M Half up to 7 for
// 100M Full.
constexpr uint8_t kFirstAutoCode = 4;
constexpr uint8_t kLastAutoCode = 7;

const char* const kSpeedNames[] = {
    KORVEX_TEXT_NOOP("KorvexText", "10M Half"),   KORVEX_TEXT_NOOP("KorvexText", "10M Full"),
    KORVEX_TEXT_NOOP("KorvexText", "100M Half"),  KORVEX_TEXT_NOOP("KorvexText", "100M Full"),
    KORVEX_TEXT_NOOP("KorvexText", "1000M Half"), KORVEX_TEXT_NOOP("KorvexText", "1000M Full")};

// The index picks both the caption and the row: index 3 is "100M Full" at y = 2 + 19 * 3 = 59.
// Hidden choices are still created, so their ability bits can be held.
template <typename Button>
Button* Choice(QWidget* parent, const QString& name, int index) {
  auto* b = new Button(KorvexText::tr(kSpeedNames[index]), parent);
  b->setObjectName(name);
  b->setGeometry(12, 2 + 19 * index, 120, 19);
  b->setVisible(index < kVisibleChoices);
  return b;
}

// A page with its mode box at the top and the panel of its six choices below.
struct ModePage {
  QWidget* page;
  QCheckBox* box;
  QWidget* panel;
};

ModePage AddModePage(QTabWidget* tabs, const QString& page_name, const QString& caption,
                     const QString& box_name, const QString& box_caption,
                     const QString& panel_name) {
  // Made without a parent because addTab() hands the page to the tab widget, which then owns it.
  auto* page = new QWidget();
  page->setObjectName(page_name);
  tabs->addTab(page, caption);
  auto* box = new QCheckBox(box_caption, page);
  box->setObjectName(box_name);
  box->setGeometry(8, 6, 150, 20);
  auto* panel = new QWidget(page);
  panel->setObjectName(panel_name);
  panel->setGeometry(8, 26, 200, 104);
  return {page, box, panel};
}

}  // namespace

TFrmRavik_MediaType::TFrmRavik_MediaType(QWidget* parent) : QWidget(parent) {
  setObjectName("FrmRavik_MediaType");
  resize(217, 163);
  pgcMediaType = new QTabWidget(this);
  pgcMediaType->setObjectName("pgcMediaType");
  pgcMediaType->setGeometry(0, 0, 217, 163);

  const ModePage forced = AddModePage(pgcMediaType, "tbsForce", KorvexText::tr("Command"),
                                      "chkForced1", KorvexText::tr("Forced"), "pnlFoced");
  tbsForce = forced.page;
  chkForced1 = forced.box;
  pnlFoced = forced.panel;
  rb10MHalf_Forced = Choice<QRadioButton>(pnlFoced, "rb10MHalf_Forced", 0);
  rb10MFull_Forced = Choice<QRadioButton>(pnlFoced, "rb10MFull_Forced", 1);
  rb100MHalf_Forced = Choice<QRadioButton>(pnlFoced, "rb100MHalf_Forced", 2);
  rb100MFull_Forced = Choice<QRadioButton>(pnlFoced, "rb100MFull_Forced", 3);
  rb1000MHalf_Forced = Choice<QRadioButton>(pnlFoced, "rb1000MHalf_Forced", 4);
  rb1000MFull_Forced = Choice<QRadioButton>(pnlFoced, "rb1000MFull_Forced", 5);
  forcedGroup = new QButtonGroup(this);
  // The group makes the six buttons exclusive, with each button's id equal to its index.
  for (int i = 0; i < kAbilityBits; ++i) forcedGroup->addButton(forcedButton(i), i);

  const ModePage nway = AddModePage(pgcMediaType, "tbsNway", KorvexText::tr("NW- Ability"),
                                    "chkNway", KorvexText::tr("Auto-Negotiation"), "pnlNWay");
  tbsNway = nway.page;
  chkNway = nway.box;
  pnlNWay = nway.panel;
  chk10MHalf_Nway = Choice<QCheckBox>(pnlNWay, "chk10MHalf_Nway", 0);
  chk10MFull_Nway = Choice<QCheckBox>(pnlNWay, "chk10MFull_Nway", 1);
  chk100MHalf_Nway = Choice<QCheckBox>(pnlNWay, "chk100MHalf_Nway", 2);
  chk100MFull_Nway = Choice<QCheckBox>(pnlNWay, "chk100MFull_Nway", 3);
  chk1000MHalf_Nway = Choice<QCheckBox>(pnlNWay, "chk1000MHalf_Nway", 4);
  chk1000MFull_Nway = Choice<QCheckBox>(pnlNWay, "chk1000MFull_Nway", 5);
  lblCapability = new QLabel(KorvexText::tr("Advertise the above link capability !!"), pnlNWay);
  lblCapability->setObjectName("lblCapability");
  lblCapability->setStyleSheet("color: blue;");
  lblCapability->setGeometry(0, 80, 200, 16);

  // Auto-negotiation until a record says otherwise.
  chkNway->setChecked(true);
  // The mode box was ticked before the handlers are connected, so its rule did not run and the
  // forced buttons are disabled by hand.
  setForcedButtonsEnabled(false);
  // The rules fire for changes made by code as well as by the user.
  connect(chkForced1, &QCheckBox::toggled, this, [this] { chkForced1Click(); });
  connect(chkNway, &QCheckBox::toggled, this, [this] { chkNwayClick(); });
}

// The order must stay that of kSpeedNames and of the record's codes; index must be 0 to 5, as
// nothing checks it.
QRadioButton* TFrmRavik_MediaType::forcedButton(int index) const {
  QRadioButton* const buttons[] = {rb10MHalf_Forced,  rb10MFull_Forced,   rb100MHalf_Forced,
                                   rb100MFull_Forced, rb1000MHalf_Forced, rb1000MFull_Forced};
  return buttons[index];
}

// The position in the array is the bit number in the record's Ability; bit must be 0 to 5.
QCheckBox* TFrmRavik_MediaType::abilityBox(int bit) const {
  QCheckBox* const boxes[] = {chk10MHalf_Nway,  chk10MFull_Nway,   chk100MHalf_Nway,
                              chk100MFull_Nway, chk1000MHalf_Nway, chk1000MFull_Nway};
  return boxes[bit];
}

void TFrmRavik_MediaType::setForcedButtonsEnabled(bool enabled) {
  for (int i = 0; i < kAbilityBits; ++i) forcedButton(i)->setEnabled(enabled);
}

void TFrmRavik_MediaType::setAbilityBoxesEnabled(bool enabled) {
  for (int bit = 0; bit < kAbilityBits; ++bit) abilityBox(bit)->setEnabled(enabled);
}

// Runs on a change of the box. Setting chkNway here runs chkNwayClick(), which sets chkForced1 to
// the state it already has; toggled fires only on a change, so the exchange ends there.
void TFrmRavik_MediaType::chkForced1Click() {
  if (chkForced1->isChecked()) {
    setForcedButtonsEnabled(true);
    // Forced mode starts at 10M Half, so a caller wanting another speed must select it after
    // ticking the box.
    rb10MHalf_Forced->setChecked(true);
    chkNway->setChecked(false);
    // The boxes are only disabled; their ticks stay and still go into the record's Ability.
    setAbilityBoxesEnabled(false);
    return;
  }
  // An exclusive group keeps one button checked: it lets go for the clearing only.
  forcedGroup->setExclusive(false);
  for (int i = 0; i < kAbilityBits; ++i) forcedButton(i)->setChecked(false);
  forcedGroup->setExclusive(true);
  setForcedButtonsEnabled(false);
  chkNway->setChecked(true);
  setAbilityBoxesEnabled(true);
  pgcMediaType->setCurrentWidget(tbsNway);
}

// The mirror of chkForced1Click(). Unticking this box turns forced mode on, so one of the two
// modes is always chosen; the nested handler also selects 10M Half, or on ticking clears the
// forced buttons.
void TFrmRavik_MediaType::chkNwayClick() {
  if (chkNway->isChecked()) {
    setAbilityBoxesEnabled(true);
    chkForced1->setChecked(false);
    setForcedButtonsEnabled(false);
  } else {
    setAbilityBoxesEnabled(false);
    chkForced1->setChecked(true);
    setForcedButtonsEnabled(true);
  }
}

// Returns 0 when the port has no frame, else 1. A MediaType above 7 leaves the mode as it is, but
// the ability boxes are still set.
uint16_t TVMRavik_MediaType::SyncParameter(Ravik_SetMediaType_T record, Ravik_SetMediaType_GUI_T) {
  TFrmRavik_MediaType* f = FrameOfPort(record.Port);
  if (!f) return 0;
  if (record.MediaType < kForcedCodes) {
    // The mode box comes first: its handler selects 10M Half, which would otherwise overwrite the
    // speed set on the next line.
    f->chkForced1->setChecked(true);
    f->forcedButton(record.MediaType)->setChecked(true);
    f->pgcMediaType->setCurrentWidget(f->tbsForce);
  } else if (record.MediaType <= kLastAutoCode) {
    // The exact auto code is not kept; GetParameter() works it out again from the ticked boxes.
    // Ability 0x0F ticks the four visible ones and reads back as 7.
    f->chkNway->setChecked(true);
    f->pgcMediaType->setCurrentWidget(f->tbsNway);
  }
  for (int bit = 0; bit < kAbilityBits; ++bit)
    f->abilityBox(bit)->setChecked(record.Ability & (1u << bit));
  return 1;
}

// Writes only MediaType and Ability, and needs Port filled in beforehand to find the frame. A null
// record or a port without a frame returns 0 with nothing written.
uint16_t TVMRavik_MediaType::GetParameter(Ravik_SetMediaType_T* record, Ravik_SetMediaType_GUI_T*) {
  TFrmRavik_MediaType* f = record ? FrameOfPort(record->Port) : nullptr;
  if (!f) return 0;
  if (f->chkForced1->isChecked()) {
    int code = 0;
    while (code < kForcedCodes && !f->forcedButton(code)->isChecked()) ++code;
    // None of the four visible speeds is selected, which includes a hidden 1000M button being the
    // checked one. The fallback is shown on the page too, so the frame and the record agree.
    if (code == kForcedCodes) {
      f->rb10MHalf_Forced->setChecked(true);
      code = 0;
    }
    record->MediaType = static_cast<uint8_t>(code);
  } else {
    // Searches downwards from 100M Full. With 10M Half and 100M Half ticked it stops at 2, giving
    // MediaType 4 + 2 = 6 and Ability 0x05.
    int highest = kVisibleChoices - 1;
    while (highest >= 0 && !f->abilityBox(highest)->isChecked()) --highest;
    // Hidden 1000M ticks do not count here: Ability 0x10 alone ends in this branch and becomes
    // MediaType 4 with Ability 0x11.
    if (highest < 0) {
      f->chk10MHalf_Nway->setChecked(true);
      highest = 0;
    }
    record->MediaType = static_cast<uint8_t>(kFirstAutoCode + highest);
  }
  // Collected last, so that a box ticked by the fallback above is included. All six bits are read
  // in forced mode as well.
  uint8_t ability = 0;
  for (int bit = 0; bit < kAbilityBits; ++bit)
    if (f->abilityBox(bit)->isChecked()) ability = static_cast<uint8_t>(ability | (1u << bit));
  record->Ability = ability;
  return 1;
}
