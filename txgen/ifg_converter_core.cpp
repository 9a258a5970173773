/*
 * Turns a line speed, a frame size and a gap or rate into the matching figures in ten units; the
 * link between them is rate = line speed / (frame bits + gap). The setters fix line and frame,
 * then build the suggestion tables, recompute the values and refresh the texts, in that order,
 * because the percentage is taken from the first table entry. Typed entries join the same path at
 * the recomputation, which cuts the gap to the granularity and applies the limits. Selecting
 * another unit changes what is listed, not the stored values.
 */
#include "txgen/ifg_converter_core.h"

#include "platform/conversion_error.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"
#include "txgen/exact_decimal.h"

#include <cstdio>

namespace txgen {

// Time units as written; the others are shown translated.
const std::array<const char*, kUnitCount> kUnitTexts = {
    "nsec",
    "usec",
    "msec",
    "sec",
    KORVEX_TEXT_NOOP("KorvexText", "packet/sec"),
    KORVEX_TEXT_NOOP("KorvexText", "%Utilization"),
    KORVEX_TEXT_NOOP("KorvexText", "DataBits/sec"),
    KORVEX_TEXT_NOOP("KorvexText", "FrameBits/sec"),
    KORVEX_TEXT_NOOP("KorvexText", "TotalBits/sec"),
    KORVEX_TEXT_NOOP("KorvexText", "BitTime")};

namespace {

// The rate is 10^rate_exponent bits per second, and bit_times_per_ns turns nanoseconds into bit
// times. At 10 Mbit/s these are 10^7 and 1/100, so the minimum gap of 9600 ns is 96 bit times.
struct StandardSpeed {
  long min_gap_ns;
  mpq_class min_gap_bits;
  uint32_t rate_exponent;
  mpq_class bit_times_per_ns;
};

// The index is not checked here, so callers pass only 0 to 2. With a 60-byte frame and an 8-byte
// preamble the third entry gives 10^9 / (576 + 96.0000172032), about 1488095.2 packets per second,
// where a plain 96 would give 1488095.238.
const StandardSpeed& Speed(int index) {
  static const std::array<StandardSpeed, 3> speeds = {{
      {9600, mpq_class(96), 7, Fraction(1, 100)},
      {960, mpq_class(96), 8, Fraction(1, 10)},
      // The tester's gigabit gap in bit times is not quite 96.
      {96, Fraction(mpz_class("960000172032"), mpz_class("10000000000")), 9, mpq_class(1)},
  }};
  return speeds[static_cast<size_t>(index)];
}

// Whole patterns, so a translation keeps the value's place.
const std::array<const char*, kUnitCount> kCaptionFormats = {
    KORVEX_TEXT_NOOP("KorvexText", "nsec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "usec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "msec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "sec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "packet/sec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "%%Utilization: \t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "DataBits/sec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "FrameBits/sec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "TotalBits/sec:\t %s"),
    KORVEX_TEXT_NOOP("KorvexText", "BitTime:\t %s")};

// Twelve-line pop-up: the unit each item shows, -1 for the two headings.
constexpr std::array<int, 12> kTwelveLineUnits = {-1,         kPacketSec, kUtilization, kDataBits,
                                                  kFrameBits, kTotalBits, -1,           kNsec,
                                                  kUsec,      kMsec,      kSec,         kBitTime};

// Rounds toward minus infinity, so a negative quotient moves away from zero: -5/4 becomes -2, not
// -1.
mpz_class Floor(const mpq_class& x) {
  mpz_class q;
  mpz_fdiv_q(q.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
  return q;
}

mpz_class Ceil(const mpq_class& x) {
  mpz_class q;
  mpz_cdiv_q(q.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
  return q;
}

mpq_class PowerOfTen(unsigned long n) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, n);
  return mpq_class(p);
}

// Relies on the four time units standing first and in sequence in UnitIndex.
bool IsTimeUnit(int index) { return index >= kNsec && index <= kSec; }

// `pattern` holds the whole sentence with %1 for the text typed.
void ShowConversionError(const std::string& sentence) {
  platform::message_box(sentence, KorvexText::tr("Error"), platform::Buttons::Ok,
                        platform::Icon::Error);
}

void ShowInvalidEntry() {
  platform::message_box(KorvexText::tr("Please input a valid value!"), KorvexText::tr("Warning"),
                        platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

IfgConverterCore::IfgConverterCore() = default;

// 10 Mbit/s from the speed table is 10^7 * 1; 100 Mbit/s given through SetUnitDisplay2 is 10^6 *
// 100.
mpq_class IfgConverterCore::LineConstant() const {
  return PowerOfTen(rate_exponent_) * speed_factor_;
}

// A 60-byte frame with an 8-byte preamble takes (60 + 4 + 8) * 8 = 576 bits; the gap is not
// included.
mpz_class IfgConverterCore::FrameBitsOnLine() const {
  return mpz_class((unsigned(frame_size_) + crc_length_ + preamble_) * 8u);
}

// For a 60-byte frame the three units count 60, 64 and, with an 8-byte preamble, 72 bytes. The
// result can be 0 only for kDataBits with frame size 0, which ApplyEnteredValue tests before it
// divides.
mpq_class IfgConverterCore::FrameBytesFactor(int index) const {
  switch (index) {
    case kDataBits: return frame_size_;
    case kFrameBits: return unsigned(frame_size_) + 4u;
    default: return unsigned(frame_size_) + 4u + preamble_;
  }
}

bool IfgConverterCore::SetViewType(uint32_t type) {
  view_type_ = type;
  info_item_count_ = type == 0 ? 10 : 12;
  info_captions_.assign(static_cast<size_t>(info_item_count_), std::string());
  return true;
}

// Returns false only while no speed has been set yet, which tells the calling setter to stop.
bool IfgConverterCore::SpeedStep(uint8_t speed_index) {
  // Another index keeps the speed, the speed factor of a line given in Mbit/s included.
  if (speed_index > 2) return HasSpeed();
  const StandardSpeed& speed = Speed(speed_index);
  speed_factor_ = 1;
  min_gap_ns_ = speed.min_gap_ns;
  min_gap_bits_ = speed.min_gap_bits;
  // Only a change of speed puts the gap back to the minimum, so a new frame size alone keeps the
  // gap. The test has to come before speed_index_ is overwritten below.
  if (speed_index != speed_index_) {
    values_[kNsec] = min_gap_ns_;
    values_[kBitTime] = min_gap_bits_;
  }
  rate_exponent_ = speed.rate_exponent;
  bit_times_per_ns_ = speed.bit_times_per_ns;
  speed_index_ = speed_index;
  return true;
}

// Takes the gap in values_[kBitTime] as given and derives the rate from it, so a setter must store
// gap, frame and granularity first. The unit is an index + 1: 0 keeps the selection, 1 selects
// kNsec, and a number past the last unit clears it.
void IfgConverterCore::FinishSetter(uint8_t unit) {
  values_[kPacketSec] = LineConstant() / (FrameBitsOnLine() + values_[kBitTime]);
  BuildRateTables();
  RecalcFromRate();
  if (unit != 0) SelectUnit(unit - 1);
  RefreshRateList();
}

bool IfgConverterCore::SetUnitDisplay(uint8_t preamble, uint16_t frame_size, uint8_t unit,
                                      uint8_t speed_index, uint8_t granularity) {
  // Without any speed there is no line to compute on.
  if (!SpeedStep(speed_index)) return true;
  preamble_ = preamble;
  frame_size_ = frame_size;
  // The granularity is a divisor later on, so 0 becomes 1, which means whole bit times.
  granularity_ = granularity == 0 ? 1 : granularity;
  FinishSetter(unit);
  return true;
}

bool IfgConverterCore::SetGapDisplay(uint32_t gap, uint8_t unit, uint8_t speed_index,
                                     uint8_t granularity) {
  if (!SpeedStep(speed_index)) return true;
  granularity_ = granularity == 0 ? 1 : granularity;
  // Set after SpeedStep, which would otherwise replace this gap with the minimum when the speed
  // changes.
  values_[kBitTime] = gap;
  FinishSetter(unit);
  return true;
}

bool IfgConverterCore::SetUnitDisplay2(uint8_t preamble, uint16_t frame_size, uint8_t unit,
                                       uint16_t mbit, uint8_t granularity) {
  // The speed is a divisor, so 0 counts as 1. For 100 Mbit/s the minimum gap becomes 1000 / 100 *
  // 96 = 960 ns.
  const int32_t s = mbit == 0 ? 1 : mbit;
  min_gap_ns_ = Fraction(1000, s) * 96;
  min_gap_bits_ = 96;
  // Compared before speed_factor_ takes the new value; afterwards the two would be equal and the
  // gap would never be reset.
  if (s != speed_factor_) values_[kBitTime] = 96;
  speed_factor_ = s;
  rate_exponent_ = 6;
  bit_times_per_ns_ = Fraction(s, 1000);
  // -1 differs from kNoSpeed, so HasSpeed() holds, and from the table indexes, so the next
  // standard speed counts as a change in SpeedStep.
  speed_index_ = -1;
  preamble_ = preamble;
  frame_size_ = frame_size;
  granularity_ = granularity == 0 ? 1 : granularity;
  FinishSetter(unit);
  return true;
}

// After SetUnitDisplay2 the index -1 becomes 255 here, which the overload takes as keeping the
// current speed.
bool IfgConverterCore::InitialFrame() { return InitialFrame(static_cast<uint8_t>(speed_index_)); }

// Goes back to a 60-byte frame, an 8-byte preamble and the top table rate. An index above 2 keeps
// speed and granularity; before a speed is set nothing happens.
bool IfgConverterCore::InitialFrame(uint8_t speed_index) {
  if (!HasSpeed()) return true;
  if (speed_index <= 2) {
    const StandardSpeed& speed = Speed(speed_index);
    speed_index_ = speed_index;
    min_gap_ns_ = speed.min_gap_ns;
    values_[kBitTime] = min_gap_bits_ = speed.min_gap_bits;
    bit_times_per_ns_ = speed.bit_times_per_ns;
    rate_exponent_ = speed.rate_exponent;
    granularity_ = speed_index == 2 ? 32 : 4;
  }
  preamble_ = 8;
  frame_size_ = 60;
  BuildRateTables();
  values_[kPacketSec] = tables_[kPacketSec][0];
  RecalcFromRate();
  RefreshRateList();
  return true;
}

// bit_times_per_ns_ is exactly 1 only on a gigabit line. There the gap keeps 10 decimals,
// elsewhere it is rounded to whole bit times.
double IfgConverterCore::GetIFGValue() const {
  return RoundToDecimals(values_[kBitTime], bit_times_per_ns_ == 1 ? 10 : 0).get_d();
}

void IfgConverterCore::SelectUnit(int index) {
  selected_unit_ = index >= 0 && index < kUnitCount ? index : -1;
}

// Entry 0 is the minimum gap; the others aim at rates falling by 5 % of the maximum, down to 5 %,
// so r never reaches 0. With 10 Mbit/s, 576 frame bits and granularity 4, max is 10^7 / 672 =
// 14880.95. Entry 1 aims at 14136.90, which needs a gap of 131.37; that is cut to 128, so the
// entry holds 10^7 / 704 = 14204.55.
void IfgConverterCore::BuildRateTables() {
  const mpq_class k = LineConstant();
  const mpz_class bits = FrameBitsOnLine();
  const mpq_class max = k / (bits + min_gap_bits_);
  const mpq_class step = max / 20;
  tables_[kPacketSec][0] = max;
  tables_[kBitTime][0] = min_gap_bits_;
  tables_[kNsec][0] = min_gap_ns_;
  for (int i = 1; i < kTableEntries; ++i) {
    const mpq_class r = max - step * i;
    mpq_class gap = RoundToSignificant(k / r - bits);
    gap = Floor(gap / granularity_) * granularity_;
    tables_[kNsec][i] = gap / bit_times_per_ns_;
    tables_[kPacketSec][i] = k / (bits + gap);
    // Worked back from the rate with one decimal: 14204.5 gives 128.002, which the list rounds to
    // 128 unless the line is gigabit.
    tables_[kBitTime][i] = k / RoundToDecimals(tables_[kPacketSec][i], 1) - bits;
  }
  for (size_t i = 0; i < kTableEntries; ++i) {
    const mpq_class& nsec = tables_[kNsec][i];
    const mpq_class& rate = tables_[kPacketSec][i];
    tables_[kUsec][i] = nsec / 1000;
    tables_[kMsec][i] = nsec / 1000000;
    tables_[kSec][i] = nsec / 1000000000;
    tables_[kUtilization][i] = rate / max * 100;
    for (int unit : {kDataBits, kFrameBits, kTotalBits})
      tables_[static_cast<size_t>(unit)][i] = FrameBytesFactor(unit) * rate * 8;
  }
}

// The stored rate must not be 0. Rounding to whole bit times before the cut lets a rate shown with
// one decimal lead back to its own gap: 14881 gives 10^7 / 14881 - 576 = 95.998, so 96. Without
// that rounding, granularity 4 would cut it to 92.
void IfgConverterCore::RecalcFromRate() {
  mpq_class gap = RoundToDecimals(LineConstant() / values_[kPacketSec] - FrameBitsOnLine(), 0);
  gap = Floor(gap / granularity_) * granularity_;
  struct Limits {
    long granularity, minimum;
    bool has_maximum;
  };
  // Only these granularities have limits, and 32 is corrected without the note. At 10 Mbit/s with
  // 576 frame bits and granularity 4, 20000 packets/sec would need a gap of -76, which is raised
  // to 48.
  constexpr Limits kLimits[] = {{4, 48, true}, {8, 88, true}, {32, 64, false}};
  constexpr long kMaximum = 134217727;
  for (const Limits& limits : kLimits) {
    if (granularity_ != limits.granularity) continue;
    const bool quiet = !limits.has_maximum;
    if (gap < limits.minimum || (limits.has_maximum && gap > kMaximum)) {
      gap = gap < limits.minimum ? limits.minimum : kMaximum;
      if (!quiet)
        platform::message_box(KorvexText::tr("The input value is out of SPEC"),
                              KorvexText::tr("Note"), platform::Buttons::Ok, platform::Icon::None);
    }
  }
  // Granularities without limits still keep the line's frame time positive.
  if (gap < 0) gap = 0;
  RecalcFromGap(gap);
}

// Writes all ten units from one gap, so they stay consistent with each other. The tables must
// already match the current line and frame, as the first rate stands for 100 %.
void IfgConverterCore::RecalcFromGap(const mpq_class& gap) {
  const mpq_class rate = LineConstant() / (FrameBitsOnLine() + gap);
  values_[kPacketSec] = rate;
  values_[kBitTime] = gap;
  values_[kUtilization] = rate / tables_[kPacketSec][0] * 100;
  values_[kNsec] = gap / bit_times_per_ns_;
  values_[kUsec] = values_[kNsec] / 1000;
  values_[kMsec] = values_[kNsec] / 1000000;
  values_[kSec] = values_[kNsec] / 1000000000;
  for (int unit : {kDataBits, kFrameBits, kTotalBits})
    values_[static_cast<size_t>(unit)] = FrameBytesFactor(unit) * rate * 8;
}

// A text that is not empty but no number passes here; ApplyEnteredValue reports it, so one entry
// does not raise two boxes.
bool IfgConverterCore::CheckEntry(const std::string& text) const {
  const auto value = ParseDecimal(text);
  if (text.empty() || (value && sgn(*value) == 0)) {
    ShowInvalidEntry();
    return false;
  }
  return true;
}

// Zero is ignored in each unit, because the rate derived from it would be a divisor of 0 or have
// no finite gap. With index -1 only the refresh runs.
void IfgConverterCore::ApplyEnteredValue(int index, const std::string& text) {
  const mpq_class k = LineConstant();
  const mpz_class bits = FrameBitsOnLine();
  // Goes by way of the rate so that RecalcFromRate applies granularity and limits. With exact
  // fractions the division back yields the same gap, so a multiple of the granularity is not cut a
  // step lower.
  auto apply_gap = [&](mpq_class gap) {
    values_[kBitTime] = gap;
    values_[kPacketSec] = k / (bits + gap);
    RecalcFromRate();
  };
  if (HasSpeed() && index >= kNsec && index < kUnitCount) {
    if (index >= kDataBits && index <= kTotalBits) {
      const auto n = ParseWhole(text);
      const mpq_class bytes = FrameBytesFactor(index);
      if (!n) {
        ShowConversionError(platform::not_an_integer_text(text));
      } else if (sgn(bytes) == 0) {
        ShowInvalidEntry();
      } else if (*n != 0) {
        // Dividing by the counted bits of one frame gives frames per second: 1000000 data bits at
        // 60 bytes are 1000000 / 480 = 2083.33. The number passes through a string because
        // mpz_class has no constructor from long long.
        values_[kPacketSec] = mpq_class(mpz_class(std::to_string(*n))) / (bytes * 8);
        RecalcFromRate();
      }
    } else if (const auto v = ParseDecimal(text); !v) {
      ShowConversionError(
          platform::fill_text(KorvexText::tr("'%1' is not a valid floating point value"), {text}));
    } else if (sgn(*v) != 0) {
      if (IsTimeUnit(index)) {
        // The index doubles as the power of a thousand. At 10 Mbit/s, 13 usec are 13 * 10^3 / 100
        // = 130 bit times, raised to 132 at granularity 4 and so shown as 13.2.
        const mpq_class gap =
            *v * PowerOfTen(3u * static_cast<unsigned>(index)) * bit_times_per_ns_;
        apply_gap(Ceil(gap / granularity_) * granularity_);
      } else if (index == kPacketSec) {
        values_[kPacketSec] = *v;
        RecalcFromRate();
      } else if (index == kUtilization) {
        const mpq_class u = (*v > 100) ? mpq_class(100) : *v;
        values_[kPacketSec] = u / 100 * tables_[kPacketSec][0];
        RecalcFromRate();
      } else {
        // On a gigabit line the typed gap goes on unchanged and RecalcFromRate cuts it down, 100
        // to 96 at granularity 8. On other lines it is raised first, 100 to 104.
        apply_gap(bit_times_per_ns_ == 1 ? *v : mpq_class(Ceil(*v / granularity_) * granularity_));
      }
    }
  }
  RefreshRateList();
}

void IfgConverterCore::InfoItemClicked(int item) {
  if (item < 0 || item >= info_item_count_) return;
  const int unit = view_type_ == 0 ? item : kTwelveLineUnits[static_cast<size_t>(item)];
  if (unit < 0) return;
  SelectUnit(unit);
  RefreshRateList();
}

int IfgConverterCore::ListDigits(int index) const {
  switch (index) {
    case kPacketSec: return 1;
    case kUtilization: return 2;
    case kBitTime: return bit_times_per_ns_ == 1 ? 10 : 0;
    default: return 0;
  }
}

void IfgConverterCore::RefreshRateList() {
  rate_list_.clear();
  rate_selected_ = -1;
  if (selected_unit_ >= 0) {
    const int k = selected_unit_;
    const auto& row = tables_[static_cast<size_t>(k)];
    const mpq_class& current = values_[static_cast<size_t>(k)];
    const int d = ListDigits(k);
    // Times are compared exactly, the other units as rounded for the list. If several entries
    // match, the last one is selected.
    const mpq_class c = IsTimeUnit(k) ? current : RoundToDecimals(current, d);
    for (int i = 0; i < kTableEntries; ++i) {
      const mpq_class& x = row[static_cast<size_t>(i)];
      if (IsTimeUnit(k)) {
        rate_list_.push_back(FixedText(x, DisplayDecimals(x)));
        if (x == c) rate_selected_ = i;
      } else {
        const mpq_class e = RoundToDecimals(x, d);
        rate_list_.push_back(GeneralText(e));
        if (e == c) rate_selected_ = i;
      }
    }
    // A current value that is not among the suggestions goes in front as a 21st entry, so list
    // positions are then one ahead of the table indexes.
    if (rate_selected_ < 0) {
      rate_list_.insert(rate_list_.begin(),
                        IsTimeUnit(k) ? FixedText(c, DisplayDecimals(c)) : GeneralText(c));
      rate_selected_ = 0;
    }
  }
  UpdateInfoCaptions();
}

// Expands the pattern by hand: %s becomes the value, and % before another character gives that
// character, so %% shows a single percent sign.
std::string IfgConverterCore::CaptionText(int index) const {
  const mpq_class& value = values_[static_cast<size_t>(index)];
  const int digits = IsTimeUnit(index) ? DisplayDecimals(value) : ListDigits(index);
  const std::string format = KorvexText::tr(kCaptionFormats[static_cast<size_t>(index)]);
  std::string text;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      text += format[i + 1] == 's' ? FixedText(value, digits) : std::string(1, format[i + 1]);
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

// For view type 0 the item number is the unit index itself, as its ten items match kUnitCount.
void IfgConverterCore::UpdateInfoCaptions() {
  for (int item = 0; item < info_item_count_; ++item) {
    std::string& caption = info_captions_[static_cast<size_t>(item)];
    if (view_type_ == 0) {
      caption = CaptionText(item);
    } else {
      const int unit = kTwelveLineUnits[static_cast<size_t>(item)];
      caption = unit >= 0   ? CaptionText(unit)
                : item == 0 ? KorvexText::tr("Overall Rate:")
                            : KorvexText::tr("Average Frame Gap:");
    }
  }
}

}  // namespace txgen
