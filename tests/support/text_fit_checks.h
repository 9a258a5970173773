#pragma once
// Every text a window shows the user, measured in the font in use against the room the window
// gives it: labels, buttons, check boxes, group box titles, list boxes, tabs, grid headers and
// cells, tree items and the caption of an MDI frame. The room is taken from the style, as the
// widget paints itself, not from the code that sized it.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionTitleBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

namespace screenchecks {

inline QString ShownText(QString text) {
  text.replace("&&", QChar(0x1));
  text.remove('&');
  text.replace(QChar(0x1), "&");
  return text;
}

inline int Advance(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

inline QString Named(const QWidget* widget) {
  return QString("%1 %2").arg(widget->metaObject()->className(), widget->objectName());
}

// "name 'text' needs N, has M" for each text that does not fit.
class TextFitReport {
 public:
  void need(const QWidget* widget, const QString& text, int needs, int has) {
    if (needs > has)
      cut << QString("%1 '%2' needs %3, has %4").arg(Named(widget), text).arg(needs).arg(has);
  }
  QStringList cut;
};

// Shown in window itself, not in an MDI child window it holds nor a window of its own.
inline bool Shown(const QWidget* widget, const QWidget* window) {
  if (widget->window() != window->window()) return false;
  for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget())
    if (qobject_cast<const QMdiSubWindow*>(w)) return false;
  return widget->isVisibleTo(window) && widget->width() > 0;
}

inline void CheckLabel(const QLabel& label, TextFitReport& report) {
  if (label.text().isEmpty() || label.wordWrap() || !label.pixmap().isNull()) return;
  QString text = label.text();
  if (Qt::mightBeRichText(text)) {
    QTextDocument doc;
    doc.setHtml(text);
    text = doc.toPlainText();
  }
  const int room = label.contentsRect().width() - 2 * std::max(label.margin(), 0) -
                   (label.indent() > 0 ? label.indent() : 0);
  report.need(&label, text, Advance(label.fontMetrics(), ShownText(text)), room);
}

// A label's text under a sibling placed over it (a box or list placed by hand too far left).
inline void CheckLabelUncovered(const QLabel& label, TextFitReport& report) {
  if (label.text().isEmpty() || !label.pixmap().isNull() || !label.parentWidget()) return;
  const QString text = ShownText(label.text());
  const QRect drawn = label.style()
                          ->itemTextRect(label.fontMetrics(), label.contentsRect(),
                                         static_cast<int>(label.alignment()), true, text)
                          .translated(label.pos());
  for (const QObject* child : label.parentWidget()->children()) {
    const auto* sibling = qobject_cast<const QWidget*>(child);
    if (!sibling || sibling == &label || sibling->isHidden() || sibling->isWindow()) continue;
    if (qobject_cast<const QLabel*>(sibling) || !sibling->geometry().intersects(drawn)) continue;
    // Painted after the label, the sibling hides what lies under it.
    if (label.parentWidget()->children().indexOf(child) <
        label.parentWidget()->children().indexOf(&label))
      continue;
    const QRect under = sibling->geometry() & drawn;
    report.need(&label, text + " under " + sibling->objectName(), drawn.width(),
                drawn.width() - under.width());
  }
}

inline void CheckButton(const QAbstractButton& button, TextFitReport& report) {
  const QString text = ShownText(button.text());
  if (text.isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  option.icon = button.icon();
  option.iconSize = button.iconSize();
  const int text_width = Advance(button.fontMetrics(), text);
  const QStyle* style = button.style();
  int room = button.width();
  int needs = text_width;
  if (qobject_cast<const QCheckBox*>(&button)) {
    room = style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button).width();
  } else if (qobject_cast<const QRadioButton*>(&button)) {
    room = style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button).width();
  } else if (qobject_cast<const QPushButton*>(&button)) {
    // The label is drawn inside the button's frame and margins, beside its icon.
    room = button.width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) -
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    if (!button.icon().isNull()) needs += button.iconSize().width() + 4;
  } else if (auto* tool = qobject_cast<const QToolButton*>(&button)) {
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return;
    room = button.width() - 6;
    if (tool->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
      needs += button.iconSize().width() + 4;
  }
  report.need(&button, text, needs, room);
}

inline void CheckGroupBox(const QGroupBox& box, TextFitReport& report) {
  if (box.title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  // The style places the whole title; it is cut where it runs past the box.
  report.need(&box, ShownText(box.title()), label.right() + 1, box.width());
  // Trailing blanks draw nothing.
  report.need(&box, ShownText(box.title()),
              Advance(box.fontMetrics(), ShownText(box.title()).trimmed()), label.width());
}

inline void CheckComboBox(const QComboBox& combo, TextFitReport& report) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  const int room =
      combo.style()
          ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
          .width() -
      (combo.isEditable() ? 4 : 2);
  for (int i = 0; i < combo.count(); ++i)
    report.need(&combo, combo.itemText(i), Advance(combo.fontMetrics(), combo.itemText(i)), room);
}

inline void CheckTabs(const QTabBar& bar, TextFitReport& report) {
  const int hspace = bar.style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, &bar);
  const bool upright = bar.shape() == QTabBar::RoundedEast || bar.shape() == QTabBar::RoundedWest ||
                       bar.shape() == QTabBar::TriangularEast ||
                       bar.shape() == QTabBar::TriangularWest;
  for (int i = 0; i < bar.count(); ++i) {
    if (!bar.isTabVisible(i)) continue;
    const QString text = ShownText(bar.tabText(i));
    const QRect tab = bar.tabRect(i);
    // Tabs on the side run their text along their height.
    report.need(&bar, text, Advance(bar.fontMetrics(), text) + hspace / 2,
                upright ? tab.height() : tab.width());
    report.need(&bar, text, upright ? tab.bottom() + 1 : tab.right() + 1,
                upright ? bar.height() : bar.width());
  }
}

// Grid headers and the cells that hold text, each against its column (a cell's margins as the
// view paints it: the style's focus frame margin each side, one more for the grid line).
inline void CheckTable(const QTableWidget& table, TextFitReport& report, int last_rows = 200) {
  const int margin =
      2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1);
  const QHeaderView* header = table.horizontalHeader();
  const QFontMetrics header_metrics(header->font());
  const int header_margin =
      2 * table.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
  for (int col = 0; col < table.columnCount(); ++col) {
    if (table.isColumnHidden(col)) continue;
    const int width = table.columnWidth(col);
    if (header->isVisible())
      if (const QTableWidgetItem* item = table.horizontalHeaderItem(col)) {
        const QFontMetrics metrics(item->font());
        report.need(&table, item->text(), Advance(metrics, item->text()) + header_margin, width);
      }
    for (int row = 0; row < std::min(table.rowCount(), last_rows); ++row) {
      if (table.isRowHidden(row) || table.rowHeight(row) == 0) continue;
      if (table.columnSpan(row, col) > 1) continue;
      const QTableWidgetItem* item = table.item(row, col);
      if (!item || item->text().isEmpty()) continue;
      const QFontMetrics metrics(item->font());
      report.need(&table, item->text(), Advance(metrics, item->text()) + margin, width);
    }
  }
}

// Top-level tree items: their text beside the indentation, inside the visible view.
inline void CheckTree(const QTreeWidget& tree, TextFitReport& report) {
  for (int i = 0; i < tree.topLevelItemCount(); ++i) {
    const QTreeWidgetItem* top = tree.topLevelItem(i);
    QList<const QTreeWidgetItem*> items{top};
    for (int c = 0; c < top->childCount(); ++c) items << top->child(c);
    for (const QTreeWidgetItem* item : items) {
      const QRect place = tree.visualItemRect(item);
      if (place.isEmpty()) continue;
      // The size the view's delegate asks for the item, as the view paints it.
      const QModelIndex index = tree.indexFromItem(item);
      QStyleOptionViewItem option;
      option.initFrom(tree.viewport());
      option.font = item->font(0);
      option.fontMetrics = QFontMetrics(option.font);
      option.text = item->text(0);
      option.icon = item->icon(0);
      option.features = QStyleOptionViewItem::HasDisplay;
      if (!option.icon.isNull()) option.features |= QStyleOptionViewItem::HasDecoration;
      option.decorationSize = tree.iconSize().isValid()
                                  ? tree.iconSize()
                                  : QSize(tree.style()->pixelMetric(QStyle::PM_SmallIconSize),
                                          tree.style()->pixelMetric(QStyle::PM_SmallIconSize));
      const int needs = tree.itemDelegate()->sizeHint(option, index).width();
      report.need(&tree, item->text(0), place.left() + needs, tree.viewport()->width());
    }
  }
}

// Lines of a text box that does not wrap them, inside its view.
inline void CheckTextBox(const QPlainTextEdit& box, TextFitReport& report) {
  if (box.lineWrapMode() != QPlainTextEdit::NoWrap) return;
  const QFontMetrics metrics(box.font());
  const int room = box.viewport()->width() - 2 * static_cast<int>(box.document()->documentMargin());
  for (const QString& line : box.toPlainText().split('\n'))
    report.need(&box, line, Advance(metrics, line), room);
}

// The caption of an MDI frame, between its icon and its title-bar buttons.
inline void CheckCaption(const QMdiSubWindow& frame, TextFitReport& report) {
  if (frame.windowTitle().isEmpty()) return;
  QStyleOptionTitleBar option;
  option.initFrom(&frame);
  option.text = frame.windowTitle();
  option.titleBarFlags = frame.windowFlags();
  option.titleBarState = frame.windowState();
  option.subControls = QStyle::SC_All;
  option.icon = frame.windowIcon();
  const int height = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame);
  option.rect = QRect(0, 0, frame.width(), height);
  const QRect label =
      frame.style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &frame);
  QFont font = frame.font();
  font.setBold(true);
  report.need(&frame, frame.windowTitle(), Advance(QFontMetrics(font), frame.windowTitle()) + 4,
              label.width());
}

// A widget that runs past the edge of a widget holding it is cut there (the view of a scroll
// area, which scrolls its contents, apart).
inline void CheckInsideHolders(const QWidget& widget, const QWidget* window,
                               TextFitReport& report) {
  QRect place = widget.rect();
  const QWidget* w = &widget;
  while (w != window && w->parentWidget()) {
    const QWidget* holder = w->parentWidget();
    if (qobject_cast<const QAbstractScrollArea*>(holder->parentWidget()) &&
        holder == static_cast<const QAbstractScrollArea*>(holder->parentWidget())->viewport())
      return;
    place.translate(w->pos());
    if (!holder->rect().contains(place)) {
      report.cut << QString("%1 runs past the edge of %2: %3,%4 %5x%6 in %7x%8")
                        .arg(Named(&widget), Named(holder))
                        .arg(place.x())
                        .arg(place.y())
                        .arg(place.width())
                        .arg(place.height())
                        .arg(holder->width())
                        .arg(holder->height());
      return;
    }
    w = holder;
  }
}

inline QStringList CutTexts(const QWidget* window) {
  TextFitReport report;
  auto shown = [window](const QWidget* w) { return Shown(w, window); };
  for (const QLabel* w : window->findChildren<QLabel*>())
    if (shown(w)) {
      CheckLabel(*w, report);
      CheckLabelUncovered(*w, report);
    }
  for (const QAbstractButton* w : window->findChildren<QAbstractButton*>()) {
    // The tab bar's scroll arrows and the frame's own buttons carry no text of ours.
    if (shown(w) && !qobject_cast<const QTabBar*>(w->parentWidget())) CheckButton(*w, report);
  }
  for (const QGroupBox* w : window->findChildren<QGroupBox*>())
    if (shown(w)) CheckGroupBox(*w, report);
  for (const QComboBox* w : window->findChildren<QComboBox*>())
    if (shown(w)) CheckComboBox(*w, report);
  for (const QTabBar* w : window->findChildren<QTabBar*>())
    if (shown(w)) CheckTabs(*w, report);
  for (const QTableWidget* w : window->findChildren<QTableWidget*>())
    if (shown(w)) CheckTable(*w, report);
  for (const QTreeWidget* w : window->findChildren<QTreeWidget*>())
    if (shown(w)) CheckTree(*w, report);
  for (const QPlainTextEdit* w : window->findChildren<QPlainTextEdit*>())
    if (shown(w)) CheckTextBox(*w, report);
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    const bool holds_text =
        qobject_cast<const QLabel*>(w) || (button && !button->text().isEmpty()) ||
        qobject_cast<const QGroupBox*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QTableWidget*>(w) || qobject_cast<const QTabBar*>(w);
    if (holds_text && shown(w) && !qobject_cast<const QTabBar*>(w->parentWidget()))
      CheckInsideHolders(*w, window, report);
  }
  if (auto* frame = qobject_cast<const QMdiSubWindow*>(window)) CheckCaption(*frame, report);
  return report.cut;
}

}  // namespace screenchecks
