/*
 * Shows the counter rows as a check-box tree of root, groups and rows, and turns its ticks into
 * shown or hidden grid rows. A tick changes only the tree; OK and Default copy the ticks into the
 * grid's row heights and the panel's row table, and OK then writes that table to the file. Loading
 * goes the other way, from file lines to table heights to grid moves. Nodes and file lines go by
 * entry number, the grid by row, and Rows.GridRow translates at the time of use.
 */
#include "counters/counter_panel_select.h"

#include "controls/convert_error.h"
#include "core/program_state.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"
#include "counters/counter_panel.h"
#include "counters/counter_row_file.h"
#include "counters/tool_window.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace counters {
namespace {

struct Group {
  const char* name;
  int first, last;
};
// The ranges are entry numbers, both ends included, and join without gaps from 4 to 58. The order
// counts too: group i is child i of the root and item i + 2 of the filter list.
constexpr Group kGroups[] = {
    {KORVEX_TEXT_NOOP("KorvexText", "Rate & Utilization"), 4, 13},
    {KORVEX_TEXT_NOOP("KorvexText", "Packets"), 14, 17},
    {KORVEX_TEXT_NOOP("KorvexText", "Filters"), 18, 21},
    {KORVEX_TEXT_NOOP("KorvexText", "Captures"), 22, 30},
    {KORVEX_TEXT_NOOP("KorvexText", "Errors"), 31, 38},
    {KORVEX_TEXT_NOOP("KorvexText", "Size Distribution"), 39, 49},
    {KORVEX_TEXT_NOOP("KorvexText", "Collisions"), 50, 54},
    {KORVEX_TEXT_NOOP("KorvexText", "ARP & ICMP"), 55, 58},
};
// The filter list: nothing, everything, then the groups in their order.
constexpr int kFilterNone = 0;
constexpr int kFilterAll = 1;
constexpr int kFirstGroupFilter = 2;

QString Shown(const char* text) { return QString::fromUtf8(KorvexText::tr(text)); }

// Goes depth first, each parent before its children, and leaves out `node` itself.
void ForEachNode(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& visit) {
  for (int i = 0; i < node->childCount(); ++i) {
    visit(node->child(i));
    ForEachNode(node->child(i), visit);
  }
}

}  // namespace

TfrmCounterPanelSelect::TfrmCounterPanelSelect(TfrmCounterPanel* panel)
    : QWidget(panel, Qt::Window), panel_(panel) {
  setObjectName("frmCounterPanelSelect");
  setWindowTitle(KorvexText::tr("Counter Window row selection"));
  resize(280, 400);
  hide();
  tvRowSelect = new QTreeWidget(this);
  tvRowSelect->setHeaderHidden(true);
  tvRowSelect->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Item views get their mouse events through the viewport; a filter on the tree itself would miss
  // the presses.
  tvRowSelect->viewport()->installEventFilter(this);
  btnOK = new QPushButton("OK", this);
  btnDefault = new QPushButton(KorvexText::tr("Default"), this);
  cbGroupFilter = new QComboBox(this);
  cbGroupFilter->setObjectName("cbGroupFilter");
  cbGroupFilter->setEditable(true);
  // Narrow enough for the window's 280 pixels beside the two buttons.
  cbGroupFilter->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbGroupFilter->setMinimumContentsLength(6);
  cbGroupFilter->addItem(Shown(KORVEX_TEXT_NOOP("KorvexText", "[None]")));
  cbGroupFilter->addItem(Shown(KORVEX_TEXT_NOOP("KorvexText", "All")));
  for (const Group& g : kGroups) cbGroupFilter->addItem(Shown(g.name));
  cbGroupFilter->setCurrentIndex(kFilterNone);
  btnOK->setFixedWidth(60);
  btnDefault->setFixedWidth(60);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(tvRowSelect);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(btnOK);
  bottom->addWidget(btnDefault);
  bottom->addWidget(cbGroupFilter, 1);
  layout->addLayout(bottom);
  connect(tvRowSelect, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* node, int) { tvRowSelectClicked(node); });
  // Typed texts count too: one that names no entry of the list unchecks everything.
  connect(cbGroupFilter, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    cbGroupFilterChange(cbGroupFilter->findText(text, Qt::MatchExactly));
  });
  connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
  connect(btnDefault, &QPushButton::clicked, this, [this] { btnDefaultClick(); });
}

int TfrmCounterPanelSelect::GetNodeCheckState(const QTreeWidgetItem* node) {
  if (!node) return 0;
  return node->checkState(0) == Qt::Checked ? 2 : 1;
}

void TfrmCounterPanelSelect::SetNodeCheckState(QTreeWidgetItem* node, int state) {
  if (node) node->setCheckState(0, state == 2 ? Qt::Checked : Qt::Unchecked);
}

// The old root has to go first: the other methods look only at topLevelItem(0), so a second root
// would be ignored.
void TfrmCounterPanelSelect::PrepareTree() {
  tvRowSelect->clear();
  FillRowTree();
}

void TfrmCounterPanelSelect::FillRowTree() {
  auto* root = new QTreeWidgetItem(tvRowSelect, {KorvexText::tr("Select All")});
  int root_state = 2;
  for (const Group& g : kGroups) {
    auto* group = new QTreeWidgetItem(root, {Shown(g.name)});
    int group_state = 2;
    for (int k = g.first; k <= g.last; ++k) {
      auto* row = new QTreeWidgetItem(group, {Shown(panel_->Rows.Entry(k).Name.c_str())});
      row->setData(0, Qt::UserRole, k);
      // Read from the grid at the entry's present row, not from the table's height. One hidden row
      // unchecks its group and so the root.
      const bool shown = panel_->strGrid->RowHeight(panel_->Rows.GridRow(k)) > 0;
      SetNodeCheckState(row, shown ? 2 : 1);
      if (!shown) group_state = 1;
    }
    SetNodeCheckState(group, group_state);
    if (group_state == 1) root_state = 1;
  }
  SetNodeCheckState(root, root_state);
  root->setExpanded(true);
}

void TfrmCounterPanelSelect::ApplyNodeToRow(const QTreeWidgetItem* node, int state) {
  // Only the nodes of counter rows carry their entry.
  if (!node || !node->data(0, Qt::UserRole).isValid()) return;
  const int k = node->data(0, Qt::UserRole).toInt();
  if (k < kFirstCounterEntry || k > kLastCounterEntry) return;
  const int row = panel_->Rows.GridRow(k);
  panel_->strGrid->SetRowHeight(row, state == 2 ? panel_->strGrid->DefaultRowHeight() : 0);
  // Reads the height back, so the table, from which the file is written, holds what the grid now
  // has.
  panel_->Rows.SetHeight(k, panel_->strGrid->RowHeight(row));
}

// The caller has already set the node itself. Ancestors go from the bottom up, as each depends on
// the fresh state of the one below: unchecking entry 15 unchecks Packets, then the root; checking
// it again restores Packets only if 14, 16 and 17 are checked.
void TfrmCounterPanelSelect::Propagate(QTreeWidgetItem* node, int state) {
  ForEachNode(node, [state](QTreeWidgetItem* child) { SetNodeCheckState(child, state); });
  for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) {
    bool any_unchecked = false;
    for (int i = 0; i < up->childCount(); ++i)
      any_unchecked |= GetNodeCheckState(up->child(i)) == 1;
    SetNodeCheckState(up, any_unchecked ? 1 : 2);
  }
}

bool TfrmCounterPanelSelect::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tvRowSelect->viewport() && event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // Runs before the tree handles the press, so this is the state before any toggle; a press
    // beside the nodes gives 0.
    StateUnderMouse = GetNodeCheckState(tvRowSelect->itemAt(at));
  }
  return QWidget::eventFilter(watched, event);
}

// The box has already toggled when this runs, so the node holds its new state. A group with one
// hidden row shows unchecked; without the comparison below, a click on its label would pass that
// state down and clear its other rows.
void TfrmCounterPanelSelect::tvRowSelectClicked(QTreeWidgetItem* node) {
  if (!node) return;
  const int state = GetNodeCheckState(node);
  {
    const QSignalBlocker quiet(cbGroupFilter);
    cbGroupFilter->setCurrentIndex(0);
  }
  // A press on a group's label that left its box alone changes nothing.
  if (state == StateUnderMouse && node->childCount() > 0) return;
  // The second press of a double click arrives as MouseButtonDblClick, which the event filter
  // passes over, so the new state is kept here for the next comparison.
  StateUnderMouse = state;
  Propagate(node, state);
}

// Item 3 is child 1 of the root, Packets: groups and rows are cleared first, so only entries 14 to
// 17 end up checked. [None] leaves the ticks alone, and the grid does not change until ApplyAll
// runs.
void TfrmCounterPanelSelect::cbGroupFilterChange(int index) {
  if (index == kFilterNone || tvRowSelect->topLevelItemCount() == 0) return;
  QTreeWidgetItem* root = tvRowSelect->topLevelItem(0);
  QTreeWidgetItem* target = nullptr;
  if (index == kFilterAll)
    target = root;
  else if (index >= kFirstGroupFilter && index - kFirstGroupFilter < root->childCount())
    target = root->child(index - kFirstGroupFilter);
  ForEachNode(root, [](QTreeWidgetItem* node) { SetNodeCheckState(node, 1); });
  if (!target) return;
  SetNodeCheckState(target, 2);
  Propagate(target, 2);
}

void TfrmCounterPanelSelect::ApplyAll() {
  if (tvRowSelect->topLevelItemCount() == 0) return;
  ForEachNode(tvRowSelect->topLevelItem(0),
              [this](QTreeWidgetItem* node) { ApplyNodeToRow(node, GetNodeCheckState(node)); });
}

void TfrmCounterPanelSelect::btnOKClick() {
  ApplyAll();
  SaveCounterRowConfig(panel_->CounterRowFile());
  close();
}

void TfrmCounterPanelSelect::btnDefaultClick() {
  if (tvRowSelect->topLevelItemCount() > 0) {
    QTreeWidgetItem* root = tvRowSelect->topLevelItem(0);
    SetNodeCheckState(root, 2);
    Propagate(root, 2);
    ApplyAll();
  }
  // Table order puts entry e at row e, for all positions and not just the tree's entries. The file
  // is not written here.
  std::array<int, kRowCount> table_order;
  for (int e = 0; e < kRowCount; ++e) table_order[static_cast<size_t>(e)] = e;
  MoveRowsTo(table_order);
}

// MovesTo finishes the whole list on a copy before the first move, so table changes during the
// moves do not upset it.
void TfrmCounterPanelSelect::MoveRowsTo(const std::array<int, kRowCount>& entry_at_row) {
  for (const auto& [from, to] : MovesTo(panel_->Rows, entry_at_row))
    panel_->strGrid->MoveRow(from, to);
}

void TfrmCounterPanelSelect::LoadCounterRowConfig(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFileText(file);
  if (!text) {
    platform::message_box(
        platform::fill_text(KorvexText::tr("Load Counter Window Config file %1 fail!"),
                            {file.string()}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
    return;
  }
  const RowFileContent content = ParseRowFile(*text);
  CounterRowTable& rows = panel_->Rows;
  bool differs = false;
  for (const RowLine& line : content.lines) {
    // Entry and SetHeight index without a range check, so numbers outside the table must be
    // dropped before them.
    if (line.entry < 0 || line.entry >= kNamedRows || line.grid_row < 0 ||
        line.grid_row >= kRowCount)
      continue;
    const int height = rows.Entry(line.entry).Height;
    differs |= rows.GridRow(line.entry) != line.grid_row || (line.shown == 0 && height > 0) ||
               (line.shown >= 1 && height == 0);
    rows.SetHeight(line.entry, line.shown >= 1 ? panel_->strGrid->DefaultRowHeight() : 0);
  }
  if (content.error) {
    controls::report_convert_error(*content.error);
    return;
  }
  if (!differs) return;
  // Positions come before heights, since GridRow must give each entry's new row below; this relies
  // on the table having followed the grid's moves by then.
  MoveRowsTo(PlannedEntryAtRow(content.lines));
  for (int e = 0; e < kNamedRows; ++e)
    panel_->strGrid->SetRowHeight(rows.GridRow(e), rows.Entry(e).Height);
}

void TfrmCounterPanelSelect::SaveCounterRowConfig(const std::filesystem::path& file) {
  if (!platform::write_whole_file(file.string(), RowFileText(panel_->Rows)))
    platform::message_box(
        platform::fill_text(KorvexText::tr("Save Counter Window Row config file %1 fail!"),
                            {file.string()}),
        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
}

void TfrmCounterPanelSelect::closeEvent(QCloseEvent* event) {
  LeaveMdiFrame(this);
  // Back under the counter window, which frees it at the end.
  setParent(panel_, Qt::Window);
  hide();
  event->accept();
}

}  // namespace counters
