#pragma once
#include <QFrame>

#include <array>
#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;

namespace controls {

// The IPv4 address input: four octet boxes separated by dots. Each box keeps 0..255, the focus
// moves on after three digits or a "."; OnIPChange fires after every change of a box.
class TVMIPEditor : public QFrame {
  Q_OBJECT

 public:
  explicit TVMIPEditor(QWidget* parent = nullptr);

  // The four box texts joined by ".", as they stand.
  std::string GetIP() const;
  // The dotted text split into the four boxes, unconverted (each part at most 3 characters).
  void SetIP(const std::string& text);

  uint8_t GetIPField1() { return GetIPField(0); }
  uint8_t GetIPField2() { return GetIPField(1); }
  uint8_t GetIPField3() { return GetIPField(2); }
  uint8_t GetIPField4() { return GetIPField(3); }
  void SetIPField1(uint8_t value) { SetIPField(0, value); }
  void SetIPField2(uint8_t value) { SetIPField(1, value); }
  void SetIPField3(uint8_t value) { SetIPField(2, value); }
  void SetIPField4(uint8_t value) { SetIPField(3, value); }

  QLineEdit* Field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

 signals:
  void OnIPChange();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The box's text converted into its kept octet; false (and the error shown) when it is none.
  bool ReadOctet(int index);
  uint8_t GetIPField(int index);
  void SetIPField(int index, uint8_t value);
  void FieldChange(int index);
  bool FieldKeyPress(int index, const QKeyEvent& key);
  void FieldExit(int index);
  void SetFieldText(int index, const QString& text);
  void FocusField(int index, bool select);
  void Layout();

  std::array<QLineEdit*, 4> fields_{};
  std::array<QLabel*, 3> dots_{};
  std::array<uint8_t, 4> octets_{};
  bool setting_text_ = false;
};

}  // namespace controls
