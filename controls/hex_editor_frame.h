#pragma once
#include "controls/hex_pattern.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;
class QPushButton;

namespace controls {

class THexMemo;

// The hex pattern editor's frame: a pattern of up to 2000 bytes in a hex view, with buttons to
// load and save it as a .vhe file and to set its length.
class TfamHEXEditor : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMinLength = 16;
  static constexpr int kMaxLength = static_cast<int>(kPatternCapacity);

  explicit TfamHEXEditor(QWidget* parent = nullptr);

  // The buttons: each asks the user, then runs the step below.
  void btnLoadClick();
  void btnSaveClick();
  void btnLengthClick();

  void LoadPatternFile(const std::string& name);
  void SavePatternFile(const std::string& name);
  // The answer to "Input The Length of Data".
  void SetDataLength(const std::string& answer);
  // The first length bytes of the pattern buffer become the pattern shown.
  void ShowPattern(int length);

  uint8_t* PatternData() { return pattern_.data(); }
  int PatternLength() const { return pattern_length_; }
  THexMemo* HexMemo() const { return hex_memo_; }
  QLabel* LengthLabel() const { return lbl_length_; }

 private:
  std::array<uint8_t, kPatternCapacity> pattern_{};
  int pattern_length_ = 0;
  THexMemo* hex_memo_;
  QPushButton* btn_load_;
  QPushButton* btn_save_;
  QPushButton* btn_length_;
  QLabel* label1_;
  QLabel* lbl_length_;
};

}  // namespace controls
