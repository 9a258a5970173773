#pragma once
#include <QFrame>

#include <array>
#include <cstdint>
#include <optional>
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

  // The four box texts joined by ".", as they stand; the text SetIP kept, while it keeps one.
  std::string GetIP() const;
  // A dotted quad of octets 0..255 (one to three digits each) goes into the four boxes as it
  // stands. Any other text the boxes cannot show: it is kept whole for GetIP until a box is
  // edited or set by SetIPField, and each box shows its part when that is an octet, else 0.
  void SetIP(const std::string& text);
  // A box was edited by the user since the last SetIP.
  bool Modified() const { return modified_; }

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
  std::optional<std::string> kept_text_;
  bool modified_ = false;
  bool setting_text_ = false;
};

}  // namespace controls
