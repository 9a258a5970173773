/*
 * Puts the packet editor's operations onto Qt widgets. The control builds the frame and its widget
 * face first, then hands both to the core, which reaches the grid, hex view, MPLS box and bars
 * through the face. The face also keeps what the widgets would lose or get wrong: row colours, the
 * width of the names' column and the hex view's full height. The frame has to be deleted while the
 * face still exists, because the table's signals call into it.
 */
#include "pkteditor/custom_editor.h"

#include "controls/design_font.h"
#include "controls/hex_memo.h"
#include "controls/vm_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>
#include <array>

namespace pkteditor {
namespace {

constexpr int kColourRows = 64;

// The frame's widgets under the operations. The grid drops the looks of rows it removes, so
// the colours are kept here and given again to rows that come back.
class WidgetFace : public EditorFace {
 public:
  explicit WidgetFace(TfrmHexProtocolEditor& frame) : f_(frame) {
    QTableWidget* table = f_.StringGrid1->Table();
    // The model counts rows from 0 below the heading, while the grid's row 0 is the heading, hence
    // the shift by one: model rows 2 to 4 are recoloured as grid rows 3 to 5.
    QObject::connect(table->model(), &QAbstractItemModel::rowsInserted, table,
                     [this](const QModelIndex&, int first, int last) {
                       for (int row = first + 1; row <= last + 1; ++row) ApplyColour(row);
                     });
    // A field's name shows whole: its column grows, the values' column gives up the room.
    QObject::connect(table, &QTableWidget::itemChanged, table, [this](QTableWidgetItem* item) {
      // Only names matter here; edits in the values' column leave the widths alone.
      if (item->column() == 0) FitNameColumn(item->text());
    });
    // The full height is remembered before anything shortens the view, so that it can be given
    // back when the MPLS box hides or moves clear.
    hex_height_ = f_.HexMemo1->height();
  }
  void cbMPLSChange() override { f_.cbMPLSChange(); }
  void HexMemo1Change() override { f_.HexMemo1Change(); }
  void Button1Click() override { f_.Button1Click(); }
  void CheckAutoBottomOfStack() override { f_.ckbMPLS->setChecked(true); }
  void ResetRouteEntries() override { f_.ResetRouteEntries(); }
  void SetRowColour(int row, RowColour colour) override {
    if (row < 0 || row >= kColourRows) return;
    // Stored even when the grid has no such row yet; the colour is applied when the row is
    // inserted.
    colours_[static_cast<std::size_t>(row)] = colour;
    ApplyColour(row);
  }
  // isHidden tells the widget's own state; isVisible would also be false while a parent is not
  // shown.
  bool GridVisible() const override { return !f_.StringGrid1->isHidden(); }
  void SetGridVisible(bool visible) override { f_.StringGrid1->setVisible(visible); }
  void SetGridTop(int top) override { f_.StringGrid1->move(f_.StringGrid1->x(), top); }
  int GridWidth() const override { return f_.StringGrid1->width(); }
  void SetColumnWidth(int col, int width) override {
    f_.StringGrid1->SetColWidth(col, width);
    // A requested width may be too narrow for the names, so the column is fitted again at once.
    if (col == 0) FitNameColumn({});
  }
  void SetShowSelection(bool show) override { f_.StringGrid1->SetSelectionShown(show); }
  void PlaceHexView(int top, int left) override {
    f_.HexMemo1->move(left, top);
    // Moving the view changes the room above the MPLS box, so its height is worked out again after
    // each move.
    KeepHexViewClear();
  }
  void SetHexViewTop(int top) override {
    f_.HexMemo1->move(f_.HexMemo1->x(), top);
    KeepHexViewClear();
  }
  void SetMplsBoxVisible(bool visible) override {
    f_.gbMPLS->setVisible(visible);
    KeepHexViewClear();
  }
  bool MplsBoxVisible() const override { return !f_.gbMPLS->isHidden(); }
  void SetToolBarVisible(bool visible) override { f_.ToolBar2->setVisible(visible); }
  int ToolBarHeight() const override { return f_.ToolBar2->height(); }
  void SetStatusBarVisible(bool visible) override { f_.StatusBar1->setVisible(visible); }
  int StatusBarHeight() const override { return f_.StatusBar1->height(); }
  void GrowFrame(int pixels) override { f_.resize(f_.width(), f_.height() + pixels); }

 private:
  // The names' column at least as wide as every name it holds (and `text`).
  void FitNameColumn(const QString& text) {
    QTableWidget* table = f_.StringGrid1->Table();
    QStringList names{text};
    QFont font = table->font();
    for (int row = 0; row < table->rowCount(); ++row)
      if (const QTableWidgetItem* item = table->item(row, 0)) {
        names << item->text();
        // The last name item found supplies the font for measuring; with no items the table's own
        // font serves.
        font = item->font();  // the grid's cell font
      }
    const int before = table->columnWidth(0);
    controls::FitColumnToTexts(table, 0, names, font);
    const int grown = table->columnWidth(0) - before;
    // Only growth is taken from the values' column, and never below 60: if names grow by 30 beside
    // an 80-wide column, it becomes 60, not 50, and the table gets wider.
    if (grown > 0)
      table->setColumnWidth(1, std::max(table->columnWidth(1) - grown, kLeastValueWidth));
  }
  // The MPLS box, while shown, sits below the hex view, which ends above it and scrolls.
  void KeepHexViewClear() {
    controls::THexMemo* hex = f_.HexMemo1;
    // The room down to the box less a 2-pixel gap: a view at 100 and a box at 300 leave 198.
    const int clear = f_.gbMPLS->y() - hex->y() - 2;
    const bool beside =
        f_.gbMPLS->x() >= hex->geometry().right() || f_.gbMPLS->geometry().right() < hex->x();
    // The view shrinks only when the box is shown, overlaps it horizontally and leaves less than
    // the full height. A box above the view's top gives a negative room, which becomes 0.
    const int height =
        !f_.gbMPLS->isHidden() && !beside && clear < hex_height_ ? std::max(clear, 0) : hex_height_;
    if (height != hex->height()) hex->resize(hex->width(), height);
  }
  static constexpr int kLeastValueWidth = 60;
  int hex_height_ = 0;

  void ApplyColour(int row) {
    // The heading row is never coloured, and rows the grid does not have at present are skipped.
    if (row > 0 && row < kColourRows && row < f_.StringGrid1->RowCount())
      f_.StringGrid1->SetCellColor(1, row, RowColourValue(colours_[static_cast<std::size_t>(row)]));
  }

  TfrmHexProtocolEditor& f_;
  std::array<RowColour, kColourRows> colours_{};
};

}  // namespace

QColor RowColourValue(RowColour colour) {
  switch (colour) {
    case RowColour::InfoBk: return QColor(0xFF, 0xFF, 0xE1);
    case RowColour::MoneyGreen: return QColor(192, 220, 192);
    case RowColour::Window: break;
  }
  // Window, and any value without a case, ends up white.
  return QColor(Qt::white);
}

CustomEditorFrameHolder::CustomEditorFrameHolder(QWidget* owner)
    : editor_frame_(new TfrmHexProtocolEditor(owner)),
      widget_face_(std::make_unique<WidgetFace>(*editor_frame_)) {
  editor_frame_->move(0, 0);
}

CustomEditorFrameHolder::~CustomEditorFrameHolder() = default;

// The frame holder must be initialised before the core, whose arguments dereference the frame and
// the face.
TVMCustomEditor::TVMCustomEditor(QWidget* parent)
    : QWidget(parent),
      CustomEditorFrameHolder(this),
      CustomEditorCore(*editor_frame_, editor_frame_->HexMemo1->Model(), editor_frame_->GridFace(),
                       editor_frame_->ControlsFace(), *widget_face_) {
  ChooseSrecordFile = [this](controls::FileDialogRequest::Mode mode) {
    return editor_frame_->RunSrecordDialog(mode);
  };
}

void TVMCustomEditor::Copy() {
  controls::THexMemo& view = *editor_frame_->HexMemo1;
  view.CopyData(view.SelStart(), view.SelEnd());
}

void TVMCustomEditor::Paste() {
  controls::THexMemo& view = *editor_frame_->HexMemo1;
  view.PasteData(view.SelStart());
  // The paste is announced through the view's own change signal, so whatever is connected to it
  // runs after the new data is in.
  emit view.OnChange();
}

TVMCustomEditor::~TVMCustomEditor() {
  // The frame goes with the control; the face must not outlive its widgets' signals.
  delete editor_frame_;
  // Deleting a child widget removes it from its parent, so the QWidget base does not delete the
  // frame a second time.
  editor_frame_ = nullptr;
}

}  // namespace pkteditor
