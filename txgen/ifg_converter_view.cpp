/*
 * Joins the unit box, the rate box and the info pop-up to an IfgConverterCore, which does the
 * arithmetic. A user action reaches a handler through a Qt signal or the event filter; the handler
 * changes the core and then calls ShowState, which copies the core's texts back to the controls.
 * The outer control wraps this frame and sends its setters through one helper that takes the same
 * two steps. As ShowState itself changes the boxes, it has to keep those changes from being
 * handled as user input.
 */
#include "txgen/ifg_converter_view.h"
#include "platform/ui_text.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>

namespace txgen {

// The signals are connected last, so filling the unit box does not run cbUnitChange. Qt deletes
// the child widgets with their parent.
TfrmIFGConvert::TfrmIFGConvert(QWidget* parent) : QWidget(parent) {
  resize(171, 70);
  Label1 = new QLabel(KorvexText::tr("Unit:"), this);
  Label1->move(0, 6);
  Label2 = new QLabel(KorvexText::tr("Rate:"), this);
  Label2->move(0, 35);
  cbUnit = new QComboBox(this);
  cbUnit->setObjectName("cbUnit");
  for (const char* text : kUnitTexts) cbUnit->addItem(QString::fromUtf8(KorvexText::tr(text)));
  cbUnit->setGeometry(32, 3, 129, 19);
  cbRate = new QComboBox(this);
  cbRate->setObjectName("cbRate");
  cbRate->setEditable(true);
  cbRate->setCompleter(nullptr);
  cbRate->setInsertPolicy(QComboBox::NoInsert);
  cbRate->setGeometry(32, 31, 105, 21);
  // lineEdit() returns null until the box is editable, so the filter can be installed only after
  // setEditable.
  cbRate->lineEdit()->installEventFilter(this);
  cbRate->installEventFilter(this);
  btInfo = new QPushButton("V", this);
  btInfo->setObjectName("btInfo");
  btInfo->setGeometry(140, 31, 21, 21);
  pmInfo = new QMenu(this);
  pmInfo->setObjectName("pmInfo");
  lbVersion = new QLabel("Version: Phase 4  2004.11.18", this);
  lbVersion->move(32, 56);
  lbVersion->hide();
  connect(cbUnit, &QComboBox::currentIndexChanged, this, [this] {
    if (!showing_) cbUnitChange();
  });
  connect(btInfo, &QPushButton::clicked, this, [this] { btInfoClick(); });
  connect(pmInfo, &QMenu::triggered, this, [this](QAction* item) { itmInfoOnClick(item); });
}

// Meant for one call per control, since items are only added. The object name carries the item
// number that itmInfoOnClick reads back; the captions stay empty until the core refreshes and
// ShowState runs.
void TfrmIFGConvert::SetViewType(uint32_t type) {
  core_.SetViewType(type);
  for (size_t i = 0; i < core_.InfoCaptions().size(); ++i) {
    QAction* item = pmInfo->addAction(QString());
    item->setObjectName(QString("itmInfo%1").arg(i));
    InfoItems.push_back(item);
  }
}

void TfrmIFGConvert::ShowState() {
  showing_ = true;
  {
    // Clearing and refilling the boxes would emit change signals. Without the blockers and
    // showing_, setting the unit could run cbUnitChange, which calls ShowState again.
    const QSignalBlocker unit_blocker(cbUnit);
    cbUnit->setCurrentIndex(core_.GetUnitType() - 1);
    const QSignalBlocker rate_blocker(cbRate);
    cbRate->clear();
    for (const std::string& entry : core_.RateList())
      cbRate->addItem(QString::fromStdString(entry));
    // Also replaces the typed text with the value in force, so an entry that the core rounded or
    // limited appears in its final form.
    cbRate->setCurrentIndex(core_.RateListSelected());
  }
  // The tab puts what follows it in the menu's shortcut column.
  for (size_t i = 0; i < InfoItems.size() && i < core_.InfoCaptions().size(); ++i)
    InfoItems[i]->setText(QString::fromStdString(core_.InfoCaptions()[i]));
  showing_ = false;
}

// The stored rate and gap stay as they are; only the unit in which they are listed changes.
void TfrmIFGConvert::cbUnitChange() {
  core_.SelectUnit(cbUnit->currentIndex());
  core_.RefreshRateList();
  ShowState();
}

// After an empty or zero entry the text stays in the box and the core is not touched.
void TfrmIFGConvert::cbRateExit() {
  const std::string text = cbRate->currentText().toStdString();
  if (!core_.CheckEntry(text)) return;
  core_.ApplyEnteredValue(cbUnit->currentIndex(), text);
  ShowState();
}

// The text is only checked here; taking it over is left to cbRateExit when the box loses the
// focus. The cursor position is read first, so the menu opens where the pointer was at the click.
void TfrmIFGConvert::btInfoClick() {
  if (!core_.CheckEntry(cbRate->currentText().toStdString())) return;
  const QPoint at = QCursor::pos();
  core_.RefreshRateList();
  ShowState();
  pmInfo->popup(at);
}

void TfrmIFGConvert::itmInfoOnClick(QAction* item) {
  const QString name = item->objectName();
  bool ok = false;
  // The number starts after the seven letters of "itmInfo" and has at most two digits, since the
  // highest item is 11.
  const int number = name.mid(7, 2).toInt(&ok);
  if (!ok) return;
  core_.InfoItemClicked(number);
  ShowState();
}

bool TfrmIFGConvert::eventFilter(QObject* watched, QEvent* event) {
  // The box hands its keys and focus to its line edit past any filter there: both are watched.
  const bool rate_box = watched == cbRate || watched == cbRate->lineEdit();
  if (event->type() == QEvent::KeyPress && rate_box) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1) {
      const QChar c = text[0];
      // Other printable characters, such as a minus sign or a letter, are swallowed. Keys without
      // text, such as the arrows, and control characters go on to the box. Pasting from the
      // context menu does not pass this test, so the core still has to check the text.
      const bool passes = c.isDigit() || c == ' ' || c == '.' || c == '\b';
      if (!passes && c.isPrint()) return true;
    }
  }
  // Only the box is tested here, not its line edit, so one loss of focus does not apply the text
  // twice.
  if (event->type() == QEvent::FocusOut && watched == cbRate) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Its drop-down list, a message box or another window take the focus without the box
    // being left.
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) cbRateExit();
  }
  return QWidget::eventFilter(watched, event);
}

TVMIFGConverter::TVMIFGConverter(QWidget* parent) : QWidget(parent) {
  resize(160, 58);
  frmIFGCvt = new TfrmIFGConvert(this);
  frmIFGCvt->move(0, 0);
}

// Shows the state after each operation, even one the core ignored for lack of a speed, so the
// controls match the core when the setter returns.
template <typename Operation>
bool TVMIFGConverter::Apply(Operation operation) {
  const bool result = operation(frmIFGCvt->core());
  frmIFGCvt->ShowState();
  return result;
}

// Does not go through Apply, because the frame has to create the menu items too; their captions
// get text with the next setter.
bool TVMIFGConverter::SetViewType(uint32_t type) {
  frmIFGCvt->SetViewType(type);
  return true;
}

bool TVMIFGConverter::SetUnitDisplay(uint8_t preamble, uint16_t frame_size, uint8_t unit,
                                     uint8_t speed_index, uint8_t granularity) {
  return Apply([&](IfgConverterCore& c) {
    return c.SetUnitDisplay(preamble, frame_size, unit, speed_index, granularity);
  });
}

bool TVMIFGConverter::SetGapDisplay(uint32_t gap, uint8_t unit, uint8_t speed_index,
                                    uint8_t granularity) {
  return Apply(
      [&](IfgConverterCore& c) { return c.SetGapDisplay(gap, unit, speed_index, granularity); });
}

bool TVMIFGConverter::SetUnitDisplay2(uint8_t preamble, uint16_t frame_size, uint8_t unit,
                                      uint16_t mbit, uint8_t granularity) {
  return Apply([&](IfgConverterCore& c) {
    return c.SetUnitDisplay2(preamble, frame_size, unit, mbit, granularity);
  });
}

bool TVMIFGConverter::InitialFrame() {
  return Apply([](IfgConverterCore& c) { return c.InitialFrame(); });
}

bool TVMIFGConverter::InitialFrame(uint8_t speed_index) {
  return Apply([&](IfgConverterCore& c) { return c.InitialFrame(speed_index); });
}

}  // namespace txgen
