/*
 * Builds the packet editor's widgets and connects them to a HexProtocolEditorCore, which sees the
 * grid and the MPLS and route entry controls through two small adapters. The constructor makes the
 * widgets, then the adapters, then the core, and binds the signals last. Changes to the bytes go
 * through the hex view's OnChange signal; opening a file and pasting raise it themselves, so they
 * take the same path as typing.
 */
#include "pkteditor/hex_protocol_editor.h"

#include "controls/hex_memo.h"
#include "controls/widget_text.h"
#include "controls/vm_grid.h"
#include "pkteditor/srecord_commands.h"
#include "platform/ui_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QTableWidget>
#include <QToolButton>

#include <optional>
#include <string>

namespace pkteditor {
namespace {

const QColor kSkyBlue(0xA6, 0xCA, 0xF0);
const QColor kNavy(0x00, 0x00, 0x80);
// 24 rows of 18 pixels take 432 of the grid's 435.
constexpr int kGridRows = 24;
constexpr int kRowHeight = 18;

}  // namespace

// Gives the core a grid of plain Text cells and converts to and from QString at this border. It
// keeps a reference, so the widget must outlive it.
class TfrmHexProtocolEditor::GridView : public FieldGrid {
 public:
  explicit GridView(controls::TVMGrid& grid) : grid_(grid) {}
  int RowCount() const override { return grid_.RowCount(); }
  void SetRowCount(int rows) override { grid_.SetRowCount(rows); }
  Text Cell(int col, int row) const override { return controls::ToText(grid_.LiveCell(col, row)); }
  void SetCell(int col, int row, const Text& text) override {
    grid_.SetLiveCell(col, row, controls::ToQString(text));
  }
  // Only the height follows the rows; the width stays what the constructor set.
  void SetHeight(int pixels) override { grid_.resize(grid_.width(), pixels); }

 private:
  controls::TVMGrid& grid_;
};

// Passes the core's requests on to the frame's controls. It looks the widgets up through the frame
// at each call, so they must exist before the core makes its first one.
class TfrmHexProtocolEditor::ControlsView : public EditorControls {
 public:
  explicit ControlsView(TfrmHexProtocolEditor& frame) : f_(frame) {}
  int LabelItemCount() const override { return f_.cbMPLS->count(); }
  int LabelItemIndex() const override { return f_.cbMPLS->currentIndex(); }
  void SetLabelItemIndex(int index) override { f_.cbMPLS->setCurrentIndex(index); }
  void AddLabelItem(const Text& item) override { f_.cbMPLS->addItem(QString::fromStdString(item)); }
  // Labels leave from the end: with three items, index 2 goes and the first two keep their
  // numbers.
  void DeleteLastLabelItem() override { f_.cbMPLS->removeItem(f_.cbMPLS->count() - 1); }
  void SetRemoveLabelEnabled(bool enabled) override { f_.btnRemoveM->setEnabled(enabled); }
  bool AutoBottomOfStack() const override { return f_.ckbMPLS->isChecked(); }
  void SetLabelCountText(const Text& text) override {
    f_.edtTotadd->setText(controls::ToQString(text));
  }
  void SetMplsBoxVisible(bool visible) override { f_.gbMPLS->setVisible(visible); }
  int RouteEntryIndex() const override { return f_.cbRIP->currentIndex(); }
  void SetRouteEntryIndex(int index) override { f_.cbRIP->setCurrentIndex(index); }
  // Shows or hides the three together; whether they are enabled is settled in the constructor and
  // not touched here.
  void SetRouteEntryControlsVisible(bool visible) override {
    f_.cbRIP->setVisible(visible);
    f_.btnAdd->setVisible(visible);
    f_.btnRemove->setVisible(visible);
  }
  // The bytes are painted on the scroll area's viewport, so that is the widget to update; the
  // repaint runs later from the event loop.
  void RepaintHexView() override { f_.HexMemo1->viewport()->update(); }

 private:
  TfrmHexProtocolEditor& f_;
};

// Sets everything up hidden or in its starting state. The grid (0 to 213) and the hex view (from
// 215) stand side by side below a strip 27 pixels high.
TfrmHexProtocolEditor::TfrmHexProtocolEditor(QWidget* parent) : QWidget(parent) {
  resize(kWidth, kHeight);
  AimSlotBuffers();
  CreateToolBar();

  HexMemo1 = new controls::THexMemo(this);
  HexMemo1->setGeometry(215, 27, 578, 435);
  HexMemo1->SetAddressColor(Qt::blue);
  HexMemo1->SetSelectColor(kSkyBlue);
  QFont courier(QStringLiteral("Courier New"));
  // Where Courier New is not installed, the hint asks for another fixed-width font, which the hex
  // columns need to line up.
  courier.setStyleHint(QFont::Monospace);
  HexMemo1->setFont(courier);

  StringGrid1 = new controls::TVMGrid(this);
  StringGrid1->setGeometry(0, 27, 213, 435);
  StringGrid1->SetColCount(2);
  // The heading row is why layout row i is written to grid row i + 1.
  StringGrid1->SetFixedRows(1);
  StringGrid1->SetRowCount(kGridRows);
  StringGrid1->SetColWidth(0, 60);
  StringGrid1->SetColWidth(1, 120);
  StringGrid1->SetDefaultRowHeight(kRowHeight);
  StringGrid1->SetColumnEditable(1, true);

  // The list chooses which route entry the grid shows; the entries are always there, so its
  // buttons have nothing to add or remove.
  cbRIP = new QComboBox(this);
  // The route entry controls stand in the strip above the grid and end at its right edge: 156 + 57
  // = 213.
  cbRIP->setGeometry(0, 3, 95, 21);
  ResetRouteEntries();
  btnAdd = new QPushButton(KorvexText::tr("Add"), this);
  btnAdd->setGeometry(98, 3, 55, 21);
  btnRemove = new QPushButton(KorvexText::tr("Remove"), this);
  btnRemove->setGeometry(156, 3, 57, 21);
  for (QWidget* widget : {static_cast<QWidget*>(cbRIP), static_cast<QWidget*>(btnAdd),
                          static_cast<QWidget*>(btnRemove)}) {
    widget->setEnabled(widget == cbRIP);
    widget->hide();
  }

  CreateMplsBox();

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setGeometry(0, kHeight - 19, kWidth, 19);
  StatusBar1->setSizeGripEnabled(false);
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel0->setFixedWidth(180);
  StatusPanel1 = new QLabel(StatusBar1);
  StatusPanel1->setFixedWidth(50);
  StatusBar1->addWidget(StatusPanel0);
  StatusBar1->addWidget(StatusPanel1);

  const QStringList filters{QString(KorvexText::tr("SRecord Files")) + " (*.s)"};
  OpenDialog1.mode = controls::FileDialogRequest::Mode::Open;
  OpenDialog1.parent = this;
  OpenDialog1.filters = filters;
  SaveDialog1.mode = controls::FileDialogRequest::Mode::Save;
  SaveDialog1.parent = this;
  SaveDialog1.filters = filters;
  // Every chosen name gets ".s" appended, so the dialog adds none and asks about no name: the
  // question names the file that is written.
  SaveDialog1.suffix_from_filter = false;
  SaveDialog1.confirm_overwrite = false;

  // Each step needs the one before: the adapters refer to the widgets, and the core takes the
  // adapters and the hex view's model.
  grid_view_ = std::make_unique<GridView>(*StringGrid1);
  controls_view_ = std::make_unique<ControlsView>(*this);
  core_ = std::make_unique<HexProtocolEditorCore>(*this, HexMemo1->Model(), *grid_view_,
                                                  *controls_view_);
  // Bound last, so that signals raised while the controls are filled, such as the tick set on
  // ckbMPLS, do not call a handler before the core exists.
  BindHandlers();
}

// Usable only once the constructor has made the adapters; before that there is nothing to
// dereference.
FieldGrid& TfrmHexProtocolEditor::GridFace() { return *grid_view_; }
EditorControls& TfrmHexProtocolEditor::ControlsFace() { return *controls_view_; }

// Runs while the child widgets still exist. Disconnecting by receiver also removes the lambda
// connections, because BindHandlers gave this as their context object.
TfrmHexProtocolEditor::~TfrmHexProtocolEditor() {
  // The base class hides the frame after the core is gone, which moves the focus out of the
  // grid: no handler may run then.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TfrmHexProtocolEditor::CreateToolBar() {
  ToolBar2 = new QToolBar(this);
  ToolBar2->setGeometry(0, 0, kWidth, 27);
  auto button = [this](const char* hint) {
    auto* tool = new QToolButton(ToolBar2);
    tool->setToolTip(QString::fromUtf8(hint));
    // A tool bar governs its widgets' visibility through the action addWidget returns, so the
    // action is hidden, not the button.
    ToolBar2->addWidget(tool)->setVisible(false);
    return tool;
  };
  tbtnOpen = button(KorvexText::tr("Open"));
  tbtnSave = button(KorvexText::tr("Save"));
  ToolBar2->addSeparator();
  tbtnCopy = button(KorvexText::tr("Copy"));
  tbtnPaste = button(KorvexText::tr("Paste"));
  // Nothing to paste yet: tbtnCopyClick enables it.
  tbtnPaste->setEnabled(false);
  ToolBar2->addSeparator();
  ToolButton1 = button(KorvexText::tr("Help"));
  ToolBar2->addSeparator();
  Button1 = new QPushButton(ToolBar2);
  ToolBar2->addWidget(Button1)->setVisible(false);
  ToolBar2->hide();
}

// The box starts out in step with one label: one list item, a total of "1" and Remove disabled.
void TfrmHexProtocolEditor::CreateMplsBox() {
  gbMPLS = new QGroupBox(QStringLiteral("MPLS"), this);
  gbMPLS->setGeometry(400, 262, 380, 190);
  // Over the hex view, below the lines that hold the headers.
  gbMPLS->setAutoFillBackground(true);
  cbMPLS = new QComboBox(gbMPLS);
  cbMPLS->setObjectName(QStringLiteral("cbMPLS"));
  cbMPLS->setGeometry(10, 24, 90, 22);
  cbMPLS->addItem(QString::fromStdString(LabelItemText(1)));
  cbMPLS->setCurrentIndex(0);
  btnAddM = new QPushButton(KorvexText::tr("Add"), gbMPLS);
  btnAddM->setGeometry(110, 23, 75, 24);
  btnRemoveM = new QPushButton(KorvexText::tr("Remove"), gbMPLS);
  btnRemoveM->setGeometry(195, 23, 75, 24);
  btnRemoveM->setEnabled(false);
  ckbMPLS = new QCheckBox(KorvexText::tr("Automatically Set \"Bottom of Stack\" Bit"), gbMPLS);
  ckbMPLS->setGeometry(10, 56, 360, 22);
  ckbMPLS->setChecked(true);
  auto label = [this](const char* text, int y, int width) {
    auto* caption = new QLabel(QString::fromUtf8(text), gbMPLS);
    caption->setGeometry(10, y, width, 17);
    return caption;
  };
  label(KorvexText::tr("** Note"), 84, 100);
  // Both lines of the note are made in this list and then coloured in the loop.
  for (QLabel* note :
       {label(KorvexText::tr("The label selected in the list box corrospond to the "), 101, 360),
        label(KorvexText::tr("label actived for editing."), 118, 360)}) {
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, kNavy);
    note->setPalette(palette);
  }
  label(KorvexText::tr("Total MPLS labels added :"), 152, 150);
  edtTotadd = new QLineEdit(QStringLiteral("1"), gbMPLS);
  edtTotadd->setGeometry(165, 150, 40, 21);
  btnClose = new QPushButton(KorvexText::tr("Close"), gbMPLS);
  btnClose->setGeometry(290, 148, 75, 25);
  gbMPLS->hide();
}

void TfrmHexProtocolEditor::BindHandlers() {
  // The user's choice only: choosing by program runs no rebuild.
  connect(cbMPLS, &QComboBox::activated, this, [this] { cbMPLSChange(); });
  // The rows then show the chosen route entry, as they show the chosen label.
  connect(cbRIP, &QComboBox::activated, this, [this] { cbMPLSChange(); });
  // Every change of the state, also a tick by the packet editor control.
  connect(ckbMPLS, &QCheckBox::toggled, this, [this] { ckbMPLSClick(); });
  connect(btnAddM, &QPushButton::clicked, this, [this] { btnAddMClick(); });
  connect(btnRemoveM, &QPushButton::clicked, this, [this] { btnRemoveMClick(); });
  connect(StringGrid1, &controls::TVMGrid::SelectCell, this,
          [this](int col, int row) { StringGrid1SelectCell(col, row); });
  connect(StringGrid1, &controls::TVMGrid::Exit, this, [this] { StringGrid1Exit(); });
  connect(StringGrid1, &controls::TVMGrid::EditTextChanged, this,
          [this](int col, int row, const QString&) { StringGrid1SetEditText(col, row); });
  // The focus lands on the table inside the grid, so its FocusIn is caught by a filter here and
  // handled in eventFilter.
  StringGrid1->Table()->installEventFilter(this);
  connect(HexMemo1, &controls::THexMemo::OnChange, this, [this] { HexMemo1Change(); });
  connect(HexMemo1, &controls::THexMemo::OnEnter, this, [this] { HexMemo1Enter(); });
  BindDragHandlers();
  connect(tbtnOpen, &QToolButton::clicked, this, [this] { tbtnOpenClick(); });
  connect(tbtnSave, &QToolButton::clicked, this, [this] { tbtnSaveClick(); });
  connect(tbtnCopy, &QToolButton::clicked, this, [this] { tbtnCopyClick(); });
  connect(tbtnPaste, &QToolButton::clicked, this, [this] { tbtnPasteClick(); });
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(btnClose, &QPushButton::clicked, this, [this] { btnCloseClick(); });
  // The key comes by reference, so the handler can change or drop it. U+00E9 goes in as one byte
  // and comes back through uchar, since a signed char would turn 0xE9 negative. U+20AC does not
  // fit: the probe goes in its place, and the key is kept if the probe comes back unchanged, or
  // cleared if not.
  connect(StringGrid1, &controls::TVMGrid::KeyPress, this, [this](QChar& key) {
    // Text is 8-bit: a character beyond it passes only where every key does, which a
    // control character (in no filter's set) finds out.
    constexpr char kProbe = '\x01';
    const bool latin1 = key.unicode() < 256;
    char typed = latin1 ? static_cast<char>(key.unicode()) : kProbe;
    StringGrid1KeyPress(typed);
    if (latin1)
      key = QChar(static_cast<uchar>(typed));
    else if (typed != kProbe)
      key = QChar();
  });
}

}  // namespace pkteditor

namespace pkteditor {

// Only watches: the event goes on to the table as the base class decides.
bool TfrmHexProtocolEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1->Table() && event->type() == QEvent::FocusIn) StringGrid1Enter();
  return QWidget::eventFilter(watched, event);
}

std::optional<std::filesystem::path> TfrmHexProtocolEditor::RunSrecordDialog(
    controls::FileDialogRequest::Mode mode) {
  const bool save = mode == controls::FileDialogRequest::Mode::Save;
  const std::optional<controls::FileDialogChoice> choice =
      ChooseFile(save ? SaveDialog1 : OpenDialog1);
  // A cancelled dialog and an empty name look the same to the callers.
  if (!choice || choice->file.empty()) return std::nullopt;
  return choice->file;
}

void TfrmHexProtocolEditor::tbtnOpenClick() {
  const std::optional<SrecordData> read = OpenSrecordFile(
      [this](controls::FileDialogRequest::Mode mode) { return RunSrecordDialog(mode); });
  // With no data read, the view and the slot stay as they are.
  if (!read) return;
  // Into the view, and through the change event into the current slot only.
  HexMemo1->EditBuffer(read->bytes.data(), static_cast<uint32_t>(read->bytes.size()));
  emit HexMemo1->OnChange();
}

// Saves what the hex view holds. The dialog is passed as a callback, so SaveSrecord decides when
// to ask for a name.
void TfrmHexProtocolEditor::tbtnSaveClick() {
  SaveSrecord(*this, HexMemo1->Model(),
              [this](controls::FileDialogRequest::Mode mode) { return RunSrecordDialog(mode); });
}

// Copies the selected bytes and enables Paste for one use; tbtnPasteClick disables it again until
// the next copy.
void TfrmHexProtocolEditor::tbtnCopyClick() {
  tbtnPaste->setEnabled(true);
  HexMemo1->CopyData(HexMemo1->Model().SelStart(), HexMemo1->Model().SelEnd());
}

void TfrmHexProtocolEditor::tbtnPasteClick() {
  tbtnPaste->setEnabled(false);
  HexMemo1->PasteData(HexMemo1->Model().SelStart());
  // Takes the pasted bytes into the current slot, as after typing.
  emit HexMemo1->OnChange();
}

void TfrmHexProtocolEditor::btnCloseClick() { gbMPLS->hide(); }

// Clears first, so a second call does not double the list. Captions count from 1 but indexes from
// 0: "Entry 3" is index 2, the number the route entry offsets are worked out with.
void TfrmHexProtocolEditor::ResetRouteEntries() {
  cbRIP->clear();
  for (int entry = 1; entry <= kRipEntries; ++entry)
    cbRIP->addItem(QString::fromStdString(
        platform::fill_text(KorvexText::tr("Entry %1"), {std::to_string(entry)})));
  cbRIP->setCurrentIndex(0);
}

// Together with HexMemo1Enter this shows the grid's selection while the grid is in use and hides
// it once the focus goes to the hex view.
void TfrmHexProtocolEditor::StringGrid1Enter() { StringGrid1->SetSelectionShown(true); }

void TfrmHexProtocolEditor::HexMemo1Enter() { StringGrid1->SetSelectionShown(false); }

}  // namespace pkteditor
