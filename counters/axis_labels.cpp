/*
 * Picks the decade ticks of an axis and shortens values for its labels.
 */
#include "counters/axis_labels.h"

#include <cmath>
#include <cstdio>

namespace counters {

std::string ScaledValueText(double value) {
  static constexpr const char* kPrefixes[] = {"", "k", "M", "G", "T"};
  std::size_t prefix = 0;
  double shown = value;
  // From 999.5 on, "%.3g" would round to "1e+03"; dividing first gives "1k".
  while (std::fabs(shown) >= 999.5 && prefix + 1 < std::size(kPrefixes)) {
    shown /= 1000;
    ++prefix;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%.3g%s", shown, kPrefixes[prefix]);
  return text;
}

std::vector<double> DecadeTicks(double low, double high) {
  std::vector<double> ticks;
  // Written negated so that NaN is refused too.
  if (!(high >= 1) || !std::isfinite(high)) return ticks;
  for (double tick = std::pow(10.0, std::ceil(std::log10(std::max(low, 1.0))));
       tick <= high * (1 + 1e-9) && ticks.size() < 32; tick *= 10)
    ticks.push_back(tick);
  return ticks;
}

}  // namespace counters
