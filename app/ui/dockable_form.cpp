/*
 * Builds the tester's side window at fixed coordinates and keeps it current: four mode pictures in
 * frames, a port tree and a text memo. An event filter turns left-button releases on frames and
 * pictures into a mode number 0 to 3 and hands it to one of two callbacks, so the window itself
 * switches nothing. The filter and the selection code rely on the same order: TAP, PG, NIC A, NIC
 * B. BuildAdapterTree has to run before link codes have port items to appear on. The tree's width
 * only ever grows, to fit its widest item.
 */
#include "app/ui/dockable_form.h"

#include "app/ui/pictures.h"
#include "core/link_display.h"
#include "core/tester_contact.h"
#include "platform/ui_text.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <initializer_list>

TDockableForm::TDockableForm(QWidget* parent) : QWidget(parent) {
  setObjectName("DockableForm");
  setWindowTitle(KorvexText::tr("Control Window"));
  setFixedWidth(232);
  setMinimumHeight(430);

  auto* panel2 = new QFrame(this);
  panel2->setObjectName("Panel2");
  panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel2->setGeometry(0, 0, 218, 173);
  pnlTAP = makePanel("pnlTAP", "TAP", 1, 0, &imgTAP);
  pnlPG = makePanel("pnlPG", "PG", 109, 0, &imgPG);
  pnlNICA = makePanel("pnlNICA", "NIC A", 1, 86, &imgNICA);
  pnlNICB = makePanel("pnlNICB", "NIC B", 109, 86, &imgNICB);
  // The frames now count their positions from Panel2. Each is 108 by 86, so the columns at 1 and
  // 109 and the rows at 0 and 86 meet without a gap.
  for (QFrame* p : {pnlTAP, pnlPG, pnlNICA, pnlNICB}) p->setParent(panel2);

  tvAdapterList = new QTreeWidget(this);
  tvAdapterList->setObjectName("tvAdapterList");
  tvAdapterList->setGeometry(-1, 175, 219, 93);
  tvAdapterList->setHeaderHidden(true);
  tvAdapterList->setIndentation(19);
  tvAdapterList->setEditTriggers(QAbstractItemView::NoEditTriggers);

  auto* panel1 = new QFrame(this);
  panel1->setObjectName("Panel1");
  panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel1->setGeometry(0, 270, 218, 28);
  // Without this the frame would not paint the palette colour set below.
  panel1->setAutoFillBackground(true);
  QPalette pal = panel1->palette();
  pal.setColor(QPalette::Window, QColor(227, 232, 234));
  panel1->setPalette(pal);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setGeometry(0, 301, 220, 123);
  Memo1->setReadOnly(true);  // typed characters are discarded
  // Adapter descriptions run longer than the panel is wide: wrapped, every line is read whole.
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QFrame* TDockableForm::makePanel(const QString& name, const QString& mode, int x, int y,
                                 QLabel** picture) {
  auto* panel = new QFrame(this);
  panel->setObjectName(name);
  panel->setGeometry(x, y, 108, 86);
  panel->setAutoFillBackground(true);
  setSelected(panel, false);
  panel->installEventFilter(this);
  auto* img = new QLabel(panel);
  // Drops the "pnl" prefix: "pnlTAP" gives "imgTAP".
  img->setObjectName("img" + name.mid(3));
  // Leaves a rim of 4 pixels on each side (4 + 100 + 4 = 108), the part where a click counts as
  // one on the frame.
  img->setGeometry(4, 4, 100, 78);
  img->setPixmap(ModePicture(mode, QSize(100, 78)));
  img->installEventFilter(this);
  *picture = img;
  return panel;
}

void TDockableForm::setSelected(QFrame* panel, bool selected) {
  panel->setFrameStyle(QFrame::Panel | (selected ? QFrame::Sunken : QFrame::Raised));
  panel->setLineWidth(2);
  QPalette pal = panel->palette();
  // The unselected colour comes from the style, since the panel's own palette may still hold the
  // yellow of an earlier selection.
  pal.setColor(QPalette::Window, selected
                                     ? QColor(255, 255, 0)
                                     : panel->style()->standardPalette().color(QPalette::Button));
  panel->setPalette(pal);
}

bool TDockableForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::MouseButtonRelease ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    return QWidget::eventFilter(watched, event);
  const QObject* pictures[4] = {imgTAP, imgPG, imgNICA, imgNICB};
  const QObject* panels[4] = {pnlTAP, pnlPG, pnlNICA, pnlNICB};
  for (uint8_t mode = 0; mode < 4; ++mode) {
    // Returning true ends the release here. Passed on, it would travel from the picture to its
    // parent frame and could count as a frame click as well.
    if (watched == pictures[mode] && onPictureClick) {
      onPictureClick(mode);
      return true;
    }
    // Only the TAP and PG frames switch by themselves; the NIC frames have no handler.
    if (watched == panels[mode] && mode < 2 && onPanelClick) {
      onPanelClick(mode);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TDockableForm::BuildAdapterTree() {
  // Clearing deletes the old items, so every node pointer is set anew below before anything uses
  // it.
  tvAdapterList->clear();
  ResourcesNode = new QTreeWidgetItem(tvAdapterList, QStringList(KorvexText::tr("Resources")));
  ResourcesNode->setIcon(0, LinkIcon(7));
  AdapterNode =
      new QTreeWidgetItem(ResourcesNode, QStringList(KorvexText::tr("Korvex Ethernet Adapter")));
  AdapterNode->setIcon(0, LinkIcon(18));
  PortNode[0] = new QTreeWidgetItem(AdapterNode, QStringList(KorvexText::tr("Port A")));
  PortNode[1] = new QTreeWidgetItem(AdapterNode, QStringList(KorvexText::tr("Port B")));
  for (QTreeWidgetItem* p : PortNode) p->setIcon(0, LinkIcon(20));
  tvAdapterList->expandAll();
  FitTreeWidth();
}

void TDockableForm::FitTreeWidth() {
  const int icon =
      tvAdapterList->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tvAdapterList);
  int widest = 0;
  for (QTreeWidgetItemIterator it(tvAdapterList); *it; ++it) {
    int depth = 1;  // the root is decorated
    // One level for each ancestor: a port lies below the adapter and Resources, so its depth is 3
    // and its indentation 3 * 19 = 57 pixels.
    for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent()) ++depth;
    // As the view's delegate measures the item, beside its indentation.
    QStyleOptionViewItem option;
    option.initFrom(tvAdapterList->viewport());
    option.font = (*it)->font(0);
    option.fontMetrics = QFontMetrics(option.font);
    option.text = (*it)->text(0);
    option.icon = (*it)->icon(0);
    option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.decorationSize = QSize(icon, icon);
    const QSize item =
        tvAdapterList->itemDelegate()->sizeHint(option, tvAdapterList->indexFromItem(*it));
    widest = std::max(widest, depth * tvAdapterList->indentation() + item.width());
  }
  // Measured against the viewport, which leaves out the tree's border. With a widest item of 240
  // and a viewport of 217, everything grows by 23.
  const int extra = widest - tvAdapterList->viewport()->width();
  if (extra <= 0) return;
  // The panels below the tree keep its width; the window grows with them.
  for (QWidget* w :
       std::initializer_list<QWidget*>{tvAdapterList, findChild<QFrame*>("Panel1"), Memo1})
    if (w) w->resize(w->width() + extra, w->height());
  // The width is fixed, so a plain resize would have no effect; the fixed width itself has to
  // move.
  setFixedWidth(width() + extra);
}

void TDockableForm::ShowLinkCodes(uint16_t port_a, uint16_t port_b) {
  const uint16_t codes[2] = {port_a, port_b};
  for (int i = 0; i < 2; ++i) {
    // Null until BuildAdapterTree has made the items.
    if (!PortNode[i]) continue;
    const LinkDisplay d = LinkDisplayFor(i + 1, codes[i], TesterAnswering());
    PortNode[i]->setText(0, QString::fromStdString(d.tree_text));
    PortNode[i]->setIcon(0, LinkIcon(d.tree_picture));
  }
  // The new link text may be longer than the one it replaces.
  FitTreeWidth();
}

void TDockableForm::SelectModePanel(uint8_t mode) {
  QFrame* panels[4] = {pnlTAP, pnlPG, pnlNICA, pnlNICB};
  // Each panel is set on every call, so at most one stays selected; a mode above 3 deselects all
  // four.
  for (uint8_t m = 0; m < 4; ++m) setSelected(panels[m], m == mode);
}

void TDockableForm::ShowProperties(const QStringList& lines) {
  // An empty list therefore just blanks the memo.
  Memo1->clear();
  for (const QString& line : lines) Memo1->appendPlainText(line);
}
