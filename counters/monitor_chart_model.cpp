/*
 * Turns the current values of a set of sources into what a monitor chart shows: points or slices,
 * a sliding time window, a marker position, an axis maximum and a text history. SetDataSource
 * sizes the per-source containers; each Refresh then takes one sample, writes its history line,
 * logs alarms and passes the values to AppendSample. Positions follow from sample_index_ and the
 * number of kept points, so the two must move together. The marker offset is one global shared by
 * every model.
 */
#include "counters/monitor_chart_model.h"

#include "controls/number_text.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"

#include <algorithm>
#include <cmath>

namespace counters {

int32_t MarkerOffset = 10;

std::string HistoryValueText(uint64_t value) {
  return controls::FloatToStr(static_cast<double>(value));
}

std::string AlarmMessage(const std::string& name, uint64_t value, int32_t threshold) {
  return name + ": Current value=" + std::to_string(value) +
         ", Threshold=" + std::to_string(threshold);
}

// The plot width is split into kTimeWindow steps of at least 1 each, which also avoids a division
// by zero. With left 50 and right 650 a step is 10, so a click at 175 gives 12.5, cut to 12.
int32_t MarkerOffsetForClick(double x, double left, double right) {
  if (x < left || x > right) return -1;
  const double per_position = std::max((right - left) / kTimeWindow, 1.0);
  return static_cast<int32_t>((x - left) / per_position);
}

// Building a model also moves the marker of the models that already exist.
MonitorChartModel::MonitorChartModel() { MarkerOffset = 10; }

void MonitorChartModel::SetEnvironment(const std::string* time_text, const std::string* stamp_text,
                                       VikCounterAlarmList* alarms) {
  time_text_ = time_text;
  stamp_text_ = stamp_text;
  alarms_ = alarms;
}

void MonitorChartModel::SetDataSource(const std::vector<VikCounterDataSource*>& sources) {
  if (sources.empty()) return;
  // The frame has ten slots; sources past them are not shown.
  sources_.assign(sources.begin(),
                  sources.begin() + std::min<std::ptrdiff_t>(sources.size(), kMaxChartSources));
  // The sample index runs on: FirstPointX() is derived from it and the point count, so the emptied
  // lines resume at the next position.
  const std::size_t n = sources_.size();
  points_.assign(n, {});
  peaks_.assign(n, {});
  slices_.assign(n, 100.0);
  icons_.assign(n, false);
  header_ = "Time,";
  for (std::size_t i = 0; i < n; ++i) header_ += sources_[i]->name + (i + 1 < n ? "," : "");
  history_.push_back(header_);
}

// The sources, their alarm flags and the icons outlive a reset. The index goes to -1 so that the
// next Refresh takes sample 0.
void MonitorChartModel::ResetHistory() {
  for (std::deque<double>& line : points_) line.clear();
  for (auto& peaks : peaks_) peaks.clear();
  slices_.clear();
  window_left_ = 0;
  sample_index_ = -1;
  history_.assign(1, header_);
}

std::string MonitorChartModel::HistoryText() const {
  std::string text;
  for (const std::string& line : history_) text.append(line).append("\r\n");
  return text;
}

bool MonitorChartModel::WriteHistory(const std::filesystem::path& file) const {
  return platform::write_whole_file(file.string(), HistoryText());
}

double MonitorChartModel::SliceValue(int i) const {
  return static_cast<std::size_t>(i) < slices_.size() ? slices_[static_cast<std::size_t>(i)] : 0.0;
}

// Moves with the window: with offset 10 and sample 75 the window starts at 15 and the marker
// stands at 25.
int32_t MonitorChartModel::MarkerX() const {
  return MarkerOffset + std::max(0, sample_index_ - kTimeWindow);
}

uint64_t MonitorChartModel::LegendValue(int i) const {
  if (IsPie()) return static_cast<uint64_t>(SliceValue(i));
  const int32_t x = MarkerX();
  const std::deque<double>& line = Points(i);
  // No point lies under the marker while it is ahead of the newest sample, as at sample 5 with the
  // marker at 10, or when it is older than the first kept point.
  if (sample_index_ < x || x < FirstPointX()) return 0;
  return static_cast<uint64_t>(line[static_cast<std::size_t>(x - FirstPointX())]);
}

void MonitorChartModel::Refresh() {
  // Comes first because the alarm test, the peaks and the window all use the new index.
  ++sample_index_;
  // Keeps the remainder below from dividing by zero; with 10, samples 0, 10, 20 and so on are
  // tested.
  const int32_t every = std::max(sample_time_, 1);
  const bool alarm_test = sample_index_ % every == 0;
  std::string line = "\"" + (time_text_ ? *time_text_ : std::string()) + "\",";
  std::vector<double> values;
  if (IsPie() && slices_.empty()) slices_.assign(sources_.size(), 0.0);
  for (std::size_t i = 0; i < sources_.size(); ++i) {
    VikCounterDataSource& source = *sources_[i];
    const uint64_t v = source.value ? *source.value : 0;
    values.push_back(static_cast<double>(v));
    line += HistoryValueText(v) + (i + 1 < sources_.size() ? "," : "");
    const int32_t t = source.threshold ? *source.threshold : -1;
    // A negative threshold never alarms.
    if (!alarm_test || t < 0 || v < static_cast<uint64_t>(t)) continue;
    // Flag and icon change once, while every tested sample at or above the threshold adds another
    // log entry.
    if (source.alarm != 1) {
      source.alarm = 1;
      icons_[i] = true;
    }
    if (alarms_)
      alarms_->push_back(std::make_unique<VikCounterAlarmLog>(
          VikCounterAlarmLog{stamp_text_ ? *stamp_text_ : std::string(), source.label,
                             AlarmMessage(source.name, v, t)}));
  }
  history_.push_back(std::move(line));
  // The newest samples stay; the heading stays in front.
  if (history_.size() > kMaxChartSamples + 1) history_.erase(history_.begin() + 1);
  AppendSample(values);
  // Sample 60 still fits the window 0..60; sample 61 moves it to 1..61.
  if (sample_index_ > window_left_ + kTimeWindow) window_left_ = sample_index_ - kTimeWindow;
}

void MonitorChartModel::AppendSample(const std::vector<double>& values) {
  if (IsPie()) {
    slices_ = values;
    return;
  }
  double maximum = 0;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    points_[i].push_back(values[i]);
    auto& peaks = peaks_[i];
    while (!peaks.empty() && peaks.back().second <= values[i]) peaks.pop_back();
    // Smaller or equal values before the new one can never be the maximum again. After 5, 3, 4 the
    // peaks are 5 and 4, so 4 takes over once 5 is dropped.
    peaks.emplace_back(sample_index_, values[i]);
    if (points_[i].size() > kMaxChartSamples) {
      points_[i].pop_front();
      // One point leaves per call, so at most one peak expires; the newest peak stays, which keeps
      // front() valid below.
      if (peaks.front().first < FirstPointX()) peaks.pop_front();
    }
    maximum = std::max(maximum, peaks.front().second);
  }
  // Only the values count, not the marker: the axis stays put while the data stay flat.
  const double top = maximum + 100 * std::log10(maximum);
  // A maximum of 1000 gives 1000 + 100 * 3 = 1300. For 0 the logarithm is minus infinity and for 1
  // the sum is just 1, so both get 1000.
  axis_max_ = top > 1 ? top : 1000;
}

}  // namespace counters
