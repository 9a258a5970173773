#pragma once
// Reads a monitor log for the meter log viewer: the heading's value names, then per line the
// time text and the values. Bounded: at most kMaxLogSeries values of a line are read.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace counters {

inline constexpr int kMaxLogSeries = 8;

// Where a log stopped being one.
struct MeterLogFault {
  enum class Kind {
    BadValue,       // a value field that is no number: the samples before its line stay
    NotText,        // the heading holds bytes that are no text: nothing is read
    NoValueColumn,  // the heading names no value: nothing to show
  } kind = Kind::BadValue;
  std::size_t line = 0;  // from 1
  std::string column;    // the heading's name of the field
  std::string value;     // the field as it stood
};

struct MeterLog {
  bool empty = true;                        // the file holds no line at all
  std::vector<std::string> names;           // one per series shown
  std::vector<std::string> times;           // one per sample
  std::vector<std::vector<double>> values;  // per series, one per sample
  // The conversion error of the first field that is no number, its text cut to a readable
  // length; the samples before it stay.
  std::string error;
  std::optional<MeterLogFault> fault;
};

MeterLog ParseMeterLog(std::string_view bytes);

}  // namespace counters

namespace counters {

// The legend's value of a series at a sample: the value cut to an integer, or " ---- " for a
// sample outside the log or a series not ticked.
std::string LogLegendText(const MeterLog& log, std::size_t series, int64_t sample, bool ticked);

}  // namespace counters
