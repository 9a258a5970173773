/*
 * Turns a base value and a set of masks into one hex string per frame. The texts are checked
 * first, then SetUpMasks converts each mask into bit patterns placed within a 512-bit number, and
 * Generate applies them in turn to a fresh copy of the base for each row. Only the counters in
 * mask_sets_ and the random state carry over from row to row, so SetUpMasks has to run before
 * every Generate to reset them.
 */
#include "txgen/mask_preview.h"

#include "platform/conversion_error.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace txgen {

MaskTemplateTable MaskTemplates{};

bool InitialMaskTemplates() {
  MaskTemplates = MaskTemplateTable{};
  return true;
}

namespace {

// 128 hex digits fill the 512 bits of Bits512, and 8 fill the 32-bit sum that Generate forms.
constexpr size_t kMaxBaseDigits = 128;
constexpr size_t kMaxMaskDigits = 8;
const std::string kRule(52, '-');

std::string Hex(unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// Takes off one leading 0x or 0X, so that the length limits count digits alone.
std::string Digits(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  return std::string(text);
}

}  // namespace

MaskPreview::MaskPreview()
    : clock_seconds([] { return static_cast<uint32_t>(std::time(nullptr)); }) {
  // Gives the heading and 128 blank rows before the first preview.
  PrepareGrid(128);
}

void MaskPreview::PrepareGrid(unsigned long frame_count) {
  // 0 and counts above 65535 both become 65535. The extra element is the heading, so frame k sits
  // at index k.
  frame_count_ =
      frame_count == 0 || frame_count > 65535 ? 65535 : static_cast<uint32_t>(frame_count);
  values_.resize(frame_count_ + 1u);
  // The list's heading, shown translated.
  values_[0] = KORVEX_TEXT_NOOP("KorvexText", "Masked Packet");
}

bool MaskPreview::PreViewMaskOpration(const std::string& base_value, unsigned mask_count,
                                      T_MaskTemplate* masks, unsigned long frame_count) {
  const unsigned used = std::min<unsigned>(mask_count, kMaxMasks);
  // Every text is checked before anything is listed, so a refused call changes nothing.
  auto refuse_text = [](const std::string& text) {
    platform::message_box(platform::not_an_integer_text(text), KorvexText::tr("Error"),
                          platform::Buttons::Ok, platform::Icon::Error);
    return false;
  };
  const std::string digits = Digits(base_value);
  if (digits.empty() || digits.size() > kMaxBaseDigits) return false;
  if (!IsHexText(base_value)) return refuse_text(base_value);
  for (unsigned k = 0; k < used; ++k) {
    if (Digits(masks[k].MaskValue).size() > kMaxMaskDigits) return false;
    if (!IsHexText(masks[k].MaskValue)) return refuse_text(masks[k].MaskValue);
  }
  base_value_ = base_value;
  // A refusal after this point leaves changes behind: the new frame count stays, and rows not yet
  // regenerated keep their old text or are blank.
  PrepareGrid(frame_count);
  if (!SetUpMasks(used, masks)) return false;
  Generate();
  return true;
}

bool MaskPreview::SetUpMasks(unsigned mask_count, T_MaskTemplate* masks) {
  if (mask_count == 0) return false;
  mask_count_ = static_cast<int>(mask_count);
  memo_.clear();
  memo_.push_back("Base Value: 0x" + base_value_);
  memo_.push_back(kRule);
  const Bits512 base = HexToBits(base_value_);
  const unsigned n = static_cast<unsigned>(base_value_.size());
  for (unsigned k = 0; k < mask_count; ++k) {
    T_MaskTemplate& t = masks[k];
    const std::string p = "[" + std::to_string(k) + "]";
    // Whole steps within the bound: bound 10 and step 3 give 3. Step 0 is caught first, as it
    // would divide by zero.
    const unsigned loops = t.Step == 0 ? 0u : unsigned(t.BoundValue) / t.Step;
    memo_.push_back(p + " Offset:      \t" + std::to_string(t.Offset));
    memo_.push_back(p + " Mode:        \t" + std::to_string(t.Mode));
    memo_.push_back(p + " Step:        \t" + std::to_string(t.Step));
    memo_.push_back(p + " Bound Value: \t0x" + Hex(t.BoundValue));
    memo_.push_back(p + " Loop:        \t0x" + Hex(loops));
    memo_.push_back(p + " MaxBitBound: \t" + std::to_string(t.MaxBitBound));
    memo_.push_back(p + " Mask Value:  \t0x" + t.MaskValue);
    memo_.push_back(kRule);

    T_MaskSets& set = mask_sets_[k];
    set = T_MaskSets{};
    // This writes to the caller's table. The memo above already shows the value as it was passed.
    if (t.MaxBitBound > 32) t.MaxBitBound = 32;
    set.Template = t;
    set.Bound = t.BoundValue;
    set.ValueMask = HexToBits(t.MaskValue) & Bits512::LowBits(t.MaxBitBound);
    const unsigned width = 4u * static_cast<unsigned>(t.MaskValue.size());
    // A larger offset would make the unsigned subtraction below wrap around.
    if (t.Offset > 4 * n) {
      platform::message_box(KorvexText::tr("Offset over Base Value length."),
                            KorvexText::tr("Error"), platform::Buttons::OkCancel);
      return false;
    }
    // Distance of the field's right end from the right end of the base. Base 112233 with offset 16
    // and mask FF gives s = 24 - 16 = 8, so the field is bits 8 to 15 and starts at 0x22.
    const unsigned s = 4 * n - t.Offset;
    set.StartField = (base >> s) & Bits512::LowBits(width);
    set.PlacedMask = set.ValueMask << s;
    set.FieldMask = Bits512::LowBits(width) << s;
    // A step of 0 counts nothing: the field keeps its start value.
    const bool counts = (t.Mode == 1 || t.Mode == 2) && t.Step != 0;
    set.StepDelta = counts ? (t.Mode == 1 ? t.Step : -int(t.Step)) : 0;
    // With 3 loops the limit is 2: the rows add 0, 1 and 2 steps, then start again at 0.
    set.LoopLimit = counts ? int(loops) - 1 : 0;
    if (t.Mode == 3) random_state_ = clock_seconds();
    // Rounded down to a whole hex digit: s = 10 gives 8, while PlacedMask stays at 10.
    set.ValueShift = s >= 512 ? 0 : int(s / 4 * 4);
  }
  return true;
}

uint32_t MaskPreview::NextRandom() {
  random_state_ = random_state_ * 214013u + 2531011u;
  // Gives 15 bits, 0 to 32767; the unsigned product above wraps at 32 bits by design of such a
  // generator.
  return (random_state_ >> 16) & 0x7FFFu;
}

void MaskPreview::Generate() {
  const Bits512 base = HexToBits(base_value_);
  for (uint32_t row = 1; row <= frame_count_; ++row) {
    Bits512 f = base;
    for (int k = 0; k < mask_count_; ++k) {
      T_MaskSets& set = mask_sets_[static_cast<size_t>(k)];
      if (set.Template.Mode == 0) {
        // A fixed mask only clears bits: field 0x22 under mask 0x0F becomes 0x02.
        f = (f & ~set.FieldMask) | (f & set.PlacedMask);
        continue;
      }
      const uint32_t added =
          set.Template.Mode == 3 ? NextRandom() : static_cast<uint32_t>(set.Accumulated);
      // Counting down adds a negative total as its unsigned equivalent, so 0x22 plus 0xFFFFFFFF
      // wraps to 0x21.
      const uint32_t v = set.StartField.Word(0) + added;
      const Bits512 x =
          ((Bits512(v) & set.ValueMask) << static_cast<unsigned>(set.ValueShift)) & set.PlacedMask;
      // The whole field is replaced, so its bits outside the mask become 0.
      f = (f & ~set.FieldMask) | x;
      set.Accumulated += set.StepDelta;
      if (++set.Iteration > set.LoopLimit) set.Iteration = set.Accumulated = 0;
    }
    values_[row] = BitsToHex(f, base_value_.size());
  }
}

}  // namespace txgen
