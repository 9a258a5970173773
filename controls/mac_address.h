#pragma once
#include "controls/control_styles.h"

#include <QFrame>

#include <array>
#include <cstdint>
#include <string>

class QLineEdit;

namespace controls {

enum class TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// A MAC address in six two-digit hex boxes with dashes between them. Text is the address as
// "XX-XX-XX-XX-XX-XX"; OnChange tells which box changed.
class TMacAddress : public QFrame {
  Q_OBJECT

 public:
  explicit TMacAddress(QWidget* parent = nullptr);

  // Throws EConvertError for a text that is no MAC address; boxes filled from the pairs before
  // the bad character keep their new values. A shorter text fills the boxes it reaches.
  void SetText(const std::string& text);
  std::string GetText() const { return text_; }
  void SetField(int index, uint8_t value);
  uint8_t GetField(int index) const;
  void FocusEdit(int index);
  void SetCharCase(TEditCharCase charCase);
  TEditCharCase CharCase() const { return char_case_; }
  void SetBorderStyle(TFormBorderStyle style);
  TFormBorderStyle BorderStyle() const { return border_style_; }

  QLineEdit* Box(int index) const { return boxes_[static_cast<std::size_t>(index)].edit; }

 signals:
  void OnChange(int index);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  struct MacAddressBox {
    QLineEdit* edit = nullptr;
    uint8_t value = 0;
  };

  void CheckText(const std::string& text);
  bool SetEditText(int index, char first, char second);
  void BoxChanged(int index);
  void RefreshBoxes();
  void LayoutBoxes();
  bool BoxKey(int index, const QKeyEvent& key);
  void LeaveByTab(bool next);
  QString Cased(QString text) const;
  std::string Compose() const;

  std::array<MacAddressBox, 6> boxes_;
  std::string text_;
  TEditCharCase char_case_ = TEditCharCase::ecNormal;
  TFormBorderStyle border_style_ = TFormBorderStyle::bsSingle;
  bool refreshing_ = false;
  bool leaving_ = false;
};

}  // namespace controls
