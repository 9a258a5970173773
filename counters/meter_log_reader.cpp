/*
 * Reads a saved meter log from memory into named series and gives the legend text for one sample.
 * The heading line fixes the number of series, and each later line adds one time and one value per
 * series. Parsing stops at the first fault and returns it together with the samples read before
 * it.
 */
#include "counters/meter_log_reader.h"

#include "controls/number_text.h"
#include "platform/damage_report.h"

#include <algorithm>
#include <cstdint>

namespace counters {

namespace {
// The next line without its line end; CR LF, LF and CR end a line.
std::string_view NextLine(std::string_view& rest) {
  // Without a line end the whole rest is the last line. Each call on a non-empty rest shortens it,
  // so the parse loop ends.
  const std::size_t end = rest.find_first_of("\r\n");
  const std::string_view line = rest.substr(0, end);
  if (end == std::string_view::npos) {
    rest = {};
  } else {
    const std::size_t skip =
        rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n' ? 2 : 1;
    rest.remove_prefix(end + skip);
  }
  return line;
}

// Quotes are simply dropped, so a comma between quotes still separates fields.
std::string WithoutQuotes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '"') out += c;
  return out;
}

// Splits the first `count` fields off a line; a line with fewer fields repeats its last one.
std::vector<std::string_view> Fields(std::string_view line, std::size_t count) {
  // The views point into the caller's line, which must outlive them. "5,7" with a count of 4 gives
  // 5, 7, 7, 7.
  std::vector<std::string_view> fields;
  fields.reserve(count);
  while (fields.size() < count) {
    const std::size_t comma = line.find(',');
    fields.push_back(line.substr(0, comma));
    if (comma != std::string_view::npos) line.remove_prefix(comma + 1);
  }
  return fields;
}

// A byte no text line of a log holds: a control byte but the tab, or DEL.
bool IsBinaryByte(char c) {
  // Where char is signed, bytes above 0x7F would be negative and pass as control bytes without
  // this cast.
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}
}  // namespace

MeterLog ParseMeterLog(std::string_view bytes) {
  MeterLog log;
  if (bytes.empty()) return log;
  log.empty = false;
  std::string_view rest = bytes;
  const std::string heading = WithoutQuotes(NextLine(rest));
  // Each comma adds one value column after the time: "Time,A,B" has two.
  const auto value_count =
      static_cast<std::size_t>(std::count(heading.begin(), heading.end(), ','));
  using Kind = MeterLogFault::Kind;
  if (std::any_of(heading.begin(), heading.end(), IsBinaryByte) || value_count == 0) {
    // When both faults apply, NotText is reported.
    const Kind kind = value_count == 0 && std::none_of(heading.begin(), heading.end(), IsBinaryByte)
                          ? Kind::NoValueColumn
                          : Kind::NotText;
    log.fault = MeterLogFault{kind, 1, std::string(), heading};
    return log;
  }
  // Columns beyond kMaxLogSeries are ignored.
  const std::size_t series = std::min<std::size_t>(value_count, kMaxLogSeries);
  const std::vector<std::string_view> names = Fields(heading, series + 1);
  for (std::size_t v = 1; v <= series; ++v) log.names.emplace_back(names[v]);
  log.values.assign(series, {});
  for (std::size_t line_number = 2; !rest.empty(); ++line_number) {
    const std::string line = WithoutQuotes(NextLine(rest));
    const std::vector<std::string_view> fields = Fields(line, series + 1);
    // The line is collected here first and stored only when all its values are read, so a bad
    // value cannot leave the series and times with different lengths.
    std::vector<double> sample(series);
    for (std::size_t v = 0; v < series; ++v) {
      const std::optional<double> value = controls::StrToFloat(fields[v + 1]);
      if (!value) {
        log.error =
            "'" + platform::readable_text(fields[v + 1]) + "' is not a valid floating point value";
        log.fault =
            MeterLogFault{Kind::BadValue, line_number, log.names[v], std::string(fields[v + 1])};
        return log;
      }
      sample[v] = *value;
    }
    log.times.emplace_back(fields[0]);
    for (std::size_t v = 0; v < series; ++v) log.values[v].push_back(sample[v]);
  }
  return log;
}

}  // namespace counters

namespace counters {

std::string LogLegendText(const MeterLog& log, std::size_t series, int64_t sample, bool ticked) {
  if (!ticked || series >= log.values.size() || sample < 0 ||
      sample >= static_cast<int64_t>(log.values[series].size()))
    return " ---- ";
  const double value = log.values[series][static_cast<std::size_t>(sample)];
  // Cut toward zero; values past the 64-bit range stay at its ends.
  const double bounded = std::clamp(value, -9.2e18, 9.2e18);
  return std::to_string(static_cast<int64_t>(bounded));
}

}  // namespace counters
