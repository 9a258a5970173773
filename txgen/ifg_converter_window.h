#pragma once
// The "IFG Converter" tool window: a speed, a frame size and a gap tried out on a converter.
// Closing only hides it; the next opening shows the same values.

#include <QWidget>

#include <cstdint>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace txgen {

class TVMIFGConverter;

class TfrmIFGConverter : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmIFGConverter(QWidget* parent = nullptr);

  uint8_t GapGranularity = 4;
  QGroupBox* GroupBox1;
  QLabel* Label2;
  QLabel* Label1;
  QLabel* Label3;
  QComboBox* ComboBox1;
  QLineEdit* Edit1;
  QLineEdit* edtGap;
  TVMIFGConverter* VMIFGConverter1;
  QGroupBox* GroupBox2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPlainTextEdit* Memo1;

  void Edit1Change();
  void ComboBox1Change();
  void edtGapExit();
  void Button1Click();
  void Button2Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  uint8_t SpeedIndex() const;
};

}  // namespace txgen
