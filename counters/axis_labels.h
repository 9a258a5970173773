#pragma once
// Value-axis labels of the monitor charts: the decades of a logarithmic axis, each written short
// with a unit prefix (k, M, G, T), so that every label fits the axis however large the rates.

#include <string>
#include <vector>

namespace counters {

// 1, 10, 100, 1k, 10k, 1.5M, 2G: at most three significant digits, no trailing zeros.
std::string ScaledValueText(double value);

// The powers of ten from `low` to `high` (low at least 1).
std::vector<double> DecadeTicks(double low, double high);

}  // namespace counters
