/*
 * Lets the user edit a byte pattern held in pattern_, of which the first pattern_length_ bytes
 * count. Each button handler only asks for a name or a number and hands it to a step that checks
 * it and does the work, so those steps can also be called without the first dialog. Loading and
 * setting a length both end in ShowPattern, which keeps the length, its label and the hex view in
 * agreement.
 */
#include "controls/hex_editor_frame.h"

#include "controls/control_styles.h"
#include "controls/convert_error.h"
#include "controls/hex_memo.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

namespace controls {
namespace {

const char* const kStartFolder = "./config/tmp";
const char* const kVheFilter = "VelmoraHexData(*.vhe)";

QPushButton* button(QWidget* parent, const char* caption, QRect geometry) {
  auto* b = new QPushButton(QString::fromUtf8(caption), parent);
  geometry.setWidth(std::max(geometry.width(), b->sizeHint().width()));  // the caption fits
  b->setGeometry(geometry);
  return b;
}

}  // namespace

TfamHEXEditor::TfamHEXEditor(QWidget* parent)
    : QWidget(parent),
      hex_memo_(new THexMemo(this)),
      btn_load_(button(this, KorvexText::tr("&Load From File"), {18, 226, 81, 25})),
      btn_save_(button(this, KorvexText::tr("&Save To File"), {122, 226, 81, 25})),
      btn_length_(button(this, KorvexText::tr("Set Data Length"), {402, 226, 89, 25})),
      label1_(new QLabel(KorvexText::tr("Data Pattern Length :"), this)),
      lbl_length_(new QLabel(QStringLiteral("        "), this)) {
  resize(616, 259);
  hex_memo_->setGeometry(9, 10, 600, 201);
  hex_memo_->SetAddressColor(Qt::blue);
  hex_memo_->setFont(FixedFont(11));
  // Where the font is wider than the layout's, the length and its button move right.
  label1_->move(234, 232);
  // The label must have its final size before the next line reads its right edge.
  label1_->adjustSize();
  lbl_length_->setGeometry(std::max(360, label1_->geometry().right() + 6), 232, 40,
                           label1_->height());
  // The length label is 40 wide, so 42 leaves a gap of 2; with the label at its usual 360 this
  // gives the button's usual 402.
  btn_length_->move(std::max(402, lbl_length_->geometry().left() + 42), 226);
  connect(btn_load_, &QPushButton::clicked, this, &TfamHEXEditor::btnLoadClick);
  connect(btn_save_, &QPushButton::clicked, this, &TfamHEXEditor::btnSaveClick);
  connect(btn_length_, &QPushButton::clicked, this, &TfamHEXEditor::btnLengthClick);
}

void TfamHEXEditor::ShowPattern(int length) {
  // Only the length changes here. Going from 100 to 16 leaves the other 84 bytes in pattern_, and
  // going back to 100 shows them again.
  pattern_length_ = std::clamp(length, 0, kMaxLength);
  lbl_length_->setText(QString::number(pattern_length_));
  // The view is given pattern_ itself with borrow set; SavePatternFile writes from that same array
  // and does not ask the view for bytes.
  hex_memo_->EditBuffer(pattern_.data(), static_cast<uint32_t>(pattern_length_), true);
}

void TfamHEXEditor::btnLoadClick() {
  const QString name = QFileDialog::getOpenFileName(
      this, QString(), QString::fromLatin1(kStartFolder), QString::fromLatin1(kVheFilter));
  if (!name.isEmpty()) LoadPatternFile(name.toStdString());
}

void TfamHEXEditor::LoadPatternFile(const std::string& name) {
  std::error_code error;
  // With an error_code, exists returns false on failure and does not throw, so a path that cannot
  // be examined gets the same message as a missing file.
  if (!std::filesystem::exists(name, error)) {
    platform::message_box(KorvexText::tr("File Not Exists!"), KorvexText::tr("Error"),
                          platform::Buttons::Ok, platform::Icon::Warning);
    return;
  }
  const auto bytes = LoadVheFile(name);
  // Nothing has been touched yet, so a load without a result keeps the current pattern and length.
  if (!bytes) return;
  std::copy(bytes->begin(), bytes->end(), pattern_.begin());
  ShowPattern(static_cast<int>(bytes->size()));
}

void TfamHEXEditor::btnSaveClick() {
  // The dialog's own overwrite question is off because SavePatternFile asks it, about the name
  // VheFileName returns, which is the one written.
  const QString name = QFileDialog::getSaveFileName(
      this, QString(), QString::fromLatin1(kStartFolder), QString::fromLatin1(kVheFilter), nullptr,
      QFileDialog::DontConfirmOverwrite);
  if (!name.isEmpty()) SavePatternFile(name.toStdString());
}

void TfamHEXEditor::SavePatternFile(const std::string& chosen) {
  const std::string name = VheFileName(chosen);
  std::error_code error;
  if (std::filesystem::exists(name, error) &&
      platform::message_box(KorvexText::tr("File Already Exists,Overwrite It?"),
                            KorvexText::tr("Warning"), platform::Buttons::YesNo,
                            platform::Icon::Warning) == platform::Answer::No)
    return;
  SaveVheFile(name, pattern_.data(), static_cast<std::size_t>(pattern_length_));
}

void TfamHEXEditor::btnLengthClick() {
  bool ok = false;
  const QString caption = KorvexText::tr("Input The Length of Data");
  const QString answer = QInputDialog::getText(this, caption, caption, QLineEdit::Normal,
                                               QString::number(pattern_length_), &ok);
  if (ok) SetDataLength(answer.toStdString());
}

void TfamHEXEditor::SetDataLength(const std::string& answer) {
  try {
    const int32_t n = decimal_int_or_throw(answer);
    // Both limits are themselves accepted: 16 passes and 15 is refused. A refused number leaves
    // the pattern and its length as they were.
    if (n > kMaxLength)
      platform::message_box(
          platform::fill_text(KorvexText::tr("Please Input a Integer Less Than %1"),
                              {std::to_string(kMaxLength)}),
          "");
    else if (n < kMinLength)
      platform::message_box(
          platform::fill_text(KorvexText::tr("Please Input a Integer Greate Than %1"),
                              {std::to_string(kMinLength)}),
          "");
    else
      ShowPattern(n);
  } catch (const EConvertError& e) {
    // Text that decimal_int_or_throw rejects ends here, before ShowPattern is reached, so the old
    // length stays.
    report_convert_error(e);
  }
}

}  // namespace controls
