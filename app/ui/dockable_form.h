#pragma once
// The Control Window: the tester as a small tree with each port's link state, the four mode
// panels that start the mode switches, and a memo with the PC adapter's properties.

#include <QWidget>

#include <cstdint>
#include <functional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class TDockableForm : public QWidget {
  Q_OBJECT

 public:
  explicit TDockableForm(QWidget* parent = nullptr);

  void BuildAdapterTree();
  // Shows both ports' link codes in the tree; returns nothing, the caller updates the rest.
  void ShowLinkCodes(uint16_t port_a, uint16_t port_b);
  // Marks the panel of mode 0..3 selected and the others not.
  void SelectModePanel(uint8_t mode);
  void ShowProperties(const QStringList& lines);

  QFrame *pnlTAP, *pnlPG, *pnlNICA, *pnlNICB;
  QLabel *imgTAP, *imgPG, *imgNICA, *imgNICB;
  QTreeWidget* tvAdapterList = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QTreeWidgetItem* ResourcesNode = nullptr;
  QTreeWidgetItem* AdapterNode = nullptr;
  QTreeWidgetItem* PortNode[2] = {};

  // Clicks: on a panel's frame (outside its picture) and on its picture.
  std::function<void(uint8_t mode)> onPanelClick;
  std::function<void(uint8_t mode)> onPictureClick;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The tree, and the panels below it, as wide as its widest item.
  void FitTreeWidth();
  QFrame* makePanel(const QString& name, const QString& mode, int x, int y, QLabel** picture);
  static void setSelected(QFrame* panel, bool selected);
};
