#pragma once
// The masked packet preview without widgets: from a base value and up to six masks, the list
// of the masks and the series of frame values they produce.

#include "txgen/bits512.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace txgen {

struct T_MaskTemplate {
  uint16_t Offset = 0;  // bits from the left end of the base value to the field's end
  uint8_t Mode = 0;     // 0 fixed, 1 up, 2 down, 3 random
  uint16_t Step = 0;
  uint16_t BoundValue = 0;
  uint8_t MaxBitBound = 0;  // low bits of the mask in use, at most 32
  std::string MaskValue;    // hex digits, at most 8
};

constexpr int kMaxMasks = 6;
using MaskTemplateTable = std::array<T_MaskTemplate, kMaxMasks>;

struct T_MaskSets {
  T_MaskTemplate Template;
  int LoopLimit = 0;
  int Iteration = 0;
  int Accumulated = 0;
  int ValueShift = 0;
  int StepDelta = 0;
  uint32_t Bound = 0;
  Bits512 StartField, PlacedMask, ValueMask, FieldMask;
};

class MaskPreview {
 public:
  MaskPreview();

  // Lists the masks and generates the values; true when generated. Texts that are no hex
  // digits show the error box; an empty or too long base value or mask is refused; in both
  // cases before anything changes.
  bool PreViewMaskOpration(const std::string& base_value, unsigned mask_count,
                           T_MaskTemplate* masks, unsigned long frame_count);

  const std::vector<std::string>& MemoLines() const { return memo_; }
  // Column 1 of rows 0..FrameCount; row 0 is the heading.
  const std::vector<std::string>& Values() const { return values_; }
  uint32_t FrameCount() const { return frame_count_; }
  std::string FrameCountText() const { return "Frame Count: " + std::to_string(frame_count_); }

  // The clock in seconds that seeds the random masks; tests fix it.
  std::function<uint32_t()> clock_seconds;

 private:
  void PrepareGrid(unsigned long frame_count);
  bool SetUpMasks(unsigned mask_count, T_MaskTemplate* masks);
  void Generate();
  uint32_t NextRandom();

  std::string base_value_;
  int mask_count_ = 0;
  std::array<T_MaskSets, kMaxMasks> mask_sets_{};
  uint32_t frame_count_ = 128;
  uint32_t random_state_ = 1;
  std::vector<std::string> memo_;
  std::vector<std::string> values_;
};

// The unit-wide table a host may fill and pass.
extern MaskTemplateTable MaskTemplates;
// Clears MaskTemplates; always true.
bool InitialMaskTemplates();

}  // namespace txgen
