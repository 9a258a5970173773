/*
 * Converts between time bytes, microseconds and local calendar time. Reading goes from ticks
 * through microseconds to calendar fields in TimestampDecoder; writing goes from calendar fields
 * to microseconds in FrameClock and on to bytes in encode_enc_timestamp. Both classes remember the
 * last second they converted, which spares C library calls for frames close in time. A unit must
 * be below kTimeUnitCount, as it indexes EncTimeUnitTable directly.
 */
#include "capfile/enc_time.h"

#include <algorithm>
#include <cerrno>
#include <limits>

namespace encio {
namespace {

constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kSecondsPerDay = 86400;
constexpr uint64_t kTickLimit = uint64_t{1} << 40;  // bytes 0-4

std::optional<time_t> local_seconds(std::tm tm) {
  errno = 0;
  const time_t t = std::mktime(&tm);
  // -1 is also the valid time one second before the epoch, so errno tells it from a failure.
  if (t == static_cast<time_t>(-1) && errno != 0) return std::nullopt;
  return t;
}

}  // namespace

int64_t ticks_to_us(uint64_t ticks, uint8_t unit) {
  const TickLength tick = EncTimeUnitTable[unit];
  // Below 2^40 ticks the product stays under 2^56, as no numerator exceeds 52381.
  return static_cast<int64_t>(ticks * tick.numerator / tick.denominator);
}

uint64_t us_to_ticks(uint64_t us, uint8_t unit) {
  const TickLength tick = EncTimeUnitTable[unit];
  const uint64_t whole = us / tick.numerator;
  if (whole >= std::numeric_limits<uint64_t>::max() / tick.denominator)
    return std::numeric_limits<uint64_t>::max();
  // Dividing first keeps the products small. In unit 1, 52382 us give whole = 1 and remainder 1:
  // 62500 + 1 = 62501 ticks.
  return whole * tick.denominator + us % tick.numerator * tick.denominator / tick.numerator;
}

uint16_t dos_date(int year, int month, int day) {
  // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 0x586F.
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

time_t dos_date_midnight(uint16_t date) {
  std::tm tm{};
  tm.tm_year = 1980 + (date >> 9) - 1900;
  tm.tm_mon = ((date >> 5) & 0x0F) - 1;
  tm.tm_mday = date & 0x1F;
  tm.tm_isdst = -1;
  return local_seconds(tm).value_or(0);
}

void TimestampDecoder::decode(const uint8_t* time_bytes, EncFrame_T& frame) {
  uint64_t ticks = 0;
  for (int i = 4; i >= 0; --i) ticks = ticks << 8 | time_bytes[i];
  const int64_t us = ticks_to_us(ticks, unit_);
  const time_t second = base_ + time_bytes[5] * kSecondsPerDay + us / kUsPerSecond;
  if (cached_second_ != second) {
    cached_second_ = second;
    cached_ok_ = localtime_r(&second, &cached_) != nullptr;
  }
  if (cached_ok_) {
    frame.second = cached_.tm_sec;
    frame.minute = cached_.tm_min;
    frame.hour = cached_.tm_hour;
    frame.day = cached_.tm_mday;
    frame.month = cached_.tm_mon + 1;
    frame.year = cached_.tm_year + 1900;
    frame.microseconds = static_cast<int32_t>(us % kUsPerSecond);
  } else {
    frame.second = frame.minute = frame.hour = frame.day = 0;
    frame.month = 1;
    frame.year = 1900;
    frame.microseconds = 0;
  }
  frame.daylight = -1;
}

std::optional<int64_t> FrameClock::microseconds_of(const EncFrame_T& frame) {
  const Key key{frame.year,   frame.month,  frame.day,     frame.hour,
                frame.minute, frame.second, frame.daylight};
  // The key leaves out microseconds, so frames of one second share a conversion; a failed one is
  // kept too, as an empty cached_seconds_.
  if (cached_key_ != key) {
    std::tm tm{};
    tm.tm_year = frame.year - 1900;
    tm.tm_mon = frame.month - 1;
    tm.tm_mday = frame.day;
    tm.tm_hour = frame.hour;
    tm.tm_min = frame.minute;
    tm.tm_sec = frame.second;
    tm.tm_isdst = frame.daylight;
    cached_key_ = key;
    cached_seconds_ = local_seconds(tm);
  }
  if (!cached_seconds_) return std::nullopt;
  return *cached_seconds_ * kUsPerSecond + frame.microseconds;
}

void encode_enc_timestamp(int64_t us_since_base, uint8_t unit, uint8_t* time_bytes) {
  const auto us = static_cast<uint64_t>(std::max<int64_t>(us_since_base, 0));
  uint64_t ticks = us_to_ticks(us, unit);
  uint64_t days = 0;
  // In 2 us ticks bytes 0-4 reach about 25.4 days: 3 days stay 129600000000 ticks with day byte 0,
  // while 26 days become day byte 26 and 0 ticks.
  if (ticks >= kTickLimit) {
    constexpr auto kUsPerDay = static_cast<uint64_t>(kSecondsPerDay * kUsPerSecond);
    days = std::min<uint64_t>(us / kUsPerDay, 255);
    ticks = std::min(us_to_ticks(us - days * kUsPerDay, unit), kTickLimit - 1);
  }
  for (int i = 0; i < 5; ++i) time_bytes[i] = static_cast<uint8_t>(ticks >> (8 * i));
  time_bytes[5] = static_cast<uint8_t>(days);
}

}  // namespace encio
