#pragma once
// The DI offset edit of both X-trailer frames: only digits get in, typed or pasted, and leaving
// it lowers a value of 2048 or more to 2047, the largest offset.

#include <QLineEdit>

#include <cstdint>
#include <optional>

namespace portsetup {

inline constexpr int kLargestDiOffset = 2047;

class DiOffsetEdit : public QLineEdit {
 public:
  explicit DiOffsetEdit(QWidget* parent = nullptr);

  void edtDI_OffsetExit();
  // The offset as 16 bits; controls::EConvertError when the text is no decimal number (marked
  // as reported when leaving the edit just showed it for the same text).
  uint16_t value() const;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The text whose error leaving the edit showed, until the text changes or the next value()
  // takes the mark.
  mutable std::optional<QString> reported_;
};

}  // namespace portsetup
