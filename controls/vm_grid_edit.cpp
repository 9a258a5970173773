// Cell editing of TVMGrid: editable columns, the one-line cell editor, the key hook, the text
// change and exit signals, and the selection display switch.
#include "controls/vm_grid.h"

#include "controls/input_filter.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

#include <set>

namespace controls {
namespace {

constexpr const char* kFixedWidth = "korvexFixedWidth";

// A fixed-width masked editor's text has a blank for every place not filled in.
QString EditorText(const QLineEdit& line) {
  if (!line.property(kFixedWidth).toBool()) return line.text();
  QString text = line.displayText();
  const QString mask = line.inputMask();
  const qsizetype blank = mask.lastIndexOf(QChar(';'));
  if (blank >= 0 && blank + 1 < mask.size()) text.replace(mask[blank + 1], QChar(' '));
  return text;
}

}  // namespace

class TVMGrid::EditSupport : public QStyledItemDelegate {
 public:
  EditSupport(TVMGrid& grid, QTableWidget& table)
      : QStyledItemDelegate(&grid),
        grid_(grid),
        table_(table),
        highlight_(table.palette().color(QPalette::Highlight)),
        highlighted_text_(table.palette().color(QPalette::HighlightedText)) {
    table_.setItemDelegate(this);
    table_.installEventFilter(this);
    connect(&table_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) { MarkEditable(row, col); });
    connect(&table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
      emit grid_.CellChanged(item->column(), item->row() + grid_.FixedRows());
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
      if (Inside(old) && !Inside(now)) emit grid_.Exit();
    });
  }

  std::set<int> editable_cols;
  std::function<CellEditor(int col, int row)> editor_query;
  std::function<bool(int col, int row)> toggle_query;
  // Set while the grid is destroyed: its editor's last commit and close are not reported.
  bool going = false;
  QPointer<QLineEdit> editor;
  QPersistentModelIndex editing;

  void MarkEditable(int row, int col) {
    if (row < 0 || !editable_cols.count(col)) return;
    QTableWidgetItem* item = table_.item(row, col);
    if (!item) {
      grid_.SetCells(col, row + grid_.FixedRows(), {});
      item = table_.item(row, col);
    }
    if (item) item->setFlags(item->flags() | Qt::ItemIsEditable);
  }

  void ShowSelection(bool shown) {
    QPalette palette = table_.palette();
    palette.setColor(QPalette::Highlight, shown ? highlight_ : palette.color(QPalette::Base));
    palette.setColor(QPalette::HighlightedText,
                     shown ? highlighted_text_ : palette.color(QPalette::Text));
    table_.setPalette(palette);
  }

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex& index) const override {
    const CellEditor kind =
        editor_query ? editor_query(index.column(), index.row() + grid_.FixedRows()) : CellEditor{};
    if (kind.kind == CellEditor::Kind::PickList) {
      auto* list = new QComboBox(parent);
      list->setEditable(false);
      list->addItems(kind.items);
      return list;
    }
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    // Pasting goes through the key hook (eventFilter); the menu would paste around it.
    line->setContextMenuPolicy(Qt::NoContextMenu);
    if (kind.kind == CellEditor::Kind::Masked) line->setInputMask(kind.mask);
    line->setProperty(kFixedWidth, kind.kind == CellEditor::Kind::Masked && kind.fixed_width);
    auto* self = const_cast<EditSupport*>(this);
    if (kind.kind == CellEditor::Kind::EditButton) self->AddEllipsis(*line, index);
    self->editor = line;
    self->editing = index;
    connect(line, &QLineEdit::textEdited, self, [self, index](const QString& text) {
      emit self->grid_.EditTextChanged(index.column(), index.row() + self->grid_.FixedRows(), text);
    });
    return line;
  }

  void setModelData(QWidget* widget, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* line = qobject_cast<QLineEdit*>(widget))
      model->setData(index, EditorText(*line));
    else
      QStyledItemDelegate::setModelData(widget, model, index);
    if (!going) emit grid_.EditCommitted(index.column(), index.row() + grid_.FixedRows());
  }

  void destroyEditor(QWidget* widget, const QModelIndex& index) const override {
    auto* self = const_cast<EditSupport*>(this);
    if (widget == editor) {
      self->editor = nullptr;
      self->editing = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(widget, index);
    if (!going) emit self->grid_.EditorClosed(index.column(), index.row() + grid_.FixedRows());
  }

  // A box the query refuses keeps its state: the click or key that would toggle it is eaten.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    const bool toggles = event->type() == QEvent::MouseButtonRelease ||
                         event->type() == QEvent::MouseButtonDblClick ||
                         event->type() == QEvent::KeyPress;
    if (toggles && toggle_query && (index.flags() & Qt::ItemIsUserCheckable) &&
        !toggle_query(index.column(), index.row() + grid_.FixedRows()))
      return event->type() != QEvent::KeyPress ||
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space ||
             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Select;
    return QStyledItemDelegate::editorEvent(event, model, option, index);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (editor && watched == editor.data() && PasteFiltered(*event)) return true;
    if (event->type() != QEvent::KeyPress || event == forwarded_ ||
        (watched != &table_ && watched != editor.data()))
      return PassOn(watched, event);
    auto* key_event = static_cast<QKeyEvent*>(event);
    QChar key = key_event->key() == Qt::Key_Backspace ? QChar('\b')
                : key_event->text().isEmpty()         ? QChar()
                                                      : key_event->text().front();
    if (key.isNull() || (key != QChar('\b') && !key.isPrint())) return PassOn(watched, event);
    const QChar typed = key;
    emit grid_.KeyPress(key);
    if (key.isNull()) return true;
    QKeyEvent replaced(QEvent::KeyPress, key.toUpper().unicode(), key_event->modifiers(),
                       QString(key));
    QKeyEvent* deliver = key == typed ? key_event : &replaced;
    // Delivered here, so that the table's hand-over of the key to the editor it opens is
    // known as filtered already.
    const QEvent* outer = forwarded_;
    forwarded_ = deliver;
    if (!PassOn(watched, deliver)) static_cast<QObject*>(watched)->event(deliver);
    forwarded_ = outer;
    return true;
  }

 private:
  // The text stays as it is; only the button's command changes it.
  void AddEllipsis(QLineEdit& line, const QModelIndex& index) {
    line.setReadOnly(true);
    auto* button = new QToolButton(&line);
    button->setText(QStringLiteral("..."));
    button->setCursor(Qt::ArrowCursor);
    button->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(&line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(button);
    const QPersistentModelIndex cell(index);
    connect(button, &QToolButton::clicked, this, [this, cell] {
      if (cell.isValid()) emit grid_.EllipsClick(cell.column(), cell.row() + grid_.FixedRows());
    });
  }

  // A paste into the editor is typed key by key: through the key hook, each character a text
  // change of its own, so that the handlers' limits apply after every character as they do
  // to typed keys.
  bool PasteFiltered(const QEvent& event) {
    return FilterPaste(
        *editor, event,
        [this](QChar key) {
          emit grid_.KeyPress(key);
          return key;
        },
        PasteInsert::KeyByKey);
  }

  // The delegate's own filter serves its editors only; the table is watched for keys alone.
  bool PassOn(QObject* watched, QEvent* event) {
    return watched != &table_ && QStyledItemDelegate::eventFilter(watched, event);
  }
  bool Inside(QWidget* widget) const {
    return widget && (widget == &grid_ || grid_.isAncestorOf(widget));
  }

  TVMGrid& grid_;
  QTableWidget& table_;
  QColor highlight_;
  QColor highlighted_text_;
  const QEvent* forwarded_ = nullptr;
};

TVMGrid::~TVMGrid() {
  // The focus leaves the grid's children while they are destroyed, and an open editor is
  // committed: neither is reported by a grid that is going.
  if (!edit_) return;
  edit_->going = true;
  QObject::disconnect(qApp, nullptr, edit_, nullptr);
  QObject::disconnect(table_, nullptr, edit_, nullptr);
}

TVMGrid::EditSupport& TVMGrid::Editing() {
  if (!edit_) edit_ = new EditSupport(*this, *table_);
  return *edit_;
}

void TVMGrid::SetColumnEditable(int col, bool editable) {
  EditSupport& edit = Editing();
  if (editable)
    edit.editable_cols.insert(col);
  else
    edit.editable_cols.erase(col);
  table_->setEditTriggers(edit.editable_cols.empty() ? QAbstractItemView::NoEditTriggers
                                                     : QAbstractItemView::DoubleClicked |
                                                           QAbstractItemView::SelectedClicked |
                                                           QAbstractItemView::EditKeyPressed |
                                                           QAbstractItemView::AnyKeyPressed);
  for (int row = 0; row < table_->rowCount(); ++row)
    if (QTableWidgetItem* item = table_->item(row, col))
      item->setFlags(editable ? item->flags() | Qt::ItemIsEditable
                              : item->flags() & ~Qt::ItemIsEditable);
  edit.MarkEditable(table_->currentRow(), table_->currentColumn());
}

bool TVMGrid::ColumnEditable(int col) const { return edit_ && edit_->editable_cols.count(col); }

bool TVMGrid::EditorOpen() const { return edit_ && edit_->editor; }

QString TVMGrid::LiveCell(int col, int row) const {
  if (EditorOpen() && edit_->editing.column() == col && edit_->editing.row() == TableRow(row))
    return EditorText(*edit_->editor);
  return Cells(col, row);
}

void TVMGrid::SetLiveCell(int col, int row, const QString& text) {
  SetCells(col, row, text);
  if (EditorOpen() && edit_->editing.column() == col && edit_->editing.row() == TableRow(row))
    edit_->editor->setText(text);
}

void TVMGrid::SetSelectionShown(bool shown) { Editing().ShowSelection(shown); }

void TVMGrid::SetEditorQuery(std::function<CellEditor(int col, int row)> query) {
  Editing().editor_query = std::move(query);
}

void TVMGrid::SetCheckToggleQuery(std::function<bool(int col, int row)> query) {
  Editing().toggle_query = std::move(query);
}

}  // namespace controls
