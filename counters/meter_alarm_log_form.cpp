/*
 * Shows counter alarms in a grid that grows at the bottom, loses its oldest rows at a bound and
 * can be narrowed to one alarm type. TakeAlarms passes new alarms through the model and repeats
 * the model's changes in the grid, so both hold the same rows in the same order. The type filter
 * hides rows by height and removes none. Closing hides the window, so the log and the chosen type
 * last until the form is destroyed.
 */
#include "counters/meter_alarm_log_form.h"

#include "controls/design_font.h"
#include "controls/vm_grid.h"
#include "counters/tool_window.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QVBoxLayout>

namespace counters {

TfrmMeterAlarmLog* frmMeterAlarmLog = nullptr;

namespace {
constexpr int kInformationColumn = 3;
}  // namespace

TfrmMeterAlarmLog::TfrmMeterAlarmLog(QWidget* parent) : QWidget(parent) {
  setObjectName("frmMeterAlarmLog");
  setWindowTitle(KorvexText::tr("Alarm Info"));
  plInfoSelect = new QWidget(this);
  plInfoSelect->setFixedHeight(29);
  lbType = new QLabel(KorvexText::tr("Type: "), plInfoSelect);
  cboType = new QComboBox(plInfoSelect);
  cboType->setObjectName("cboType");
  cboType->setMinimumWidth(200);
  auto* select_row = new QHBoxLayout(plInfoSelect);
  select_row->setContentsMargins(6, 2, 6, 2);
  select_row->addWidget(lbType);
  select_row->addWidget(cboType);
  select_row->addStretch();
  sgAlarmLog = new controls::TVMGrid(this);
  sgAlarmLog->setObjectName("sgAlarmLog");
  sgAlarmLog->SetColCount(4);
  // One row is the heading and the other the empty last row, before which TakeAlarms inserts.
  sgAlarmLog->SetRowCount(2);
  sgAlarmLog->SetFixedRows(1);
  sgAlarmLog->SetFixedCols(1);
  sgAlarmLog->SetColumnSizing(true);
  const char* const captions[] = {"#", KorvexText::tr("TimeStamp"), KorvexText::tr("Status"),
                                  KorvexText::tr("Information")};
  const int widths[] = {50, 128, 96, 420};
  for (int c = 0; c < 4; ++c) {
    sgAlarmLog->SetCells(c, 0, captions[c]);
    sgAlarmLog->SetColWidth(c, widths[c]);
  }
  // The time stamp shows whole: date and time of day.
  controls::FitColumnToTexts(sgAlarmLog->Table(), 1, {QStringLiteral("2026/12/27 10:50:59")});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(plInfoSelect);
  layout->addWidget(sgAlarmLog);
  // The activated signal comes from a choice by the user, so refilling the box in FormShow does
  // not run the filter.
  connect(cboType, qOverload<int>(&QComboBox::activated), this, [this] { cboTypeChange(); });
}

std::vector<AlarmRow> TfrmMeterAlarmLog::TakeAlarms(VikCounterAlarmList& alarms) {
  // The size has to be taken before Intake, since the number of dropped rows is worked out from
  // it.
  const std::size_t before = model_.Rows().size();
  std::vector<AlarmRow> added = model_.Intake(alarms);
  if (added.empty()) return added;
  sgAlarmLog->setUpdatesEnabled(false);
  // Rows that fell out of the window's bound go from the top; the numbers run on.
  const std::size_t dropped = before + added.size() - model_.Rows().size();
  // Row 1 is the oldest alarm, and each removal moves the next one up. With 98 rows, 5 new ones
  // and 100 kept, 3 go. The limit of before matters when one batch alone exceeds the bound: the
  // grid never held the surplus new rows.
  for (std::size_t i = 0; i < std::min(dropped, before); ++i) sgAlarmLog->RemoveRow(1);
  const std::size_t kept_new = std::min(added.size(), model_.Rows().size());
  const int first_new = sgAlarmLog->RowCount() - 1;  // before the empty last row
  // New rows that the model has already dropped are skipped. If 150 arrive and 100 are kept, the
  // loop starts at index 50.
  for (std::size_t i = added.size() - kept_new; i < added.size(); ++i) {
    const AlarmRow& row = added[i];
    const int r = sgAlarmLog->RowCount() - 1;
    sgAlarmLog->InsertRow(r);
    sgAlarmLog->SetRowTexts(
        r, {QString::number(row.number), QString::fromStdString(row.stamp),
            QString::fromStdString(row.label), QString::fromStdString(row.message)});
  }
  // Earlier rows already have the right height, so the filter starts at the first new one.
  ApplyFilter(first_new);
  sgAlarmLog->setUpdatesEnabled(true);
  return added;
}

void TfrmMeterAlarmLog::ApplyFilter(int first_row) {
  const int height = sgAlarmLog->DefaultRowHeight();
  for (int r = std::max(first_row, 1); r < sgAlarmLog->RowCount(); ++r) {
    const std::string information = sgAlarmLog->Cells(kInformationColumn, r).toStdString();
    // A hidden row gets height 0 and keeps its place, so row removal from the top still matches
    // the model and a change of type can bring it back.
    sgAlarmLog->SetRowHeight(r, AlarmRowShown(information, type_prefix_) ? height : 0);
  }
}

void TfrmMeterAlarmLog::cboTypeChange() {
  TypeIndex = cboType->currentIndex();
  // Without a choice the prefix in use stays in force.
  if (TypeIndex < 0) return;
  type_prefix_ = AlarmTypePrefix(TypeIndex);
  sgAlarmLog->setUpdatesEnabled(false);
  ApplyFilter(1);
  sgAlarmLog->setUpdatesEnabled(true);
}

// Refills the type names at each showing and selects the remembered type again. The row heights
// need no update, because the prefix has not changed.
void TfrmMeterAlarmLog::FormShow() {
  cboType->clear();
  for (const char* name : AlarmTypeNames) cboType->addItem(QString::fromUtf8(KorvexText::tr(name)));
  cboType->setCurrentIndex(TypeIndex);
}

void TfrmMeterAlarmLog::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore after minimizing, and
  // need no refill.
  if (!event->spontaneous()) FormShow();
}

void TfrmMeterAlarmLog::CloseWindow() {
  // The frame is hidden along with the form, or it would stay in the MDI area empty.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->hide();
  hide();
}

void TfrmMeterAlarmLog::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the form and its alarms alive; it is hidden instead.
  event->ignore();
  CloseWindow();
}

}  // namespace counters
