#pragma once
// Frame time stamps: a count of ticks since local midnight of the file's date in bytes 0-4 and
// a count of whole days in byte 5. The tick length comes from the file's time unit.

#include "capfile/encio.h"

#include <cstdint>
#include <ctime>
#include <optional>

namespace encio {

// Microseconds a tick, by time unit, as exact fractions: in single precision the 0.838096 us
// unit drifts by more than a millisecond over a day, and even in double a tick count that is
// a whole number of microseconds can come out one short.
struct TickLength {
  uint64_t numerator;
  uint64_t denominator;
};
inline constexpr TickLength EncTimeUnitTable[] = {{15, 1}, {52381, 62500}, {15, 1}, {1, 2},
                                                  {2, 1},  {1, 1},         {1, 10}};
inline constexpr uint8_t kTimeUnitCount = sizeof EncTimeUnitTable / sizeof EncTimeUnitTable[0];
inline constexpr uint8_t kWriterTimeUnit = 4;  // 2 us ticks

// Whole microseconds of a tick count of bytes 0-4 (below 2^40), rounded down.
int64_t ticks_to_us(uint64_t ticks, uint8_t unit);
// Whole ticks of a time in microseconds, rounded down; saturates instead of overflowing.
uint64_t us_to_ticks(uint64_t us, uint8_t unit);

// (year - 1980) << 9 | month << 5 | day, as the version record holds the capture's date.
uint16_t dos_date(int year, int month, int day);
// Local midnight of a DOS date, in seconds since the epoch.
time_t dos_date_midnight(uint16_t date);

// Fills a frame's calendar fields and microseconds from its six time bytes.
class TimestampDecoder {
 public:
  TimestampDecoder(time_t base, uint8_t unit) : base_(base), unit_(unit) {}
  void decode(const uint8_t* time_bytes, EncFrame_T& frame);

 private:
  time_t base_;
  uint8_t unit_;
  // Frames come in bursts within one second: its calendar conversion is kept.
  std::optional<time_t> cached_second_;
  std::tm cached_{};
  bool cached_ok_ = false;
};

// Microseconds since the epoch of a frame's local calendar time (its own daylight flag);
// nullopt when the fields cannot be converted.
class FrameClock {
 public:
  std::optional<int64_t> microseconds_of(const EncFrame_T& frame);

 private:
  struct Key {
    int32_t year, month, day, hour, minute, second, daylight;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> cached_key_;
  std::optional<time_t> cached_seconds_;
};

// Six time bytes for a time since the file's base, in ticks of the given unit: days go to
// byte 5 only when the ticks no longer fit bytes 0-4. Times before the base become 0.
void encode_enc_timestamp(int64_t us_since_base, uint8_t unit, uint8_t* time_bytes);

}  // namespace encio
