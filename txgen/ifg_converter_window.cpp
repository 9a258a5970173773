/*
 * Builds a window that drives the converter control from a speed, a frame size and a gap, and
 * prints its results in a text box. Speed and frame size are passed on at each text change, the
 * gap only when its box loses the focus. The frame size and gap texts go through WithInteger, so
 * one that does not convert is reported and leaves the control as it was. The speed handler also
 * sets GapGranularity, which the other handlers pass along with their own values.
 */
#include "txgen/ifg_converter_window.h"

#include "controls/convert_error.h"
#include "txgen/exact_decimal.h"
#include "txgen/ifg_converter_view.h"
#include "platform/ui_text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <array>

namespace txgen {
namespace {

// Must keep the order of UnitIndex, because Button2Click looks names up by unit type - 1.
constexpr std::array<const char*, kUnitCount> kUnitNames = {
    "nSec",         "uSec",         "mSec",          "Sec",           "packet/Sec",
    "%Utilization", "DataBits/Sec", "FrameBits/Sec", "TotalBits/Sec", "BitTime"};

QLabel* AddLabel(QWidget* parent, const char* text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->move(x, y);
  return label;
}

// The number the class library reads from an edit box; a conversion error is shown.
template <typename Use>
void WithInteger(const QLineEdit* edit, Use use) {
  try {
    // The use step runs only if the conversion did not throw, so a bad text never reaches the
    // converter.
    use(controls::decimal_int_or_throw(edit->text().toStdString()));
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
  }
}

}  // namespace

TfrmIFGConverter::TfrmIFGConverter(QWidget* parent) : QWidget(parent) {
  setWindowTitle(KorvexText::tr("IFG Converter"));
  resize(414, 214);
  // The layout is made for an 11-pixel font.
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
  GroupBox1 = new QGroupBox(this);
  GroupBox1->setGeometry(4, 0, 181, 168);
  Label2 = AddLabel(GroupBox1, KorvexText::tr("Speed (M) :"), 8, 18);
  Label1 = AddLabel(GroupBox1, KorvexText::tr("Frame Size :"), 8, 48);
  Label3 = AddLabel(GroupBox1, KorvexText::tr("Gap Value :"), 8, 76);
  ComboBox1 = new QComboBox(GroupBox1);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->addItems({"10", "100", "1000"});
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setGeometry(72, 16, 100, 21);
  Edit1 = new QLineEdit("60", GroupBox1);
  Edit1->setObjectName("Edit1");
  Edit1->setGeometry(72, 44, 100, 21);
  edtGap = new QLineEdit("960", GroupBox1);
  edtGap->setObjectName("edtGap");
  edtGap->setGeometry(72, 76, 100, 21);
  edtGap->installEventFilter(this);
  VMIFGConverter1 = new TVMIFGConverter(GroupBox1);
  VMIFGConverter1->setGeometry(10, 102, 160, 58);
  GroupBox2 = new QGroupBox(this);
  GroupBox2->setGeometry(190, 0, 201, 168);
  Button1 = new QPushButton(KorvexText::tr("Get IFG Value"), GroupBox2);
  Button1->setGeometry(8, 16, 75, 25);
  Button2 = new QPushButton(KorvexText::tr("Get Unit Type"), GroupBox2);
  Button2->setGeometry(95, 16, 75, 25);
  Memo1 = new QPlainTextEdit(GroupBox2);
  Memo1->setGeometry(8, 56, 185, 89);

  // The view type comes first, so that the refresh in SetUnitDisplay has captions to fill. Unit 0
  // keeps the preset unit. As this is the first speed set, the gap starts at 96 bit times; the 960
  // in edtGap counts only once that box has been left.
  VMIFGConverter1->SetViewType(0);
  VMIFGConverter1->SetUnitDisplay(8, 60, 0, SpeedIndex(), GapGranularity);

  // Connected after the preset texts are in place, so building the window does not run the
  // handlers.
  connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
  connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

// The items 10, 100 and 1000 give 0, 1 and 2, the indexes of the core's speed table. 255 makes the
// core keep the speed it has.
uint8_t TfrmIFGConverter::SpeedIndex() const {
  // A typed text selects the item it equals, else none; no item passes as 255.
  return static_cast<uint8_t>(ComboBox1->findText(ComboBox1->currentText(), Qt::MatchExactly));
}

// Runs at each change of the text, so an empty box is skipped: clearing it to type another number
// shows no error. Handing the current unit type back keeps the selection.
void TfrmIFGConverter::Edit1Change() {
  if (Edit1->text().isEmpty()) return;
  WithInteger(Edit1, [this](int32_t n) {
    VMIFGConverter1->SetUnitDisplay(8, static_cast<uint16_t>(n),
                                    static_cast<uint8_t>(VMIFGConverter1->GetUnitType()),
                                    SpeedIndex(), GapGranularity);
  });
}

void TfrmIFGConverter::ComboBox1Change() {
  if (Edit1->text().isEmpty()) return;
  WithInteger(Edit1, [this](int32_t n) {
    const uint8_t speed = SpeedIndex();
    // Stored before the call, so that later frame size and gap entries use the same granularity: 4
    // for 10 and 100, 8 for 1000 or a text that is no item. The 1 in the call puts the unit box
    // back to nsec.
    GapGranularity = speed <= 1 ? 4 : 8;
    VMIFGConverter1->SetUnitDisplay(8, static_cast<uint16_t>(n), 1, speed, GapGranularity);
  });
}

// The gap counts in bit times and is cut down to the granularity, so 963 becomes 960 at
// granularity 4.
void TfrmIFGConverter::edtGapExit() {
  if (edtGap->text().isEmpty()) return;
  WithInteger(edtGap, [this](int32_t gap) {
    VMIFGConverter1->SetGapDisplay(static_cast<uint32_t>(gap),
                                   static_cast<uint8_t>(VMIFGConverter1->GetUnitType()),
                                   SpeedIndex(), GapGranularity);
  });
}

// The double becomes an exact fraction, and GeneralText then rounds it to 15 significant digits,
// so a whole gap prints as 96 without a point.
void TfrmIFGConverter::Button1Click() {
  Memo1->setPlainText(QString::fromUtf8(platform::fill_text(
      KorvexText::tr("IFG Value = %1"), {GeneralText(mpq_class(VMIFGConverter1->GetIFGValue()))})));
}

// The unit type is the index + 1; 0, for no selection, prints an empty name.
void TfrmIFGConverter::Button2Click() {
  const int unit = VMIFGConverter1->GetUnitType();
  const char* name =
      unit >= 1 && unit <= kUnitCount ? kUnitNames[static_cast<size_t>(unit - 1)] : "";
  Memo1->setPlainText(
      QString::fromUtf8(platform::fill_text(KorvexText::tr("Unit Type = %1"), {name})));
}

bool TfrmIFGConverter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edtGap && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A pop-up or a switch to another window takes the focus without the entry being finished, so
    // the gap is not applied then.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) edtGapExit();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace txgen
