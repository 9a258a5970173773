#pragma once
// The grid of every window that shows a table: a string grid on Qt's table widget. Coordinates
// are (column, row) with row 0 the fixed header row when FixedRows() is 1, as the windows count
// them; the rows below are the normal rows. Cells are read-only to the user.

#include <QColor>
#include <QFont>
#include <QMimeData>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>

class QMenu;
class QTableWidget;
class QTableWidgetItem;

namespace controls {

class TVMGrid : public QWidget {
  Q_OBJECT

 public:
  explicit TVMGrid(QWidget* parent = nullptr);
  ~TVMGrid() override;

  int ColCount() const;
  void SetColCount(int count);
  // Rows counted with the fixed row; never fewer than the fixed rows.
  int RowCount() const;
  void SetRowCount(int count);
  // 0 or 1: whether row 0 is the fixed header row that stays in place.
  int FixedRows() const { return fixed_rows_; }
  void SetFixedRows(int rows);

  // Empty text outside the grid; writes outside it are ignored.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  QStringList RowTexts(int row) const;
  void SetRowTexts(int row, const QStringList& texts);
  // Every cell of the normal rows emptied; the fixed row and the row count stay.
  void ClearNormalCells();
  // Every cell of normal row `row` emptied of text, check box and looks.
  void ClearRow(int row);
  // A new empty normal row that becomes row `row` (at most RowCount()).
  void InsertRow(int row);
  // Removes normal row `row`; fixed rows and rows outside the grid are left alone.
  void RemoveRow(int row);

  void SetDefaultColWidth(int pixels);
  void SetColWidth(int col, int pixels);
  int ColWidth(int col) const;
  void SetDefaultRowHeight(int pixels);
  // A hidden column keeps its cells and reads width 0.
  void SetColHidden(int col, bool hidden);
  bool ColHidden(int col) const;
  // With header clicks on, a click on the fixed row's cell of a column emits HeaderClick.
  void SetHeaderClicks(bool on);

  // Editing (vm_grid_edit.cpp). Cells of an editable column open a one-line editor when the
  // user types, presses F2, double-clicks or clicks the current cell; the editor's text goes
  // into the cell when it closes.
  void SetColumnEditable(int col, bool editable);
  bool ColumnEditable(int col) const;
  // The cell as the user sees it: the open editor's text while that cell is being edited.
  QString LiveCell(int col, int row) const;
  void SetLiveCell(int col, int row, const QString& text);
  bool EditorOpen() const;
  // Whether the current cell is drawn highlighted; on at creation.
  void SetSelectionShown(bool shown);

  // The editor of a cell, asked for each time an edit of it begins: a drop-down list is filled
  // anew before every edit, and a mask may differ from cell to cell.
  struct CellEditor {
    // EditButton: the cell's text, read-only, with a "..." button that emits EllipsClick.
    enum class Kind { Text, Masked, PickList, EditButton };
    Kind kind = Kind::Text;
    QString mask;       // Masked: a Qt input mask (see edit_mask.h)
    QStringList items;  // PickList: the only values the user can choose
    // Masked: the text keeps every place of the mask, unfilled ones as blanks.
    bool fixed_width = false;
  };
  void SetEditorQuery(std::function<CellEditor(int col, int row)> query);

  // Pointer use (vm_grid_pointer.cpp).
  void SetColumnsMovable(bool on);
  // Every drag over the grid is accepted; a drop on a cell is reported as DropOnCell.
  void SetDropTarget(bool on);
  // A left press drags the current cell's text at once, without moving the current cell; a
  // right press makes the pressed cell current.
  void SetDragOnPress(bool on);
  // What such a drag carries: the current cell's text, marked as this grid's.
  QMimeData* DragData() const;
  // Whether a drop's data came from this grid's press drag.
  bool IsOwnDrag(const QMimeData* mime) const;
  // Drag events (vm_grid_drag.cpp), instead of SetDropTarget: every drag over the cells is
  // reported as DragOver and taken where a handler sets `accept`; a drop as DragDrop. `at` is
  // in the grid's own coordinates; `source` is the object the drag came from, null for a drag
  // from another program.
  void SetDragEvents(bool on);

 signals:
  // The focus went from the grid or its cell editor to somewhere else.
  void Exit();
  // Every printable character or backspace ('\b') typed into the grid or its cell editor, before
  // it takes effect: a handler may replace it, or set it to the null character to drop it. A
  // paste into the open editor comes through here character by character, as if typed.
  void KeyPress(QChar& key);
  // The user changed the open editor's text (a paste: once for every character it inserts).
  void EditTextChanged(int col, int row, const QString& text);
  // A click on the fixed row's cell of column col (see SetHeaderClicks).
  void HeaderClick(int col);
  // A click on a normal cell, in grid coordinates.
  void ClickCell(int col, int row);
  // A cell's text or check box changed, by the user or by a call.
  void CellChanged(int col, int row);
  // Something was dropped on cell (col, row).
  void DropOnCell(int col, int row, const QMimeData* mime);
  // The editor of cell (col, row) put its text into the cell.
  void EditCommitted(int col, int row);
  // The editor of cell (col, row) closed, committed or not.
  void EditorClosed(int col, int row);
  // The "..." button of an edit-button cell was pressed.
  void EllipsClick(int col, int row);
  // See SetDragEvents.
  void DragOver(QObject* source, const QPoint& at, bool& accept);
  void DragDrop(QObject* source, const QPoint& at);

 public:
  // The direction the next SortByColumn uses; ascending at creation.
  Qt::SortOrder SortDirection() const { return sort_direction_; }
  void SetSortDirection(Qt::SortOrder order) { sort_direction_ = order; }
  // Sorts the normal rows by the column's texts in SortDirection (see CompareCellTexts); rows
  // with equal texts keep their order and the fixed row stays in place.
  void SortByColumn(int col);

  // The last cell the user or a change of the rows made current; (-1, -1) when none.
  int CurrentCol() const;
  int CurrentRow() const;
  void SetCurrentCell(int col, int row);

  // With dragging on, a left press and a move drag the pressed cell's text.
  void SetCellDragging(bool on);

  QTableWidget* Table() const { return table_; }

  // Rows (vm_grid_rows.cpp). The height of a normal row; 0 hides it, and a hidden row reads 0.
  // The fixed row keeps its own height.
  void SetRowHeight(int row, int pixels);
  int RowHeight(int row) const;
  int DefaultRowHeight() const;
  // Moves normal row `from` with its cells, their looks and its height to position `to`; the
  // rows between shift by one and the current cell stays where it is. Emits RowMoved.
  void MoveRow(int from, int to);
  // With row moving on, the user drags a normal row by its cell in a fixed column onto another
  // normal row, which moves it there.
  void SetRowMoving(bool on);
  // MouseDown is reported from then on; row moving and a context menu turn it on themselves.
  void WatchMouse();

  // Cell looks (vm_grid_look.cpp). Columns 0 to count - 1 are fixed: drawn in the fixed font on
  // the button colour and never drawn selected.
  void SetFixedCols(int count);
  int FixedCols() const { return fixed_cols_; }
  // The font of the fixed row and fixed columns, and of the other cells.
  void SetFixedFont(const QFont& font);
  void SetCellFont(const QFont& font);
  // Per cell, also of the fixed row; an invalid colour puts the grid's own back.
  void SetCellFontColor(int col, int row, const QColor& color);
  QColor CellFontColor(int col, int row) const;
  void SetCellColor(int col, int row, const QColor& color);
  QColor CellColor(int col, int row) const;
  void SetCellAlignment(int col, int row, Qt::Alignment alignment);
  Qt::Alignment CellAlignment(int col, int row) const;
  // Whether the user may drag column borders.
  void SetColumnSizing(bool on);
  // Cells selected alone or in ranges instead of whole rows.
  void SetRangeSelection(bool on);
  // The grid's own context menu for a right click (not owned); without one the click goes to
  // the grid's parent.
  void SetPopupMenu(QMenu* menu);
  QMenu* PopupMenu() const { return popup_; }

 signals:
  // A cell became current, in grid coordinates, also by its row moving in a sort or by rows
  // above it being removed.
  void SelectCell(int col, int row);
  // MoveRow moved the row at `from` to `to`, by the user or by a call.
  void RowMoved(int from, int to);
  // A mouse press on cell (col, row); -1, -1 outside the cells. See WatchMouse.
  void MouseDown(int col, int row, Qt::MouseButton button);

 public:
  // Check-box cells (vm_grid_cells.cpp): a check box beside the cell's text. The user toggles it
  // with a click or the space key (CheckBoxClick); every change of the box, the program's too,
  // is also a CellChanged.
  void SetCheckBoxCell(int col, int row, bool checked);
  bool IsCheckBoxCell(int col, int row) const;
  bool CellChecked(int col, int row) const;
  void SetCellChecked(int col, int row, bool checked);
  // Asked before the user toggles a box; false keeps it as it is. None: every box toggles.
  void SetCheckToggleQuery(std::function<bool(int col, int row)> query);
  // Image cells: the image is drawn in the cell before its text; a null pixmap removes it.
  void SetCellImage(int col, int row, const QPixmap& image);
  bool CellHasImage(int col, int row) const;

 signals:
  // The user ticked or unticked a check-box cell.
  void CheckBoxClick(int col, int row, bool checked);

 public:
  // Selection and row keys (vm_grid_clip.cpp). The cells selected, in grid coordinates
  // (x columns, y rows); with no selection the current cell; null without either.
  QRect SelectedRange() const;
  // Selects `count` whole rows from `row` and makes the first one's first cell current.
  void SelectRows(int row, int count);
  // With row keys on, the Insert key inserts an empty row before the current normal row and the
  // Delete key removes it, each then reported.
  void SetRowKeys(bool on);
  // The row keys' work, for a command that does the same.
  void InsertCurrentRow();
  void DeleteCurrentRow();

 signals:
  void AutoInsertRow(int row);
  void AutoDeleteRow(int row);

 private:
  int TableRow(int row) const { return row - fixed_rows_; }
  bool IsNormalRow(int row) const;

  QTableWidget* table_;
  // Editing.
  class EditSupport;
  EditSupport* edit_ = nullptr;
  EditSupport& Editing();
  class PointerSupport;
  PointerSupport* pointer_ = nullptr;
  PointerSupport& Pointer();
  // Check-box and image cells.
  class CellKinds;
  CellKinds* cell_kinds_ = nullptr;
  CellKinds& Kinds();

  int fixed_rows_ = 1;
  bool row_keys_ = false;
  Qt::SortOrder sort_direction_ = Qt::AscendingOrder;

  // Rows and cell looks.
  QTableWidgetItem* CellItem(int col, int row);
  const QTableWidgetItem* FoundCellItem(int col, int row) const;
  void SetCellRoleColor(int col, int row, int role, const QColor& color);
  QColor CellRoleColor(int col, int row, int role) const;
  bool eventFilter(QObject* watched, QEvent* event) override;
  int fixed_cols_ = 0;
  QFont fixed_font_;
  QMenu* popup_ = nullptr;
  bool mouse_watched_ = false;
  bool row_moving_ = false;
  int drag_from_ = -1;
};

}  // namespace controls
