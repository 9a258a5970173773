/*
 * Checks the data side of a three-bar meter without showing a widget: values read through
 * pointers, thresholds and maxima go in, bar lengths, colours and zone edges come out. The tests
 * set the image size, and where zones matter the maxima, before SetThresholds, which leaves the
 * zone edges worked out. Refresh then reads the pointed-to values for BarColour. The scale
 * functions are also checked alone, since bars and zones have to agree on the same pixels.
 */
#include "counters/bar_meter_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using counters::BarMeterModel;

struct ColourCase {
  uint64_t value;
  int32_t threshold;
  bool red;
};

TEST(BarMeter, ColourComparesTheValueWithItsThreshold) {
  const ColourCase cases[] = {
      {1000, 1000, true}, {999, 1000, false}, {0, 0, true},
      {5, 0, true},       {0, 1, false},      {300000, 100, true},
  };
  for (const ColourCase& c : cases) {
    BarMeterModel model;
    // The model is handed addresses, so all three bars read this one local, which has to live
    // through Refresh.
    uint64_t value = c.value;
    model.values = {&value, &value, &value};
    model.back_width = 100;
    model.back_height = 20;
    model.SetThresholds(c.threshold, c.threshold, c.threshold);
    model.Refresh();
    EXPECT_EQ(model.BarColour(0), c.red ? counters::kBarRed : counters::kBarGreen)
        << c.value << " " << c.threshold;
  }
}

struct ZoneCase {
  int32_t maximum;
  int32_t width;
  int32_t threshold;
  int left;
};

TEST(BarMeter, ZoneStartsWhereTheThresholdLiesOnTheBarScale) {
  const ZoneCase cases[] = {
      {100, 383, 50, 344},       // trunc(2.699 x 383 / 3)
      {100, 383, 0, 0},          // the whole bar area
      {100, 383, 100, 383},      // at the maximum: at the right edge
      {100, 383, 200, 421},      // beyond the maximum: past the image, no zone
      {148810, 300, 1000, 194},  // 4 x 300 / 6.17
      {100, 383, 1, 127},        // 1 x 383 / 3
  };
  for (const ZoneCase& c : cases) {
    BarMeterModel model;
    model.back_width = c.width;
    model.back_height = 24;
    model.SetMaxima(c.maximum, c.maximum, c.maximum);
    // Bar 0 alone is under test; -1 leaves the other two thresholds as they are.
    model.SetThresholds(c.threshold, -1, -1);
    EXPECT_EQ(model.zone_left[0], c.left) << c.threshold;
    // A bar that reaches its threshold touches its zone.
    EXPECT_GE(counters::LogScaleOffset(c.threshold, c.maximum, c.width), c.left);
  }
}

TEST(BarMeter, ZoneImageHasARedFrameAroundLightRed) {
  // Columns 344 and 382 are red with light red directly inside them, while rows 1 and 22 are still
  // red and the fill is found from row 2 to row 21.
  const QImage image = counters::ZoneImage(383, 24, 344, Qt::white);
  EXPECT_EQ(image.pixelColor(343, 12), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(344, 12), counters::kBarRed);
  EXPECT_EQ(image.pixelColor(345, 1), counters::kBarRed);
  EXPECT_EQ(image.pixelColor(345, 2), counters::kZoneFill);
  EXPECT_EQ(image.pixelColor(381, 21), counters::kZoneFill);
  EXPECT_EQ(image.pixelColor(382, 12), counters::kBarRed);
  EXPECT_EQ(image.pixelColor(345, 22), counters::kBarRed);
  // No zone when the threshold lies past the maximum.
  const QImage none = counters::ZoneImage(383, 24, 421, Qt::white);
  EXPECT_EQ(none.pixelColor(382, 12), QColor(Qt::white));
}

TEST(BarMeter, NegativeArgumentsLeaveTheirBar) {
  BarMeterModel model;
  model.back_width = 383;
  model.back_height = 24;
  model.SetMaxima(14880, 100, 14880);
  model.SetMaxima(-1, 50, -1);
  EXPECT_EQ(model.maxima, (std::array<int32_t, 3>{14880, 50, 14880}));
  // Bar 1 goes back to 100: with 50 as its maximum, the threshold 50 set below would fall on the
  // right edge at 383 instead of 344.
  model.SetMaxima(14880, 100, 14880);
  model.SetThresholds(10, 20, 30);
  const std::array<int, 3> before = model.zone_left;
  model.SetThresholds(-1, 50, -1);
  EXPECT_EQ(model.thresholds, (std::array<int32_t, 3>{10, 50, 30}));
  EXPECT_EQ(model.zone_left[0], before[0]);
  EXPECT_EQ(model.zone_left[1], 344);
  EXPECT_EQ(model.zone_left[2], before[2]);
}

TEST(BarMeter, ScaleRunsFromATenthToTheMaximum) {
  EXPECT_EQ(counters::LogScalePixels(0, 100, 300), 0);  // a bar of 0 is empty
  EXPECT_EQ(counters::LogScalePixels(0.1, 100, 300), 0);
  EXPECT_DOUBLE_EQ(counters::LogScalePixels(100, 100, 300), 300);
  EXPECT_DOUBLE_EQ(counters::LogScalePixels(1e9, 100, 300), 300);  // clamped at the right edge
  // From 0.1 to 100 is three decades, and 1 lies one decade up: 300 / 3 = 100.
  EXPECT_DOUBLE_EQ(counters::LogScalePixels(1, 100, 300), 100);
}

TEST(BarMeter, NullValuesReadZero) {
  BarMeterModel model;
  // With no addresses given each bar reads 0, which still meets the starting threshold of 0, hence
  // the red below.
  model.Refresh();
  EXPECT_EQ(model.lengths, (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(model.BarColour(1), counters::kBarRed);  // threshold 0 until set
}

}  // namespace
