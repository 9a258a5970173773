/*
 * Decodes one frame's hex text into a model, shows its bytes in the hex view and its nodes as tree
 * items, and keeps the two selections in step. Node ids are the link: an item carries its node
 * under Qt::UserRole, and items_ leads from a node back to its item. A new current line highlights
 * that line's bytes, while a mouse release over the bytes makes the matching line current. Both
 * directions end in ShowCurrentLineBytes, which reads the tree's current item and so needs the
 * model, items and hex data to come from the same decode.
 */
#include "capture/packet_view.h"

#include "capture/hex_selection.h"
#include "controls/hex_memo.h"
#include "controls/widget_text.h"
#include "decode/core/decode_frame.h"
#include "decode/core/decode_lookup.h"

#include <QFont>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

namespace capture {
namespace {

QFont CourierNew8() {
  QFont font("Courier New", 8);
  font.setStyleHint(QFont::Monospace);
  return font;
}

}  // namespace

TfrmSniffer::TfrmSniffer(QWidget* parent) : QWidget(parent) {
  setObjectName("frmPacketView2");
  resize(443, 277);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  Splitter1 = new QSplitter(Qt::Vertical, this);
  Splitter1->setHandleWidth(10);
  Splitter1->setChildrenCollapsible(false);
  layout->addWidget(Splitter1);

  // The tree must be created before the hex view: a splitter numbers its children in order of
  // creation, and the height setters below count on the tree being 0 and the hex view 1.
  tvPacket = new QTreeWidget(Splitter1);
  tvPacket->setObjectName("tvPacket");
  tvPacket->setHeaderHidden(true);
  tvPacket->setIndentation(19);
  tvPacket->setFont(CourierNew8());
  tvPacket->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvPacket->setUniformRowHeights(true);
  tvPacket->setFrameShadow(QFrame::Sunken);
  tvPacket->setStyleSheet("QTreeWidget { background: white; color: black; }");

  HexMemo1 = new controls::THexMemo(Splitter1);
  HexMemo1->setObjectName("HexMemo1");
  HexMemo1->setFont(CourierNew8());
  HexMemo1->SetAddressColor(Qt::darkBlue);
  HexMemo1->SetReadOnly(true);
  HexMemo1->setCursor(Qt::IBeamCursor);
  HexMemo1->setFocusPolicy(Qt::StrongFocus);
  // With the height of 277 set above, the tree starts with 100 and the hex view with 177.
  Splitter1->setSizes({height() - 177, 177});

  connect(tvPacket, &QTreeWidget::currentItemChanged, this, [this] { ShowCurrentLineBytes(); });
  // A click on the line that is already current changes no current item, so this second signal is
  // what brings its bytes back after the user has selected others in the hex view.
  connect(tvPacket, &QTreeWidget::itemClicked, this, [this] { ShowCurrentLineBytes(); });
  connect(HexMemo1, &controls::THexMemo::OnMouseUp, this, [this] { HexMemo1MouseUp(); });
}

void TfrmSniffer::Decode(std::string_view frameHexText) {
  decode::DecodeFrame(frameHexText, model_);
  const std::vector<uint8_t>& bytes = model_.FrameBytes();
  // The hex view is filled before the tree is rebuilt, because the rebuild ends by highlighting a
  // range clamped to HexMemo1->DataSize().
  HexMemo1->EditBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
  RebuildTree();
}

// An id that is negative or past the last node gives nullptr; RebuildTree relies on this to place
// a node without a parent at the top level.
QTreeWidgetItem* TfrmSniffer::ItemOfNode(decode::NodeId node) const {
  return node >= 0 && static_cast<size_t>(node) < items_.size() ? items_[static_cast<size_t>(node)]
                                                                : nullptr;
}

void TfrmSniffer::RebuildTree() {
  tvPacket->setUpdatesEnabled(false);
  // Clearing and filling the tree would otherwise fire currentItemChanged while items_ still
  // points to deleted items; the highlight is instead refreshed once at the end.
  const QSignalBlocker quiet(tvPacket);
  tvPacket->clear();
  items_.assign(static_cast<size_t>(model_.NodeCount()), nullptr);
  // Nodes are made parent first, each child after its elder siblings, so the walk in node order
  // appends every item at its node's position.
  for (decode::NodeId node = 0; node < model_.NodeCount(); ++node) {
    const QString text = controls::ToQString(model_.Text(node));
    QTreeWidgetItem* parent = ItemOfNode(model_.Parent(node));
    auto* item =
        parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tvPacket, {text});
    item->setData(0, Qt::UserRole, node);
    items_[static_cast<size_t>(node)] = item;
  }
  tvPacket->setUpdatesEnabled(true);
  // The first top-level line becomes current; without one, nothing is current and the highlight
  // ends up empty.
  if (QTreeWidgetItem* frame = ItemOfNode(model_.TopLevel(0))) tvPacket->setCurrentItem(frame);
  ShowCurrentLineBytes();
}

void TfrmSniffer::ShowCurrentLineBytes() {
  HexMemo1->SetSelectColor(QColor::fromRgb(0xFFF0));
  HexSelection shown;
  if (QTreeWidgetItem* item = tvPacket->currentItem()) {
    const decode::NodeId node = item->data(0, Qt::UserRole).toInt();
    if (model_.IsNode(node))
      shown = SelectionOfRange(decode::RangeOfLine(model_, node), HexMemo1->DataSize());
  }
  // Without a current item or a valid node both ends are still 0, which clears the previous
  // highlight.
  HexMemo1->SetSelStart(shown.start);
  HexMemo1->SetSelEnd(shown.end);
  HexMemo1->SetSelectColor(Qt::lightGray);
  HexMemo1->viewport()->update();
}

void TfrmSniffer::HexMemo1MouseUp() {
  tvPacket->setFocus();
  const int32_t caret = HexMemo1->CaretOffset();
  // A negative caret offset stands for no byte, so the tree keeps its current line; it must be
  // caught before the cast to an unsigned offset.
  if (caret < 0) return;
  QTreeWidgetItem* item = ItemOfNode(decode::LineOfByte(model_, static_cast<uint64_t>(caret)));
  if (!item) return;
  // The line may be current already; its bytes are shown again over the press's selection.
  const QSignalBlocker quiet(tvPacket);
  tvPacket->setCurrentItem(item);
  ShowCurrentLineBytes();
}

TVMPacketView2::TVMPacketView2(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 0, 0);
  frmPacket = new TfrmSniffer(this);
  layout->addWidget(frmPacket);
}

bool TVMPacketView2::DecodePacket(std::string_view frameHexText) {
  // Both parts are enabled first, since Qt gives no focus to a disabled widget and InitialFrame
  // may have disabled them.
  frmPacket->tvPacket->setEnabled(true);
  frmPacket->HexMemo1->setEnabled(true);
  frmPacket->tvPacket->setFocus();
  frmPacket->Decode(frameHexText);
  return true;
}

// Only the hex bytes are replaced: the model and the tree items still belong to the last decode.
void TVMPacketView2::InitialFrame() {
  frmPacket->tvPacket->setEnabled(false);
  frmPacket->HexMemo1->setEnabled(false);
  const std::array<uint8_t, 20> zeros{};
  frmPacket->HexMemo1->EditBuffer(zeros.data(), static_cast<uint32_t>(zeros.size()));
}

bool TVMPacketView2::SetHexMemoHeight(int height) {
  QList<int> sizes = frmPacket->Splitter1->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  // With sizes 100 and 177, a height of 200 asks for 77 and 200; a height above the total asks for
  // 0 for the tree, not a negative size.
  frmPacket->Splitter1->setSizes({std::max(0, total - height), height});
  return true;
}

bool TVMPacketView2::SetTreeViewHeight(int height) {
  QList<int> sizes = frmPacket->Splitter1->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  frmPacket->Splitter1->setSizes({height, std::max(0, total - height)});
  return true;
}

bool TVMPacketView2::CollapseTreeView() {
  frmPacket->tvPacket->collapseAll();
  return true;
}

bool TVMPacketView2::ExpandTreeView() {
  frmPacket->tvPacket->expandAll();
  return true;
}

}  // namespace capture
