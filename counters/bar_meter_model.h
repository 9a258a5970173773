#pragma once
// What a bar meter shows, without widgets: three bars on a logarithmic scale from 0.1 to each
// bar's maximum, the bars' colours and the threshold zones behind them.

#include <QColor>
#include <QImage>

#include <array>
#include <cstdint>

namespace counters {

inline constexpr int kMeterBars = 3;
inline constexpr int32_t kDefaultMeterMaximum = 148810;
inline const QColor kBarGreen{128, 255, 128};
inline const QColor kBarRed{255, 0, 0};
inline const QColor kZoneFill{255, 200, 200};
inline const QColor kMeterBackground{212, 208, 200};

// Pixels from the scale's left edge to `value` on a scale of `width` pixels from 0.1 to `maximum`:
// (log10 v + 1) x width / (log10 maximum + 1), clamped to 0..width. A value of 0 gives 0. A maximum
// below 1 counts as 1, whose scale has 0.1 and 1 at its edges.
double LogScalePixels(double value, double maximum, double width);
// The same without the clamp: a value above the maximum lies past the width.
double LogScaleOffset(double value, double maximum, double width);

struct BarMeterModel {
  std::array<int32_t, kMeterBars> thresholds{};
  std::array<int32_t, kMeterBars> maxima{kDefaultMeterMaximum, kDefaultMeterMaximum,
                                         kDefaultMeterMaximum};
  int32_t back_width = 0;
  int32_t back_height = 0;
  std::array<const uint64_t*, kMeterBars> values{};
  // The lengths the bars show since the last refresh.
  std::array<double, kMeterBars> lengths{};
  // Each bar's threshold zone: its left edge in the back image and the image; null until set.
  std::array<int, kMeterBars> zone_left{};
  std::array<QImage, kMeterBars> zones;

  // Reads the three values; a bar whose pointer is null reads 0.
  void Refresh();
  // Green below the threshold, red from it on; always red while the threshold is 0.
  QColor BarColour(int bar) const;
  // Negative arguments leave their bar unchanged.
  void SetMaxima(int32_t m1, int32_t m2, int32_t m3);
  // Sets the thresholds and draws their zones at the maximum and back-image size in force;
  // negative arguments leave their bar unchanged.
  void SetThresholds(int32_t t1, int32_t t2, int32_t t3);
};

// The zone image of a back image of w x h: window colour left of `left`, from it a red frame one
// pixel wide at the sides and two at top and bottom around light red.
QImage ZoneImage(int w, int h, int left, const QColor& window);

}  // namespace counters
