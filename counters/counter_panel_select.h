#pragma once
// The counter window's row selection: a tree of the counter rows by group with check boxes,
// and the file counterrow.cwr that keeps every row's place and whether it is shown.

#include <QWidget>

#include <filesystem>

class QComboBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace counters {

class TfrmCounterPanel;

class TfrmCounterPanelSelect : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmCounterPanelSelect(TfrmCounterPanel* panel);

  QTreeWidget* tvRowSelect;
  QPushButton *btnOK, *btnDefault;
  QComboBox* cbGroupFilter;
  // The state of the node under the mouse when it was pressed.
  int StateUnderMouse = 0;

  // Reads the file into the counter window's row table and grid. A missing file shows an error
  // box; a field that is no number keeps the heights read before it and reorders nothing.
  void LoadCounterRowConfig(const std::filesystem::path& file);
  // Writes the row table; an error box when the file cannot be written.
  void SaveCounterRowConfig(const std::filesystem::path& file);
  // Clears and fills the tree from the counter window's rows as they are shown now.
  void PrepareTree();
  void FillRowTree();

  // 1 unchecked, 2 checked, 0 no node.
  static int GetNodeCheckState(const QTreeWidgetItem* node);
  static void SetNodeCheckState(QTreeWidgetItem* node, int state);
  // Shows (state 2) or hides the counter row the node names; other nodes change nothing.
  void ApplyNodeToRow(const QTreeWidgetItem* node, int state);

  void tvRowSelectClicked(QTreeWidgetItem* node);
  // `index` of the filter list: none, all, a group; -1 (a typed text that is no entry) unchecks
  // every node.
  void cbGroupFilterChange(int index);
  void btnOKClick();
  void btnDefaultClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Gives the node's children and their children the state, then sets each ancestor checked
  // when none of its children is unchecked.
  static void Propagate(QTreeWidgetItem* node, int state);
  void ApplyAll();
  void MoveRowsTo(const std::array<int, 60>& entry_at_row);

  TfrmCounterPanel* panel_;
};

}  // namespace counters
