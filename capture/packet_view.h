#pragma once
// The decode view under the capture window's page grid: a frame's protocol tree above its hex
// bytes, linked both ways. A thin view over the decode core: the tree is rebuilt from the
// core's model, every item in its node's position.

#include "decode/core/decode_model.h"

#include <QWidget>

#include <string_view>
#include <vector>

class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
namespace controls {
class THexMemo;
}

namespace capture {

class TfrmSniffer : public QWidget {
  Q_OBJECT

 public:
  explicit TfrmSniffer(QWidget* parent = nullptr);

  QTreeWidget* tvPacket = nullptr;
  QSplitter* Splitter1 = nullptr;
  controls::THexMemo* HexMemo1 = nullptr;

  void Decode(std::string_view frameHexText);
  const decode::DecodeModel& Model() const { return model_; }
  // The tree item of a node of the last decode; nullptr for none.
  QTreeWidgetItem* ItemOfNode(decode::NodeId node) const;

 private:
  void RebuildTree();
  // Tree to bytes: highlights the current line's range.
  void ShowCurrentLineBytes();
  // Bytes to tree: selects the line of the byte under the caret.
  void HexMemo1MouseUp();

  decode::DecodeModel model_;
  std::vector<QTreeWidgetItem*> items_;  // by node
};

class TVMPacketView2 : public QWidget {
  Q_OBJECT

 public:
  explicit TVMPacketView2(QWidget* parent = nullptr);

  TfrmSniffer* frmPacket = nullptr;

  bool DecodePacket(std::string_view frameHexText);
  // Both parts disabled, 20 zero bytes shown; the tree keeps its lines.
  void InitialFrame();
  bool SetHexMemoHeight(int height);
  // The tree gets `height`, the hex view the rest.
  bool SetTreeViewHeight(int height);
  bool CollapseTreeView();
  bool ExpandTreeView();
};

}  // namespace capture
