#pragma once
// The media type component: a forced speed and duplex, or auto-negotiation with the abilities the
// port advertises, edited as one Ravik_SetMediaType_T.

#include "device/KorvexAPI.h"
#include "portsetup/setting_component.h"

#include <QWidget>

#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QTabWidget;

// The component's screen record: part of its interface, read and written by nothing.
struct Ravik_SetMediaType_GUI_T {
  uint8_t Reserved[8] = {};
};

class TFrmRavik_MediaType : public QWidget {
 public:
  explicit TFrmRavik_MediaType(QWidget* parent = nullptr);

  QTabWidget* pgcMediaType = nullptr;
  QWidget* tbsForce = nullptr;
  QWidget* tbsNway = nullptr;
  QCheckBox* chkForced1 = nullptr;
  QWidget* pnlFoced = nullptr;
  // 10M Half, 10M Full, 100M Half, 100M Full, then the two 1000M buttons that never show.
  QRadioButton* rb10MHalf_Forced = nullptr;
  QRadioButton* rb10MFull_Forced = nullptr;
  QRadioButton* rb100MHalf_Forced = nullptr;
  QRadioButton* rb100MFull_Forced = nullptr;
  QRadioButton* rb1000MHalf_Forced = nullptr;
  QRadioButton* rb1000MFull_Forced = nullptr;
  QButtonGroup* forcedGroup = nullptr;
  QCheckBox* chkNway = nullptr;
  QWidget* pnlNWay = nullptr;
  // Ability bits 0 to 5.
  QCheckBox* chk10MHalf_Nway = nullptr;
  QCheckBox* chk10MFull_Nway = nullptr;
  QCheckBox* chk100MHalf_Nway = nullptr;
  QCheckBox* chk100MFull_Nway = nullptr;
  QCheckBox* chk1000MHalf_Nway = nullptr;
  QCheckBox* chk1000MFull_Nway = nullptr;
  QLabel* lblCapability = nullptr;

  QRadioButton* forcedButton(int index) const;
  QCheckBox* abilityBox(int bit) const;

  void chkForced1Click();
  void chkNwayClick();

 private:
  void setForcedButtonsEnabled(bool enabled);
  void setAbilityBoxesEnabled(bool enabled);
};

class TVMRavik_MediaType : public portsetup::SettingComponent<TFrmRavik_MediaType> {
 public:
  explicit TVMRavik_MediaType(QWidget* parent = nullptr) : SettingComponent(parent) {}

  void Initial(uint8_t port_index, TVMRavik_MediaType* owner) { InitialFrame(port_index, owner); }
  uint16_t SyncParameter(Ravik_SetMediaType_T record, Ravik_SetMediaType_GUI_T screen);
  uint16_t GetParameter(Ravik_SetMediaType_T* record, Ravik_SetMediaType_GUI_T* screen);
};
