#pragma once
#include <QLineEdit>

#include <limits>
#include <string>

namespace controls {

// An edit box for a floating-point value: keys that would make the text no number or leave the
// bounds are refused; without the focus it shows the value formatted, right-aligned.
class TNumberEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TNumberEdit(QWidget* parent = nullptr);

  double Value() const { return value_; }
  void SetValue(double value);
  void SetMin(double bound) { min_ = bound; }
  void SetMax(double bound) { max_ = bound; }
  bool IsInField(double value) const { return min_ <= value && value <= max_; }
  void SetFormatString(const std::string& format) { format_ = format; }
  const std::string& FormatString() const { return format_; }
  bool ShowFormatted() const { return show_formatted_; }
  const std::string& RawText() const { return raw_text_; }

 signals:
  void OnChange();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Change();
  void ShowText(const std::string& text);
  void SetShowFormatted(bool formatted);

  double value_ = 0;
  double min_ = -std::numeric_limits<double>::infinity();
  double max_ = std::numeric_limits<double>::infinity();
  bool show_formatted_ = true;
  std::string raw_text_ = "0";
  std::string format_;
  bool key_accepted_ = false;
  bool showing_ = false;
};

}  // namespace controls
