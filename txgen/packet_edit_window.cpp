/*
 * Runs the modal dialog in which one frame is edited. Menu, tool bar and button handlers pass the
 * user's actions to the editor control, while menu_ holds what is checked and enabled and how wide
 * the form is; ShowMenuState copies that onto the widgets. A frame travels as text: EditRowPattern
 * wraps the window in a WindowHandOver, whose ShowModal fills PktEditPatternIn; FormShow loads it
 * into the control, and OK puts the edited text into PktEditPatternOut. Open the window through
 * ShowModal and not exec(), because only ShowModal runs FormShow first.
 */
#include "txgen/packet_edit_window.h"

#include "controls/design_font.h"
#include "core/debug_log.h"
#include "pkteditor/custom_editor.h"
#include "platform/ui_text.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace txgen {

// QPointer turns null when the window is destroyed, so the test in EditRowPattern also holds after
// the window's end.
QPointer<TfrmMatrix_PktEdit> frmMatrix_PktEdit;
std::string PktEditPatternIn;
// Filled by btnOKClick. After a cancel it can still hold the frame of an earlier OK, so Accepted
// must be tested before it is read.
std::string PktEditPatternOut;

namespace {

// The window's client area under the menu bar, as it was laid out.
constexpr int kClientHeight = 517;
constexpr int kToolBarHeight = 29;
// The editor ends at y = 465, so the buttons stand 7 pixels below it; at 25 high they end at 497,
// inside the 517 of the client area.
constexpr int kButtonTop = 472;
// Both distances run from the form's right edge to a button's left edge. At width 800, OK covers
// 682 to 757 and Cancel 594 to 669, which leaves 13 pixels between them.
constexpr int kOkFromRight = 118;
constexpr int kCancelFromRight = 206;

// Small pictures for Copy and Paste, which the style does not offer: two sheets, and a
// sheet on a board.
QIcon SheetsIcon(bool on_board) {
  QPixmap picture(16, 16);
  // A new QPixmap has undefined contents, so it must be filled before anything is drawn on it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setPen(QColor(64, 64, 64));
  if (on_board) {
    painter.setBrush(QColor(190, 150, 90));
    painter.drawRect(1, 2, 11, 13);
    painter.setBrush(Qt::white);
    painter.drawRect(6, 6, 9, 9);
  } else {
    painter.setBrush(Qt::white);
    painter.drawRect(1, 1, 9, 10);
    // Drawn second so that it lies over the first sheet. The one-pixel outline reaches x = 6 + 9 =
    // 15, the last column of the picture.
    painter.drawRect(6, 5, 9, 10);
  }
  return QIcon(picture);
}

// Adapter through which AdvStringGrid1EllipsClick drives the window. It keeps a plain reference,
// so it must not outlive the window.
class WindowHandOver : public PacketEditorHandOver {
 public:
  explicit WindowHandOver(TfrmMatrix_PktEdit& window) : window_(window) {}
  void SetCaption(const std::string& caption) override {
    window_.setWindowTitle(QString::fromStdString(caption));
  }
  void SetLength2(int length) override { window_.VMCustomEditor1->SetLength2(length); }
  bool ShowModal(const std::string& pattern_in, std::string& pattern_out) override {
    PktEditPatternIn = pattern_in;
    window_.ShowModal();
    // Accepted decides, not the dialog's result code. On a cancel pattern_out keeps the caller's
    // value.
    if (!window_.Accepted) return false;
    pattern_out = PktEditPatternOut;
    return true;
  }
  bool GetIPHeaderOffset(int& offset) override {
    // The control writes through a pointer to long, hence the local. It starts at 0, and offset is
    // assigned even when the answer is false.
    long at = 0;
    const bool has_ip = window_.VMCustomEditor1->GetIPHeaderOffset(&at);
    offset = static_cast<int>(at);
    return has_ip;
  }

 private:
  TfrmMatrix_PktEdit& window_;
};

}  // namespace

// CustomizeWindowHint switches off the default title bar buttons, so only the hints listed here
// apply: a title and a minimize button, but no close button. The window is left through OK, Cancel
// or Exit.
TfrmMatrix_PktEdit::TfrmMatrix_PktEdit(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint) {
  setWindowTitle(KorvexText::tr("frmMatrix_PktEdit"));
  controls::UseDesignFont(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  CreateMenu();
  layout->setMenuBar(MainMenu1);
  // The layout places the menu bar above its contents, so positions inside client_ count from
  // below the menu.
  client_ = new QWidget(this);
  layout->addWidget(client_, 1);

  VMCustomEditor1 = new pkteditor::TVMCustomEditor(client_);
  VMCustomEditor1->setGeometry(2, 0, 795, 465);
  // The editor frame leaves its top free for a tool bar; the window's own stands there.
  CreateToolBar();
  btnOK = new QPushButton(KorvexText::tr("OK"), client_);
  btnCancel = new QPushButton(KorvexText::tr("Cancel"), client_);
  for (QPushButton* button : {btnOK, btnCancel}) {
    // QDialog makes its push buttons auto-default; without this, Enter pressed while editing could
    // trigger one of them.
    button->setAutoDefault(false);
    button->resize(75, 25);
  }
  connect(btnOK, &QPushButton::clicked, this, &TfrmMatrix_PktEdit::btnOKClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmMatrix_PktEdit::btnCancelClick);
  // Must come last: it runs FrameTypeClick, which reaches the menu actions, the editor, the Paste
  // button and, through FormResize, both buttons.
  FormCreate();
}

TfrmMatrix_PktEdit::~TfrmMatrix_PktEdit() = default;

void TfrmMatrix_PktEdit::CreateMenu() {
  MainMenu1 = new QMenuBar(this);
  // Protocol names and byte patterns read the same in every language; the other captions are
  // translated.
  const auto item = [this](QMenu* menu, const QString& caption,
                           void (TfrmMatrix_PktEdit::*handler)()) {
    QAction* action = menu->addAction(caption);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  // Qt flips a checkable action before it emits triggered. FrameTypeClick ends in ShowMenuState,
  // which overwrites that mark with the state menu_ holds.
  const auto frame_type = [this](QMenu* menu, const QString& caption, FrameTypeItem type) {
    QAction* action = menu->addAction(caption);
    action->setCheckable(true);
    connect(action, &QAction::triggered, this, [this, type] { FrameTypeClick(type); });
    return action;
  };
  File1 = MainMenu1->addMenu(KorvexText::tr("File"));
  Open1 = item(File1, KorvexText::tr("Open"), &TfrmMatrix_PktEdit::Open1Click);
  N4 = File1->addSeparator();
  Save1 = item(File1, KorvexText::tr("Save"), &TfrmMatrix_PktEdit::Save1Click);
  // The item stays connected to its handler; only its visibility keeps it out of the menu.
  Save1->setVisible(false);
  Saveas1 = item(File1, KorvexText::tr("Save as"), &TfrmMatrix_PktEdit::Saveas1Click);
  N5 = File1->addSeparator();
  Exit1 = item(File1, KorvexText::tr("Exit"), &TfrmMatrix_PktEdit::Exit1Click);

  Option1 = MainMenu1->addMenu(KorvexText::tr("Option"));
  setlength1 = item(Option1, KorvexText::tr("Set length"), &TfrmMatrix_PktEdit::setlength1Click);
  // This is the separator above the submenu; the submenu itself is Setpattern2.
  Setpattern1 = Option1->addSeparator();
  Setpattern2 = Option1->addMenu(KorvexText::tr("Set pattern"));
  // The lambda reads VMCustomEditor1 at the click and not here, because the constructor creates
  // the editor only after CreateMenu has returned.
  const auto fill = [this](const QString& caption,
                           void (pkteditor::TVMCustomEditor::*operation)()) {
    QAction* action = Setpattern2->addAction(caption);
    connect(action, &QAction::triggered, this,
            [this, operation] { (VMCustomEditor1->*operation)(); });
    return action;
  };
  N001 = fill(QStringLiteral("00"), &pkteditor::TVMCustomEditor::N00Click);
  N551 = fill(QStringLiteral("55"), &pkteditor::TVMCustomEditor::N55Click);
  AA1 = fill(QStringLiteral("AA"), &pkteditor::TVMCustomEditor::AAClick);
  N55AA1 = fill(QStringLiteral("55AA"), &pkteditor::TVMCustomEditor::N55AAClick);
  N5A5A1 = fill(QStringLiteral("5A5A"), &pkteditor::TVMCustomEditor::N5A5AClick);
  N2 = Setpattern2->addSeparator();
  Increase1 = fill(KorvexText::tr("Increase"), &pkteditor::TVMCustomEditor::IncClick);
  Decrease1 = fill(KorvexText::tr("Decrease"), &pkteditor::TVMCustomEditor::DecClick);
  Random1 = fill(KorvexText::tr("Random"), &pkteditor::TVMCustomEditor::RandomClick);

  Protocol1 = MainMenu1->addMenu(KorvexText::tr("Frame type"));
  Tags1 = Protocol1->addMenu(KorvexText::tr("Tags"));
  VLAN1 = item(Tags1, QStringLiteral("VLAN"), &TfrmMatrix_PktEdit::VLAN1Click);
  MPLS1 = item(Tags1, QStringLiteral("MPLS"), &TfrmMatrix_PktEdit::MPLS1Click);
  VLAN1->setCheckable(true);
  MPLS1->setCheckable(true);
  N3 = Protocol1->addSeparator();
  IP1 = frame_type(Protocol1, QStringLiteral("IPv4"), FrameTypeItem::IPv4);
  TCP1 = frame_type(Protocol1, QStringLiteral("TCP"), FrameTypeItem::TCP);
  UDP1 = frame_type(Protocol1, QStringLiteral("UDP"), FrameTypeItem::UDP);
  ARP1 = frame_type(Protocol1, QStringLiteral("ARP"), FrameTypeItem::ARP);
  IPX1 = frame_type(Protocol1, QStringLiteral("IPX"), FrameTypeItem::IPX);
  ICMP1 = frame_type(Protocol1, QStringLiteral("ICMP"), FrameTypeItem::ICMP);
  IGMP1 = frame_type(Protocol1, QStringLiteral("IGMP"), FrameTypeItem::IGMP);
  Custom1 = frame_type(Protocol1, KorvexText::tr("Custom"), FrameTypeItem::Custom);
  N1 = Protocol1->addSeparator();
  Reset1 = item(Protocol1, KorvexText::tr("Reset"), &TfrmMatrix_PktEdit::Reset1Click);
  Reset1->setVisible(false);

  Tools1 = MainMenu1->addMenu(KorvexText::tr("Tools"));
  ShowMPLSTag1 =
      item(Tools1, KorvexText::tr("Show MPLS Tag"), &TfrmMatrix_PktEdit::ShowMPLSTag1Click);
}

void TfrmMatrix_PktEdit::CreateToolBar() {
  ToolBar1 = new QToolBar(client_);
  ToolBar1->setIconSize(QSize(16, 16));
  // This width is provisional; FormResize fits the bar to the form later.
  ToolBar1->setGeometry(0, 0, width(), kToolBarHeight);
  const auto button = [this](const char* hint, const QIcon& icon,
                             void (TfrmMatrix_PktEdit::*handler)()) {
    auto* tool = new QToolButton(ToolBar1);
    tool->setToolTip(hint);
    tool->setIcon(icon);
    tool->setAutoRaise(true);
    // A click on the bar leaves the keyboard focus where it was, so Copy and Paste do not take it
    // from the editor.
    tool->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addWidget(tool);
    connect(tool, &QToolButton::clicked, this, handler);
    return tool;
  };
  ToolButton1 = ToolBar1->addSeparator();
  tlbtnOpen = button(KorvexText::tr("Open"), style()->standardIcon(QStyle::SP_DialogOpenButton),
                     &TfrmMatrix_PktEdit::Open1Click);
  tlbtnSaveAs =
      button(KorvexText::tr("Save As"), style()->standardIcon(QStyle::SP_DialogSaveButton),
             &TfrmMatrix_PktEdit::Saveas1Click);
  ToolButton4 = ToolBar1->addSeparator();
  tlbtnCopy =
      button(KorvexText::tr("Copy"), SheetsIcon(false), &TfrmMatrix_PktEdit::tlbtnCopyClick);
  tlbtnPaste =
      button(KorvexText::tr("Paste"), SheetsIcon(true), &TfrmMatrix_PktEdit::tlbtnPasteClick);
  // The bar and the editor are siblings that overlap in the top 29 pixels; raising the bar keeps
  // it in front.
  ToolBar1->raise();
}

// The enumerator's number is the index, so the array must keep the order of FrameTypeItem. A new
// frame type needs its action here too: a slot left out would be null, and ShowMenuState calls
// through every slot.
QAction* TfrmMatrix_PktEdit::FrameTypeAction(FrameTypeItem item) const {
  const std::array<QAction*, kFrameTypeItems> actions = {IP1,  TCP1,  UDP1,  ARP1,
                                                         IPX1, ICMP1, IGMP1, Custom1};
  return actions[static_cast<std::size_t>(item)];
}

// Writes the state of menu_ to the widgets and never reads it back from them. setChecked emits
// toggled but not triggered, so no click handler runs from here.
void TfrmMatrix_PktEdit::ShowMenuState() {
  for (int i = 0; i < kFrameTypeItems; ++i) {
    const auto item = static_cast<FrameTypeItem>(i);
    FrameTypeAction(item)->setChecked(menu_.FrameType(item).checked);
  }
  const auto show = [](QAction* action, const MenuItemState& state) {
    action->setChecked(state.checked);
    action->setEnabled(state.enabled);
  };
  show(VLAN1, menu_.Vlan());
  show(MPLS1, menu_.Mpls());
  ShowMPLSTag1->setEnabled(menu_.ShowMplsTag().enabled);
  tlbtnPaste->setEnabled(menu_.PasteEnabled());
  SetFormWidth(menu_.Width());
}

// Fixes both dimensions, so the user cannot resize the form. A menu bar 23 pixels high, for
// example, gives a height of 23 + 517 = 540.
void TfrmMatrix_PktEdit::SetFormWidth(int width) {
  setFixedSize(width, MainMenu1->sizeHint().height() + kClientHeight);
  // A hidden window gets its resize event only when shown.
  FormResize();
}

void TfrmMatrix_PktEdit::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

// Runs from resizeEvent and directly from SetFormWidth. It uses the buttons and the bar without a
// null test, so they must exist before the first call.
void TfrmMatrix_PktEdit::FormResize() {
  btnOK->move(width() - kOkFromRight, kButtonTop);
  btnCancel->move(width() - kCancelFromRight, kButtonTop);
  ToolBar1->resize(width(), kToolBarHeight);
}

void TfrmMatrix_PktEdit::FormCreate() {
  // Comes before the loop below, whose clicks already call into the control.
  VMCustomEditor1->FormCreate();
  menu_.DisableTags();
  // Every layout holds its default frame before the first showing; Custom comes last.
  for (FrameTypeItem item :
       {FrameTypeItem::ARP, FrameTypeItem::TCP, FrameTypeItem::UDP, FrameTypeItem::IPX,
        FrameTypeItem::ICMP, FrameTypeItem::IGMP, FrameTypeItem::IPv4, FrameTypeItem::Custom})
    FrameTypeClick(item);
  // An explicit position also keeps QDialog from placing itself relative to its parent when first
  // shown.
  move(200, 125);
}

void TfrmMatrix_PktEdit::FormShow() {
  // Only an OK of this showing hands the frame back.
  Accepted = 0;
  const int layout_code = VMCustomEditor1->SyncData(PktEditPatternIn);
  // The tags are read after SyncData, so that they belong to the frame just loaded and match its
  // layout code.
  menu_.FrameShown(layout_code, VMCustomEditor1->VLANTag(), VMCustomEditor1->MPLSTag());
  ShowMenuState();
}

int TfrmMatrix_PktEdit::ShowModal() {
  // Done while the window is still hidden, so the frame, menu state and width are set before it
  // appears.
  FormShow();
  return exec();
}

// Serves the menu items and also FormCreate, which calls it once per frame type during
// construction. The menu state changes first, and its answer tells whether the MPLS display must
// be hidden before the default frame is loaded.
void TfrmMatrix_PktEdit::FrameTypeClick(FrameTypeItem item) {
  if (menu_.ChooseFrameType(item)) VMCustomEditor1->HideMPLS();
  pkteditor::TVMCustomEditor& editor = *VMCustomEditor1;
  switch (item) {
    case FrameTypeItem::IPv4: editor.defaultIPClick(); break;
    case FrameTypeItem::TCP: editor.defaultTCPClick(); break;
    case FrameTypeItem::UDP: editor.defaultUDPClick(); break;
    case FrameTypeItem::ARP: editor.defaultARPClick(); break;
    case FrameTypeItem::IPX: editor.defaultIPXClick(); break;
    case FrameTypeItem::ICMP: editor.defaultICMPClick(); break;
    case FrameTypeItem::IGMP: editor.defaultIGMPClick(); break;
    case FrameTypeItem::Custom: editor.CustomClick(); break;
  }
  ShowMenuState();
}

// menu_ and the editor each get one call per click, which keeps them in step. The mark Qt has just
// flipped is not consulted; ShowMenuState replaces it.
void TfrmMatrix_PktEdit::VLAN1Click() {
  menu_.ToggleVlan();
  VMCustomEditor1->VLANClick();
  ShowMenuState();
}

void TfrmMatrix_PktEdit::MPLS1Click() {
  const bool checked = menu_.ToggleMpls();
  VMCustomEditor1->MPLSClick();
  // MPLSClick runs for both directions of the toggle, while the display is hidden only when MPLS
  // has been switched off.
  if (!checked) VMCustomEditor1->HideMPLS();
  ShowMenuState();
}

void TfrmMatrix_PktEdit::ShowMPLSTag1Click() {
  if (menu_.Mpls().checked) VMCustomEditor1->ShowMPLS();
}

void TfrmMatrix_PktEdit::Open1Click() {
  // BeforeOpen has to precede OpenClick, and the tags are read after it, as in FormShow.
  menu_.BeforeOpen();
  const int layout_code = VMCustomEditor1->OpenClick();
  menu_.FrameOpened(layout_code, VMCustomEditor1->VLANTag(), VMCustomEditor1->MPLSTag());
  ShowMenuState();
}

void TfrmMatrix_PktEdit::Save1Click() { VMCustomEditor1->SaveClick(); }
void TfrmMatrix_PktEdit::Saveas1Click() { VMCustomEditor1->SaveAsClick(); }
void TfrmMatrix_PktEdit::setlength1Click() { VMCustomEditor1->SetLength(); }

void TfrmMatrix_PktEdit::tlbtnCopyClick() {
  // Recorded before ShowMenuState, which sets the Paste button from PasteEnabled().
  menu_.Copied();
  ShowMenuState();
  VMCustomEditor1->Copy();
}

void TfrmMatrix_PktEdit::tlbtnPasteClick() {
  menu_.Pasted();
  ShowMenuState();
  VMCustomEditor1->Paste();
}

void TfrmMatrix_PktEdit::Reset1Click() { VMCustomEditor1->ResetClick(); }

void TfrmMatrix_PktEdit::btnOKClick() {
  Accepted = 1;
  // The text is taken before processEvents lets queued events run, so an edit handled there comes
  // too late for it.
  PktEditPatternOut = VMCustomEditor1->GetHexData();
  QCoreApplication::processEvents();
  accept();
}

void TfrmMatrix_PktEdit::btnCancelClick() {
  // Exit only closes the window, yet counts as a cancel too, because FormShow has already set
  // Accepted to 0.
  Accepted = 0;
  close();
}

void EditRowPattern(MatrixPatternRow& row, std::string& cell) {
  if (!frmMatrix_PktEdit) return;
  // Showing the window runs a nested event loop, so row and cell must stay alive until the user
  // closes it.
  WindowHandOver window(*frmMatrix_PktEdit);
  // The log adds the line only while it is switched on.
  AdvStringGrid1EllipsClick(row, window, cell,
                            [](const std::string& line) { AddTimedLogLine(": " + line); });
}

}  // namespace txgen
