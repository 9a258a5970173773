/*
 * Lets the user enter one address book entry and reports it to whoever opened the window. The
 * opener calls PrepareNew or PrepareEdit once, then waits for ResultReady and reads ResultCode and
 * Entry, which the button handlers fill from the controls beforehand. In an edit, cells the user
 * did not touch are returned from edited_cells_ and not from the controls. An event filter on the
 * two masked address fields sends the user back to one left half filled.
 */
#include "controls/address_entry_form.h"

#include "controls/child_window.h"
#include "controls/widget_text.h"
#include "controls/vm_ip_editor.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <span>

namespace controls {
namespace {

// The order matters for one thing: Add and Next selects index 0, here Ethernet. Entries are
// otherwise matched by their text, not by position.
const char* const kMediumChoices[] = {KORVEX_TEXT_NOOP("KorvexText", "Ethernet"),
                                      "FDDI",
                                      KORVEX_TEXT_NOOP("KorvexText", "Token Ring"),
                                      KORVEX_TEXT_NOOP("KorvexText", "ATM (address)"),
                                      KORVEX_TEXT_NOOP("KorvexText", "ATM (Connection)"),
                                      KORVEX_TEXT_NOOP("KorvexText", "Wan (FrameRelay)"),
                                      KORVEX_TEXT_NOOP("KorvexText", "Wan (Router)"),
                                      KORVEX_TEXT_NOOP("KorvexText", "Wan (X.25)"),
                                      "HDLC",
                                      "PPP"};
const char* const kTypeChoices[] = {
    KORVEX_TEXT_NOOP("KorvexText", "WorkStation"), KORVEX_TEXT_NOOP("KorvexText", "Server"),
    KORVEX_TEXT_NOOP("KorvexText", "File Server"), KORVEX_TEXT_NOOP("KorvexText", "Printer Server"),
    KORVEX_TEXT_NOOP("KorvexText", "Router"),      KORVEX_TEXT_NOOP("KorvexText", "Bridge"),
    KORVEX_TEXT_NOOP("KorvexText", "Hub")};
// Each start value fills its field completely, so an address the user never touches passes the
// check in CheckFilled.
constexpr char kNewHWAddress[] = "000000000000";
constexpr char kNewIPAddress[] = "0.0.0.0";
constexpr char kNewIPXAddress[] = "00000000.000000000000";
constexpr int kFieldWidth = 200;

QLineEdit* MaskedEdit(const char* mask, const char* initial, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  // Upper-case hex digits only, a blank for each place not filled yet.
  edit->setInputMask(QString::fromLatin1(mask));
  // Set after the mask, which then places the characters. Setting text in code also leaves the
  // field marked as unmodified, which ReadFields relies on.
  edit->setText(QString::fromLatin1(initial));
  return edit;
}

// Each choice shows in the program's language and keeps its English text, which the list and
// its files hold.
void AddChoices(QComboBox* box, std::span<const char* const> choices) {
  for (const char* text : choices)
    box->addItem(QString::fromUtf8(KorvexText::tr(text)), QString::fromLatin1(text));
}

// The index of the choice whose English text is `text`, -1 for none.
int ChoiceIndex(const QComboBox* box, const std::string& text, Qt::MatchFlags match) {
  return box->findData(ToQString(text), Qt::UserRole, match);
}

// The English text of the choice the box shows; a typed text that names none as it stands.
std::string ChoiceText(const QComboBox* box) {
  const int index = box->findText(box->currentText(), Qt::MatchExactly);
  return index >= 0 ? ToText(box->itemData(index).toString()) : ToText(box->currentText());
}

// Tab and mouse clicks count as leaving, so the check runs when the user moves on to another
// field.
bool IsLeavingField(Qt::FocusReason reason) {
  // Not when the whole window loses the focus or a menu pops up.
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TfrmNewEditAddr::TfrmNewEditAddr(QWidget* parent) : QWidget(parent) {
  setWindowTitle(KorvexText::tr("New/Edit Address"));

  edtItem = new QLineEdit(this);
  edtItem->setEnabled(false);
  edtName = new QLineEdit(this);
  edtName->setMaxLength(30);
  cboMedium = new QComboBox(this);
  AddChoices(cboMedium, kMediumChoices);
  // The first new entry starts without a medium, and ReadFields gives an empty text if none is
  // chosen.
  cboMedium->setCurrentIndex(-1);
  edtHWAddr = MaskedEdit(">HHHHHHHHHHHH; ", kNewHWAddress, this);
  vmIPAddr = new TVMIPEditor(this);
  vmIPAddr->setFixedSize(140, 23);
  edtIPX = MaskedEdit(">HHHHHHHH.HHHHHHHHHHHH; ", kNewIPXAddress, this);
  cboType = new QComboBox(this);
  // The type may be free text; ChoiceText passes on a typed text that matches no choice.
  cboType->setEditable(true);
  AddChoices(cboType, kTypeChoices);
  cboType->setCurrentIndex(0);
  edtDescription = new QLineEdit(this);
  // The IP editor is left out because it already has its own fixed size.
  for (QWidget* field : {static_cast<QWidget*>(edtItem), static_cast<QWidget*>(edtName),
                         static_cast<QWidget*>(cboMedium), static_cast<QWidget*>(edtHWAddr),
                         static_cast<QWidget*>(edtIPX), static_cast<QWidget*>(cboType),
                         static_cast<QWidget*>(edtDescription)})
    field->setFixedWidth(kFieldWidth);

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  form->addRow(KorvexText::tr("Item:"), edtItem);
  form->addRow(KorvexText::tr("Name: "), edtName);
  form->addRow(KorvexText::tr("Medium: "), cboMedium);
  form->addRow(KorvexText::tr("HW Address: "), edtHWAddr);
  form->addRow(KorvexText::tr("IP Address: "), vmIPAddr);
  form->addRow(KorvexText::tr("IPX: "), edtIPX);
  form->addRow(KorvexText::tr("Type: "), cboType);
  form->addRow(KorvexText::tr("Description: "), edtDescription);

  btnAddAndNext = new QPushButton(KorvexText::tr("A&dd and Next"), this);
  btnAdd = new QPushButton(KorvexText::tr("&Add"), this);
  btnCancel = new QPushButton(KorvexText::tr("&Cancel"), this);
  // Cancel must work while an address is half typed: clicking it leaves the field unchecked.
  btnCancel->setFocusPolicy(Qt::TabFocus);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnAddAndNext);
  buttons->addWidget(btnAdd);
  buttons->addWidget(btnCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addSpacing(6);
  layout->addLayout(buttons);

  connect(btnAdd, &QPushButton::clicked, this, &TfrmNewEditAddr::btnAddClick);
  connect(btnAddAndNext, &QPushButton::clicked, this, &TfrmNewEditAddr::btnAddAndNextClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmNewEditAddr::btnCancelClick);
  // A plain QWidget has no built-in Escape handling as a dialog has, so the key is tied to Cancel
  // here.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          &TfrmNewEditAddr::btnCancelClick);
  // activated fires for a choice the user makes, not for setCurrentIndex, so filling the window in
  // code does not count as a change.
  connect(cboMedium, &QComboBox::activated, this, [this] { medium_chosen_ = true; });
  connect(cboType, &QComboBox::activated, this, [this] { type_chosen_ = true; });
  // The focus events go to the line edits themselves, so this window sees them only through a
  // filter.
  edtHWAddr->installEventFilter(this);
  edtIPX->installEventFilter(this);
}

// Sets just the number, name and description; the other fields keep their values from
// construction, so it expects a fresh window.
void TfrmNewEditAddr::PrepareNew(const std::string& number) {
  btnAddAndNext->show();
  btnAdd->setText(KorvexText::tr("&Add"));
  edtItem->setText(ToQString(number));
  edtName->setText(ToQString(ProposedName(number)));
  edtDescription->setText(ToQString(ProposedDescription(number)));
}

// Hiding Add and Next also switches btnAddClick from Add to Save. The controls are filled as well
// as they can show the cells, and the original cells are kept beside them for ReadFields.
void TfrmNewEditAddr::PrepareEdit(const std::string& number, const AddressFields& cells) {
  btnAddAndNext->hide();
  btnAdd->setText(KorvexText::tr("&Save"));
  edtItem->setText(ToQString(number));
  edtName->setText(ToQString(cells[0]));
  // Any case, as the list's own files may spell it.
  cboMedium->setCurrentIndex(ChoiceIndex(cboMedium, cells[1], Qt::MatchFixedString));
  edtHWAddr->setText(ToQString(cells[2]));
  vmIPAddr->SetIP(cells[3]);
  edtIPX->setText(ToQString(cells[4]));
  const int type = ChoiceIndex(cboType, cells[5], Qt::MatchExactly);
  // A type that is not among the choices goes into the edit line as it stands, so it stays visible
  // and can be corrected.
  if (type >= 0)
    cboType->setCurrentIndex(type);
  else
    cboType->setEditText(ToQString(cells[5]));
  edtDescription->setText(ToQString(cells[6]));
  // Having a value here marks the window as an edit; ReadFields tests it to decide whether
  // untouched cells are taken from it.
  edited_cells_ = cells;
  medium_chosen_ = type_chosen_ = false;
}

// Fills Entry from the controls, or returns false and leaves Entry as it was when the name is
// empty. A name is the only thing demanded here.
bool TfrmNewEditAddr::ReadFields() {
  if (edtName->text().isEmpty()) {
    platform::message_box(KorvexText::tr("Please input a name."), KorvexText::tr("Warning"),
                          platform::Buttons::Ok, platform::Icon::Error);
    edtName->setFocus();
    return false;
  }
  // The controls cannot show every cell as it stands (a medium outside the list, a blank in a
  // masked address, a text that is no address, a name beyond 30 characters).
  const auto field = [this](std::size_t col, bool touched, std::string shown) {
    // Example: a cell with the medium "Modem" leaves the box blank, yet saving without choosing a
    // medium returns "Modem". Once a medium is chosen, the shown text wins. For a new entry there
    // are no old cells, so the shown text is always taken.
    return edited_cells_ && !touched ? (*edited_cells_)[col] : shown;
  };
  const auto line_text = [&](std::size_t col, const QLineEdit* edit) {
    return field(col, edit->isModified(), ToText(edit->text()));
  };
  Entry.Name = line_text(0, edtName);
  // With no choice made, the medium is an empty text.
  const bool medium_shown = cboMedium->currentIndex() >= 0;
  Entry.Medium = field(1, medium_chosen_, medium_shown ? ChoiceText(cboMedium) : std::string());
  Entry.HWAddress = line_text(2, edtHWAddr);
  Entry.IPAddress = field(3, vmIPAddr->Modified(), vmIPAddr->GetIP());
  Entry.IPXAddress = line_text(4, edtIPX);
  // The type can change in two ways, by picking from the list or by typing, and either one counts
  // as touched.
  Entry.Type = field(5, type_chosen_ || cboType->lineEdit()->isModified(), ChoiceText(cboType));
  Entry.Description = line_text(6, edtDescription);
  return true;
}

void TfrmNewEditAddr::btnAddClick() {
  if (!ReadFields()) return;
  // The visible Add and Next button tells a new entry from an edit, as PrepareEdit hides it.
  ResultCode = btnAddAndNext->isVisible() ? Add : Save;
  // Comes last, because the receiver may close this window while handling the signal.
  emit ResultReady();
}

// Entry is read before the fields are reset, so the receiver gets the values entered and not the
// fresh defaults already on show. From item "07" the window moves on to "08", "Host_08" and
// "Device_08".
void TfrmNewEditAddr::btnAddAndNextClick() {
  if (!ReadFields()) return;
  ResultCode = AddAndNext;
  const std::string next = NextEntryNumberText(ToText(edtItem->text()));
  edtItem->setText(ToQString(next));
  edtName->setText(ToQString(ProposedName(next)));
  edtName->setFocus();
  cboMedium->setCurrentIndex(0);
  edtHWAddr->setText(QString::fromLatin1(kNewHWAddress));
  vmIPAddr->SetIP(kNewIPAddress);
  edtIPX->setText(QString::fromLatin1(kNewIPXAddress));
  cboType->setCurrentIndex(0);
  edtDescription->setText(ToQString(ProposedDescription(next)));
  emit ResultReady();
}

void TfrmNewEditAddr::btnCancelClick() { CloseChildWindow(this); }

// Does nothing for a complete field. Otherwise it warns and puts the focus back, so the user
// cannot move on with a gap in the address.
void TfrmNewEditAddr::CheckFilled(QLineEdit* edit, const char* message) {
  if (checking_ || edit->hasAcceptableInput()) return;
  // Taking the focus back makes the other field lose it; if that is the second masked field and it
  // is incomplete too, its own check would start inside this one. The flag stops that.
  checking_ = true;
  platform::message_box(message, KorvexText::tr("Warning"), platform::Buttons::Ok,
                        platform::Icon::Error);
  edit->setFocus();
  checking_ = false;
}

// Watches without consuming: the event always goes on to the field. The visibility test skips the
// check when the focus is lost because the window is being hidden.
bool TfrmNewEditAddr::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && isVisible() &&
      IsLeavingField(static_cast<QFocusEvent*>(event)->reason())) {
    if (watched == edtHWAddr)
      CheckFilled(edtHWAddr, KorvexText::tr("Please input integrated HW Address."));
    if (watched == edtIPX)
      CheckFilled(edtIPX, KorvexText::tr("Please input integrated IPX Address."));
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace controls
