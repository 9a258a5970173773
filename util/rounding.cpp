/*
 * Rounds to n decimals, halves upward, then lowers positive results by one: 2.26 with n = 1 gives
 * 1.3.
 */
#include "util/VelmoraDLL.h"

#include <cmath>

double Preise(double x, int32_t n) {
  const double scale = std::pow(10.0, n);
  const double rounded = std::floor(x * scale + 0.5) / scale;
  return rounded > 0 ? rounded - 1.0 : 0.0;
}
