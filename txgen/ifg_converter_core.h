#pragma once
// The inter-frame-gap converter without widgets: the line model of one stream of equal frames,
// its suggested-rate tables, the entered values and the texts of the rate list and the info
// pop-up. All values are exact rationals.

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace txgen {

// Units in unit-box order; IfgUnit is index + 1.
enum UnitIndex {
  kNsec,
  kUsec,
  kMsec,
  kSec,
  kPacketSec,
  kUtilization,
  kDataBits,
  kFrameBits,
  kTotalBits,
  kBitTime,
  kUnitCount
};
constexpr int kTableEntries = 20;

extern const std::array<const char*, kUnitCount> kUnitTexts;

class IfgConverterCore {
 public:
  IfgConverterCore();

  // Info items: 10 for type 0, 12 otherwise. Captions follow at the next refresh.
  bool SetViewType(uint32_t type);
  bool SetUnitDisplay(uint8_t preamble, uint16_t frame_size, uint8_t unit, uint8_t speed_index,
                      uint8_t granularity);
  bool SetGapDisplay(uint32_t gap, uint8_t unit, uint8_t speed_index, uint8_t granularity);
  bool SetUnitDisplay2(uint8_t preamble, uint16_t frame_size, uint8_t unit, uint16_t mbit,
                       uint8_t granularity);
  bool InitialFrame();
  bool InitialFrame(uint8_t speed_index);
  double GetIFGValue() const;
  // Selected unit index + 1; 0 without a selection.
  int GetUnitType() const { return selected_unit_ + 1; }

  // The unit box's selection changed (-1: none); the state stays.
  void SelectUnit(int index);
  // The rate box was left or "V" pressed: false (after the warning) when the text is empty or 0.
  bool CheckEntry(const std::string& text) const;
  // Reads the text in the unit of `index`; a text that is no number shows the error box and
  // changes nothing. Ends with the refresh in every case.
  void ApplyEnteredValue(int index, const std::string& text);
  // An info item was clicked.
  void InfoItemClicked(int item);
  // The rate list and the info captions anew from the state, in the selected unit.
  void RefreshRateList();

  const std::vector<std::string>& RateList() const { return rate_list_; }
  int RateListSelected() const { return rate_selected_; }
  const std::vector<std::string>& InfoCaptions() const { return info_captions_; }
  const mpq_class& Value(int index) const { return values_[static_cast<size_t>(index)]; }
  const mpq_class& TableEntry(int index, int i) const {
    return tables_[static_cast<size_t>(index)][static_cast<size_t>(i)];
  }
  bool HasSpeed() const { return speed_index_ != kNoSpeed; }

 private:
  static constexpr int kNoSpeed = 3;
  mpq_class LineConstant() const;               // K, bit times per second
  mpz_class FrameBitsOnLine() const;            // bits of one frame with CRC and preamble
  mpq_class FrameBytesFactor(int index) const;  // bytes counted by a bit-rate unit
  bool SpeedStep(uint8_t speed_index);
  void FinishSetter(uint8_t unit);
  void BuildRateTables();
  void RecalcFromRate();
  void RecalcFromGap(const mpq_class& gap);
  void UpdateInfoCaptions();
  std::string CaptionText(int index) const;
  int ListDigits(int index) const;

  int32_t speed_factor_ = 0;
  uint32_t rate_exponent_ = 0;
  int32_t speed_index_ = kNoSpeed;
  uint8_t preamble_ = 0;
  uint16_t frame_size_ = 0;
  uint8_t crc_length_ = 4;
  mpq_class bit_times_per_ns_;
  mpq_class granularity_;
  mpq_class min_gap_ns_;
  mpq_class min_gap_bits_;
  uint32_t view_type_ = 0;
  int info_item_count_ = 0;
  int selected_unit_ = kNsec;
  // values_[kPacketSec] is the rate, values_[kBitTime] the gap G.
  std::array<mpq_class, kUnitCount> values_;
  std::array<std::array<mpq_class, kTableEntries>, kUnitCount> tables_;
  std::vector<std::string> rate_list_;
  int rate_selected_ = -1;
  std::vector<std::string> info_captions_;
};

}  // namespace txgen
