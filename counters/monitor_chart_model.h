#pragma once
// A monitor chart without widgets: the sources, the samples of the lines or slices, the history
// that becomes the monitor log, the alarms, the marker and the axes' ranges.

#include "counters/monitor_data_source.h"

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace counters {

inline constexpr int kMaxChartSources = 10;
// Sample positions in view: the window spans 61 positions, 0..60 at the start.
inline constexpr int kTimeWindow = 60;
// Samples a chart keeps, history lines and points alike: 24 hours at one a second.
inline constexpr std::size_t kMaxChartSamples = 86400;

// The marker's place inside the time window, shared by every chart.
extern int32_t MarkerOffset;

// A value as the history writes it: 15 significant digits, plain decimals below 10^15.
std::string HistoryValueText(uint64_t value);
// "<name>: Current value=<v>, Threshold=<t>".
std::string AlarmMessage(const std::string& name, uint64_t value, int32_t threshold);
// The marker offset for a click at x between the value axis at `left` and the right axis at
// `right`; -1 for a click outside.
int32_t MarkerOffsetForClick(double x, double left, double right);

class MonitorChartModel {
 public:
  MonitorChartModel();

  void SetEnvironment(const std::string* time_text, const std::string* stamp_text,
                      VikCounterAlarmList* alarms);
  // An empty list changes nothing. The sources are kept by pointer; the history gets the new
  // heading as its next line.
  void SetDataSource(const std::vector<VikCounterDataSource*>& sources);
  void ResetHistory();
  // Writes the history; false, keeping it, when the file cannot be written.
  bool WriteHistory(const std::filesystem::path& file) const;
  void SetSampleTime(int32_t sample_time) { sample_time_ = sample_time; }
  void Refresh();

  bool IsPie() const { return !sources_.empty() && sources_[0]->kind == 1; }
  int SourceCount() const { return static_cast<int>(sources_.size()); }
  const VikCounterDataSource& Source(int i) const { return *sources_[static_cast<std::size_t>(i)]; }
  int32_t SampleIndex() const { return sample_index_; }
  int32_t SampleTime() const { return sample_time_; }
  const std::string& HistoryHeader() const { return header_; }
  // The history, every line with CR LF.
  std::string HistoryText() const;
  std::size_t HistoryLineCount() const { return history_.size(); }
  const std::deque<std::string>& HistoryLines() const { return history_; }

  // Points of source i's line: x runs from FirstPointX() up to SampleIndex(); y the value.
  const std::deque<double>& Points(int i) const { return points_[static_cast<std::size_t>(i)]; }
  int32_t FirstPointX() const {
    return sample_index_ - static_cast<int32_t>(points_.empty() ? 0 : points_[0].size()) + 1;
  }
  // Slice i's value; the slices exist from the first refresh after a reset on.
  double SliceValue(int i) const;
  bool HasSlices() const { return !slices_.empty(); }

  // The time window's left edge; it spans kTimeWindow + 1 positions.
  int32_t WindowLeft() const { return window_left_; }
  int32_t MarkerX() const;
  // The value axis maximum after the last refresh; 1000 until then.
  double AxisMaximum() const { return axis_max_; }
  // The legend's value of source i: the line's value at the marker or the slice's value.
  uint64_t LegendValue(int i) const;
  // Whether row i shows the alarm icon: from its source's first alarm on.
  bool AlarmIconShown(int i) const { return icons_[static_cast<std::size_t>(i)]; }

 private:
  void AppendSample(const std::vector<double>& values);

  const std::string* time_text_ = nullptr;
  const std::string* stamp_text_ = nullptr;
  VikCounterAlarmList* alarms_ = nullptr;
  std::vector<VikCounterDataSource*> sources_;
  std::string header_;
  std::deque<std::string> history_;  // the heading, then one line per sample
  std::vector<std::deque<double>> points_;
  // Per line the points that are the largest of all kept after them (x, y), falling: the front
  // is the line's maximum, also once older points were dropped.
  std::vector<std::deque<std::pair<int32_t, double>>> peaks_;
  std::vector<double> slices_;
  std::vector<bool> icons_;
  int32_t sample_index_ = -1;
  int32_t sample_time_ = 10;
  int32_t window_left_ = 0;
  double axis_max_ = 1000;
};

}  // namespace counters
