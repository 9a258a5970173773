#pragma once
// The PHY register component: a register address and a data value typed in hexadecimal, turned
// into a Ravik_WritePHY_T. No window hosts it and nothing passes its record to the device
// library, whose PHY write takes its own layout (Ravik_WritePHYArgs_T).

#include "portsetup/setting_component.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;

struct Ravik_WritePHY_T {
  uint8_t Port;  // 1 or 2
  uint8_t Reserved;
  uint16_t PHYAddress;
  uint16_t PHYData;
  uint16_t RegisterAddress;
};
static_assert(sizeof(Ravik_WritePHY_T) == 8);
static_assert(offsetof(Ravik_WritePHY_T, PHYAddress) == 2);
static_assert(offsetof(Ravik_WritePHY_T, PHYData) == 4);
static_assert(offsetof(Ravik_WritePHY_T, RegisterAddress) == 6);

// The component's screen record: part of its interface, read and written by nothing.
struct Ravik_WritePHY_GUI_T {
  uint8_t Reserved[8] = {};
};

class TfrmRavik_RWPHY : public QWidget {
 public:
  explicit TfrmRavik_RWPHY(QWidget* parent = nullptr);
  QGroupBox* gbRWPHY = nullptr;
  QLabel* lblRegisterAddress = nullptr;
  QLineEdit* meRegisterAddress = nullptr;
  QLabel* lblPHYData = nullptr;
  QLineEdit* mePHYData = nullptr;
  QLabel* lblPHYAddress = nullptr;  // the address row never shows
  QLineEdit* mePHYAddress = nullptr;
};

class TVMRavik_RWPHY : public portsetup::SettingComponent<TfrmRavik_RWPHY> {
 public:
  explicit TVMRavik_RWPHY(QWidget* parent = nullptr) : SettingComponent(parent) {}
  void Initial(uint8_t port_index, TVMRavik_RWPHY* owner) { InitialFrame(port_index, owner); }
  uint16_t SyncParameter(Ravik_WritePHY_T record, Ravik_WritePHY_GUI_T screen);
  // ConversionError for a field that is not four hex digits; the fields before it keep their
  // new values.
  uint16_t GetParameter(Ravik_WritePHY_T* record, Ravik_WritePHY_GUI_T* screen);
};
