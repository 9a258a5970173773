// The fit rule for widths: widgets widened to their texts, what lies right of them moved along,
// their holders grown to hold them.
#include "controls/design_font.h"

#include "controls/fit_parts.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

namespace controls {
namespace {

using fit::FrameOf;
using fit::WithoutMnemonics;

bool InLayout(const QWidget* widget) {
  const QWidget* parent = widget->parentWidget();
  return parent && parent->layout() && parent->layout()->indexOf(widget) >= 0;
}

// Widgets that grow with what they hold: not windows, their MDI frames and areas, nor the view
// of a scroll area (it scrolls what it holds).
bool Grows(const QWidget* widget) {
  if (!widget || widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget) ||
      qobject_cast<const QAbstractScrollArea*>(widget))
    return false;
  const auto* scroll = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
  return !(scroll && scroll->viewport() == widget);
}

// A parent placed by hand grows to hold its children, with the margin its first child keeps.
void GrowToHold(QWidget* parent) {
  if (!Grows(parent) || parent->layout()) return;
  int right = 0, margin = 0;
  bool first = true;
  for (const QObject* child : parent->children()) {
    const auto* w = qobject_cast<const QWidget*>(child);
    if (!w || w->isWindow() || w->isHidden()) continue;
    right = std::max(right, w->geometry().right() + 1);
    margin = first ? std::clamp(w->x(), 0, 8) : std::min(margin, std::clamp(w->x(), 0, 8));
    first = false;
  }
  if (right + margin <= parent->width()) return;
  // A page of a tab widget takes the tab widget's width: the tab widget grows by what it lacks.
  auto* stack = qobject_cast<QStackedWidget*>(parent->parentWidget());
  if (auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr) {
    WidenTo(tabs, tabs->width() + right + margin - parent->width());
    return;
  }
  WidenTo(parent, right + margin);
}

int PushButtonWidth(const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  const QStyle* style = button.style();
  int width = TextWidth(&button, button.text()) +
              2 * style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
              2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
  if (!button.icon().isNull()) width += button.iconSize().width() + 4;
  return width;
}

int GroupTitleWidth(const QGroupBox& box) {
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  const QRect label =
      box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  // As far from the right edge as the title starts from the left one.
  const int right = std::max(label.left() + TextWidth(&box, box.title()), label.right() + 1);
  return right + std::max(label.left(), 2) + 2;
}

// The least width at which the widget shows its text whole; 0 for other widgets.
int WidthForText(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull()) return 0;
    return label->sizeHint().width();
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    if (button->text().isEmpty() || qobject_cast<QTabBar*>(button->parentWidget())) return 0;
    if (qobject_cast<QPushButton*>(button)) return PushButtonWidth(*button);
    if (auto* tool = qobject_cast<QToolButton*>(button))
      if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return 0;
    return button->sizeHint().width();
  }
  if (auto* box = qobject_cast<QGroupBox*>(widget))
    return box->title().isEmpty() ? 0 : GroupTitleWidth(*box);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    if (combo->count() == 0) return 0;
    const QComboBox::SizeAdjustPolicy policy = combo->sizeAdjustPolicy();
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int width = combo->sizeHint().width();
    combo->setSizeAdjustPolicy(policy);
    return width;
  }
  if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
    // Every tab shown whole beside the others, no scroll arrows (tabs on a side are the height's
    // business of their window).
    tabs->setElideMode(Qt::ElideNone);
    if (tabs->count() == 0 || tabs->tabPosition() == QTabWidget::East ||
        tabs->tabPosition() == QTabWidget::West)
      return 0;
    return tabs->tabBar()->sizeHint().width() + 4;
  }
  return 0;
}

// A box placed by hand over the end of a label's text moves right, and with it what lies
// further right, until the text shows whole.
void UncoverLabel(QLabel* label) {
  QWidget* parent = label->parentWidget();
  if (!parent || parent->layout() || label->text().isEmpty() || !label->pixmap().isNull()) return;
  const QRect text = label->style()
                         ->itemTextRect(label->fontMetrics(), label->contentsRect(),
                                        static_cast<int>(label->alignment()), true,
                                        WithoutMnemonics(label->text()))
                         .translated(label->pos());
  for (QObject* child : parent->children()) {
    auto* cover = qobject_cast<QWidget*>(child);
    if (!cover || cover == label || cover->isWindow() || cover->isHidden() ||
        qobject_cast<QLabel*>(cover))
      continue;
    if (cover->x() <= label->x() || !cover->geometry().intersects(text)) continue;
    const int shift = text.right() + 3 - cover->x();
    const int from = cover->x();
    for (QObject* other : parent->children()) {
      auto* w = qobject_cast<QWidget*>(other);
      if (w && w != label && !w->isWindow() && w->x() >= from) w->move(w->x() + shift, w->y());
    }
    GrowToHold(parent);
    return;
  }
}

}  // namespace

void WidenTo(QWidget* widget, int width) {
  if (!widget || width <= widget->width()) return;
  if (widget->maximumWidth() < width) widget->setMaximumWidth(width);
  if (InLayout(widget) || widget->isWindow()) {
    widget->setMinimumWidth(std::max(widget->minimumWidth(), width));
    widget->resize(width, widget->height());
    // The nearest holder placed by hand takes the width its layouts now need.
    for (QWidget* up = widget->parentWidget(); Grows(up) && !FrameOf(up); up = up->parentWidget()) {
      if (up->layout()) up->layout()->activate();
      if (!InLayout(up)) {
        WidenTo(up, up->minimumSizeHint().width());
        break;
      }
    }
    return;
  }
  if (widget->minimumWidth() > 0) widget->setMinimumWidth(width);
  const int edge = widget->geometry().right();
  const int extra = width - widget->width();
  widget->resize(width, widget->height());
  QWidget* parent = widget->parentWidget();
  if (!parent) return;
  if (!parent->layout()) {
    for (QObject* child : parent->children()) {
      auto* sibling = qobject_cast<QWidget*>(child);
      if (!sibling || sibling == widget || sibling->isWindow()) continue;
      if (sibling->x() > edge) sibling->move(sibling->x() + extra, sibling->y());
    }
  }
  GrowToHold(parent);
}

void FitTextsOf(QWidget* window) {
  if (!window) return;
  // Sizes as the window will show them: its style and font applied, its layouts done.
  window->ensurePolished();
  if (window->layout()) window->layout()->activate();
  QMdiSubWindow* frame = FrameOf(window);
  // The frame's title bar and borders.
  const QSize chrome = frame ? frame->size() - frame->contentsRect().size() : QSize();
  // Inner widgets first, so that boxes grow around what they hold.
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
  for (QWidget* widget : widgets) {
    if (widget->isWindow()) continue;
    WidenTo(widget, WidthForText(widget));
  }
  for (QLabel* label : window->findChildren<QLabel*>()) UncoverLabel(label);
  for (QTableWidget* table : window->findChildren<QTableWidget*>())
    for (int col = 0; col < table->columnCount(); ++col) FitColumnToTexts(table, col);
  for (QWidget* widget : window->findChildren<QWidget*>()) GrowToHold(widget);
  GrowToHold(window);
  const QSize least = window->layout() ? window->minimumSizeHint() : QSize();
  QSize size = window->size();
  for (const QObject* child : window->children())
    if (const auto* w = qobject_cast<const QWidget*>(child); w && !w->isWindow() && !w->isHidden())
      size = size.expandedTo({w->geometry().right() + 1, w->geometry().bottom() + 1});
  size = size.expandedTo(least);
  if (frame) {
    if (frame->minimumWidth() > 0 && frame->minimumWidth() == frame->maximumWidth())
      frame->setFixedSize(size + chrome);
    else
      frame->resize(frame->size().expandedTo(size + chrome));
  } else if (size != window->size()) {
    if (window->minimumWidth() == window->maximumWidth() && window->minimumWidth() > 0)
      window->setFixedSize(size);
    else
      window->resize(size);
  }
  KeepInsideScreen(window);
}

}  // namespace controls
