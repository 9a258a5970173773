/*
 * Holds the arithmetic of the meter: where a value falls on the logarithmic scale, which colour a
 * bar has and what its zone image looks like. Refresh copies the counters into lengths, and
 * BarColour judges those copies. SetThresholds uses the maxima and image size of that moment.
 */
#include "counters/bar_meter_model.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace counters {

// For 10 on a scale to 1000 that is 400 wide: 2 x 400 / 4 = 200. Values between 0 and 0.1 give a
// negative offset, which LogScalePixels raises to 0.
double LogScaleOffset(double value, double maximum, double width) {
  if (value <= 0) return 0;
  return (std::log10(value) + 1) * width / (std::log10(std::max(maximum, 1.0)) + 1);
}

double LogScalePixels(double value, double maximum, double width) {
  return std::clamp(LogScaleOffset(value, maximum, width), 0.0, std::max(width, 0.0));
}

void BarMeterModel::Refresh() {
  for (int i = 0; i < kMeterBars; ++i)
    lengths[i] = values[i] ? static_cast<double>(*values[i]) : 0.0;
}

QColor BarMeterModel::BarColour(int bar) const {
  return lengths[bar] < thresholds[bar] ? kBarGreen : kBarRed;
}

void BarMeterModel::SetMaxima(int32_t m1, int32_t m2, int32_t m3) {
  const int32_t args[] = {m1, m2, m3};
  for (int i = 0; i < kMeterBars; ++i)
    if (args[i] >= 0) maxima[i] = args[i];
}

void BarMeterModel::SetThresholds(int32_t t1, int32_t t2, int32_t t3) {
  const int32_t args[] = {t1, t2, t3};
  const QColor window = QPalette().color(QPalette::Window);
  for (int i = 0; i < kMeterBars; ++i) {
    if (args[i] < 0) continue;
    thresholds[i] = args[i];
    // Unclamped: a threshold above the maximum lies past the image and draws no zone.
    zone_left[i] = static_cast<int>(std::min(LogScaleOffset(args[i], maxima[i], back_width), 1e9));
    zones[i] = ZoneImage(back_width, back_height, zone_left[i], window);
  }
}

QImage ZoneImage(int w, int h, int left, const QColor& window) {
  QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  QPainter painter(&image);
  painter.fillRect(0, 0, w, h, window);
  if (left < w) painter.fillRect(left, 0, w - left, h, kBarRed);
  // With w 100, h 24 and left 60 the red covers x 60 to 99 and the light fill x 61 to 98, y 2 to
  // 21.
  if (left + 1 < w - 1 && h > 4)
    painter.fillRect(left + 1, 2, w - 1 - (left + 1), h - 4, kZoneFill);
  return image;
}

}  // namespace counters
