// One frame-size keystroke in the IFG converter: tables, the rate list and the info captions.
// Sweeps frame sizes 48..2028 at the three speeds through the exact converter and, as the peer,
// through the same steps in plain doubles with the standard library's number formatting.

#include "platform/message_box.h"
#include "txgen/ifg_converter_core.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The peer: the converter's steps for one SetUnitDisplay in doubles.
struct DoubleConverter {
  // gap, min_gap_bits and granularity count bits, frame_size and preamble bytes. gap carries over
  // from one Set to the next.
  double k = 0, b = 0, min_gap_bits = 0, min_gap_ns = 0, gap = 96, granularity = 4;
  int frame_size = 60, preamble = 8;
  // The first index is the unit, the second the rate step. Units 0 to 3 are the gap in ns, us, ms
  // and s, 4 is frames per second, 5 percent of the maximum, 6 to 8 bit rates, 9 the gap in bits.
  std::array<std::array<double, 20>, 10> tables{};
  std::array<double, 10> values{};
  std::vector<std::string> list, captions;

  static double Round(double x, int d) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", d, x);
    return std::strtod(text, nullptr);
  }
  // Drops noise beyond 15 significant digits, so that 99.99999999999999 becomes 100 and a later
  // floor to multiples of 4 gives 100, not 96.
  static double Round15(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", x);
    return std::strtod(text, nullptr);
  }
  static std::string Fixed(double x, int d) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", d, x);
    return text;
  }
  static std::string General(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.15g", x);
    return text;
  }
  // Counts the decimals left once trailing zeros go, ten at most: 9.6 prints as 9.6000000000 and
  // gives 1, while 960 stops at the point itself and gives 0.
  static int Decimals(double x) {
    const std::string t = Fixed(x, 10);
    const size_t point = t.find('.'), last = t.find_last_not_of('0');
    return last > point ? static_cast<int>(last - point) : 0;
  }

  void Set(int size, int speed, double gran) {
    // kB is bits per nanosecond, so dividing a gap in bits by it gives nanoseconds: 96 / 0.01 =
    // 9600 at speed 0. speed indexes these arrays, so it must be 0 to 2.
    static const double kConstants[] = {1e7, 1e8, 1e9}, kB[] = {0.01, 0.1, 1.0},
                        kMinBits[] = {96, 96, 96.0000172032}, kMinNs[] = {9600, 960, 96};
    k = kConstants[speed];
    b = kB[speed];
    min_gap_bits = kMinBits[speed];
    min_gap_ns = kMinNs[speed];
    frame_size = size;
    granularity = gran;
    const double bits = (frame_size + 4 + preamble) * 8;
    double rate = k / (bits + gap);
    // Steps of 5 percent: the last, i = 19, still leaves 5 percent of max, so the divisions below
    // stay clear of zero.
    const double max = k / (bits + min_gap_bits), step = 0.05 * max;
    tables[4][0] = max;
    tables[9][0] = min_gap_bits;
    tables[0][0] = min_gap_ns;
    for (int i = 1; i < 20; ++i) {
      double g = Round15(k / (max - i * step) - bits);
      // Rounding the gap down to the granularity puts the rate at or a little above its target.
      // For 60 bytes at speed 0, bits is 576 and step 1 gives 131.37, floored to 128, hence 12800
      // ns.
      g = std::floor(g / granularity) * granularity;
      tables[0][i] = g / b;
      tables[4][i] = k / (bits + g);
      tables[9][i] = k / Round(tables[4][i], 1) - bits;
    }
    for (int i = 0; i < 20; ++i) {
      tables[1][i] = tables[0][i] / 1e3;
      tables[2][i] = tables[0][i] / 1e6;
      tables[3][i] = tables[0][i] / 1e9;
      tables[5][i] = tables[4][i] / max * 100;
      tables[6][i] = frame_size * tables[4][i] * 8;
      tables[7][i] = (frame_size + 4) * tables[4][i] * 8;
      tables[8][i] = (frame_size + 4 + preamble) * tables[4][i] * 8;
    }
    // Recovers the gap from the rate. Rounding to a whole number comes first, since a result a
    // hair under 96 would otherwise floor to 92.
    double g = std::floor(Round(k / rate - bits, 0) / granularity) * granularity;
    g = std::clamp(g, 48.0, 134217727.0);
    rate = k / (bits + g);
    gap = g;
    values = {g / b,
              g / b / 1e3,
              g / b / 1e6,
              g / b / 1e9,
              rate,
              rate / max * 100,
              frame_size * rate * 8,
              (frame_size + 4) * rate * 8,
              (frame_size + 4 + preamble) * rate * 8,
              g};
    list.clear();
    for (int i = 0; i < 20; ++i) list.push_back(Fixed(tables[0][i], Decimals(tables[0][i])));
    captions.clear();
    // -1 asks for as many decimals as the value needs; the other units have a fixed count.
    static const int kDigits[] = {-1, -1, -1, -1, 1, 2, 0, 0, 0, 0};
    for (int u = 0; u < 10; ++u)
      captions.push_back(General(0) + Fixed(values[static_cast<size_t>(u)],
                                            kDigits[u] < 0
                                                ? Decimals(values[static_cast<size_t>(u)])
                                                : kDigits[u]));
  }
};

struct Timing {
  double total_us = 0, slowest_us = 0;
};

template <typename Step>
Timing Sweep(Step step) {
  Timing t;
  for (int speed = 0; speed < 3; ++speed)
    for (int size = 48; size <= 2028; ++size) {
      // The clock is read around each single step, so both converters carry the same timing
      // overhead.
      const auto start = Clock::now();
      step(size, speed);
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      t.total_us += us;
      t.slowest_us = std::max(t.slowest_us, us);
    }
  return t;
}

}  // namespace

int main() {
  // Answers Ok by itself, so a message box raised during the sweep needs no user.
  platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons,
                                    platform::Icon) { return platform::Answer::Ok; });
  const int steps = 3 * (2028 - 48 + 1);
  txgen::IfgConverterCore exact;
  exact.SetViewType(0);
  DoubleConverter plain;
  Timing best_exact{1e300, 0}, best_plain{1e300, 0};
  double slowest_exact = 0, slowest_plain = 0;
  // The averages come from each converter's fastest round, the slowest step from all three.
  for (int round = 0; round < 3; ++round) {
    const Timing e = Sweep([&](int size, int speed) {
      exact.SetUnitDisplay(8, static_cast<uint16_t>(size), 1, static_cast<uint8_t>(speed),
                           speed == 2 ? 8 : 4);
    });
    const Timing p =
        Sweep([&](int size, int speed) { plain.Set(size, speed, speed == 2 ? 8 : 4); });
    best_exact.total_us = std::min(best_exact.total_us, e.total_us);
    best_plain.total_us = std::min(best_plain.total_us, p.total_us);
    slowest_exact = std::max(slowest_exact, e.slowest_us);
    slowest_plain = std::max(slowest_plain, p.slowest_us);
  }
  std::printf(
      "IFG converter, one SetUnitDisplay (tables, list, captions), %d frame sizes x speeds\n",
      steps);
  std::printf("  exact (GMP rationals):  %8.2f us/step, slowest single step %8.1f us\n",
              best_exact.total_us / steps, slowest_exact);
  std::printf("  peer doubles + printf:  %8.2f us/step, slowest single step %8.1f us\n",
              best_plain.total_us / steps, slowest_plain);
  std::printf("  ratio exact/doubles:    %8.2fx (target: within 20x)\n",
              best_exact.total_us / best_plain.total_us);
  return 0;
}
