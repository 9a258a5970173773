// The control's byte operations: fill patterns, the frame length, the frame as text, and the
// opening of an S-record file.
#include "pkteditor/custom_editor_core.h"

#include "controls/convert_error.h"
#include "controls/hex_pattern.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"
#include "util/hex_digit.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <vector>

namespace pkteditor {
namespace {

constexpr uint8_t kLastFillType = 8;
constexpr int kNothingOpened = 255;
constexpr int kShortestFrame = 48;
constexpr int kTcpHeaders = 54;
constexpr std::size_t kLongestLengthText = 4;

// The value of a hex text, low 8 bits; none for an empty text or one with a non-hex character.
std::optional<uint8_t> HexTextValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  for (const char c : text) {
    const int digit = hexdigit::StrictValue(c);
    if (digit < 0) return std::nullopt;
    // Masking at each step keeps the last two digits of a long text and stops the sum from
    // overflowing: "1A5" goes 0x01, 0x1A, 0xA5.
    value = (value * 16 + static_cast<unsigned>(digit)) & 0xFF;
  }
  return static_cast<uint8_t>(value);
}

uint8_t HexTextValueOrThrow(std::string_view text) {
  if (const std::optional<uint8_t> value = HexTextValue(text)) return *value;
  throw platform::not_an_integer(text);
}

void ShowLengthMessage(const std::string& text) {
  platform::message_box(text, KorvexText::tr("message"), platform::Buttons::Ok,
                        platform::Icon::None);
}

}  // namespace

// Each start is the link header plus the layout's own headers: TCP is 14 + 20 + 20 = 54, UDP 14 +
// 20 + 8 = 42, ARP 14 + 28 = 42. A tagged UDP frame with two labels starts at 42 + 4 + 8 = 54. ARP
// and IPX leave LabelBytes out because their frames carry no labels even while the flag is set.
int CustomEditorCore::FillStart() const {
  const int tag = model_.VlanFlag ? 4 : 0;
  switch (model_.Slot) {
    case SlotTcp: return 54 + tag + LabelBytes();
    case SlotIcmp:
    case SlotIgmp:
    case SlotUdp: return 42 + tag + LabelBytes();
    case SlotIpv4: return 34 + tag + LabelBytes();
    case SlotArp: return 42 + tag;
    case SlotIpx: return 44 + tag;
    case SlotCustom: return 0;
    default: return -1;  // RIP: every byte counts as header
  }
}

void CustomEditorCore::SetPadding(std::string_view pattern, uint8_t type) {
  if (type > kLastFillType) return;
  const int32_t start = hex_.SelStart();
  const int32_t end =
      hex_.SelEnd() == start ? static_cast<int32_t>(hex_.DataSize()) : hex_.SelEnd();
  // The clamp turns a reversed range into an empty one and keeps the count within the fill array
  // that ReplaceData reads from.
  const int32_t count =
      std::clamp<int32_t>(end - start, 0, static_cast<int32_t>(kEditorFrameBytes));
  const int first = FillStart();
  if (first < 0 || start < first) {
    platform::message_box(KorvexText::tr("Can't set pattern on the Protocol header!!"),
                          KorvexText::tr("Warning"), platform::Buttons::Ok,
                          platform::Icon::Warning);
    return;
  }
  std::array<uint8_t, kEditorFrameBytes> fill{};
  try {
    switch (type) {
      case 3:
      case 4: {
        // "55AA" gives 0x55 and 0xAA in turn. The min keeps substr inside a one-character pattern;
        // its second half is then empty, which ends in the conversion error below.
        const std::array<uint8_t, 2> pair = {
            HexTextValueOrThrow(pattern.substr(0, 2)),
            HexTextValueOrThrow(pattern.substr(std::min<std::size_t>(2, pattern.size()), 2))};
        for (std::size_t k = 0; k < fill.size(); ++k) fill[k] = pair[k % 2];
        break;
      }
      case 5: {
        const uint8_t top = HexTextValueOrThrow(pattern);
        // The cast wraps modulo 256, so from "FF" the bytes run FF, FE and so on to 00, then start
        // again at FF.
        for (std::size_t k = 0; k < fill.size(); ++k) fill[k] = static_cast<uint8_t>(top - k);
        break;
      }
      case 6:
        for (std::size_t k = 0; k < fill.size(); ++k) fill[k] = static_cast<uint8_t>(k);
        break;
      // Seeding again before every fill of this type restarts the generator, which is what makes
      // the bytes repeat for one RandomSeed.
      case 8: random_.seed(RandomSeed); [[fallthrough]];
      case 7:
        for (uint8_t& byte : fill) byte = static_cast<uint8_t>(random_() >> 24);
        break;
      // Types 0 to 2 end here; anything above 8 has already returned.
      default: fill.fill(HexTextValueOrThrow(pattern)); break;
    }
  } catch (const controls::EConvertError& error) {
    // The hex view is untouched at this point, since ReplaceData runs only after the whole pattern
    // has been built.
    controls::report_convert_error(error);
    return;
  }
  // The pattern counts from the selection start, not from the frame's first byte: an up-counting
  // fill at byte 60 writes 00 there.
  hex_.ReplaceData(fill.data(), count, start);
  // Through the view's change event, and once more directly.
  face_.HexMemo1Change();
  face_.HexMemo1Change();
}

int CustomEditorCore::SetLength() {
  const int shown = static_cast<int>(hex_.DataSize());
  const int tags = (model_.VlanFlag ? 4 : 0) + LabelBytes();
  // Only TCP's minimum grows with the tag and labels: with a tag and one label it is 4 + 4 + 54 =
  // 62. The others keep 48.
  const int shortest = model_.Slot == SlotTcp ? tags + kTcpHeaders : kShortestFrame;
  const platform::InputBoxAnswer answer =
      AskInput(KorvexText::tr("Input Box"),
               platform::fill_text(KorvexText::tr("Please input length (%1-2000)"),
                                   {std::to_string(shortest)}),
               std::to_string(shown));
  const bool field_slot = model_.Slot >= 0 && model_.Slot < kFieldSlots;
  if (!answer.ok) return field_slot ? model_.SlotLength[model_.Slot] : shown;
  const std::string too_long = KorvexText::tr("The Max Length is 2000 !");
  std::string typed = answer.text;
  int length = 0;
  try {
    // The size test comes first, so a text of five or more characters is taken as too long without
    // being converted, however large its number.
    if (typed.size() > kLongestLengthText ||
        controls::decimal_int_or_throw(typed) > kTypedFrameLengthLimit) {
      ShowLengthMessage(too_long);
      typed = std::to_string(kTypedFrameLengthLimit);
    } else if (controls::decimal_int_or_throw(typed) < shortest) {
      ShowLengthMessage(platform::fill_text(KorvexText::tr("The min Length is %1 !"),
                                            {std::to_string(shortest)}));
      // A length that is too short falls back to the length shown, not to the minimum named in the
      // message.
      typed = std::to_string(shown);
    }
    length = controls::decimal_int_or_throw(typed);
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
    return field_slot ? model_.SlotLength[model_.Slot] : shown;
  }

  // The view may show the slot's own buffer: take its bytes before the buffer is cleared.
  length = std::min(length, static_cast<int>(kEditorFrameBytes));
  // The zeroed vector supplies the bytes of a longer frame: going from 60 to 100 copies 60 and
  // leaves 40 zero. A shorter one copies only the new length.
  std::vector<uint8_t> frame(static_cast<std::size_t>(length), 0);
  if (shown > 0)
    std::memcpy(frame.data(), hex_.Data(), static_cast<std::size_t>(std::min(length, shown)));
  if (field_slot) model_.SlotLength[model_.Slot] = length;
  const int32_t slot = std::clamp<int32_t>(model_.Slot, 0, SlotCustom);
  uint8_t* buffer = model_.SlotBuffer[slot] = model_.SlotBytes[slot].data();
  // Clearing the whole buffer, not just the new length, keeps bytes cut off now from coming back
  // when the frame is lengthened later.
  std::memset(buffer, 0, kEditorFrameBytes);
  std::memcpy(buffer, frame.data(), frame.size());
  hex_.EditBuffer(buffer, static_cast<uint32_t>(length), false);
  // The checksums cover the frame up to its new length.
  if (field_slot) face_.HexMemo1Change();
  return length;
}

Text CustomEditorCore::GetHexData() const {
  return controls::PatternToHexText(hex_.Data(), hex_.DataSize());
}

int CustomEditorCore::OpenClick() {
  const std::optional<SrecordData> read = OpenSrecordFile(ChooseSrecordFile);
  if (!read) return kNothingOpened;
  return SyncData(controls::PatternToHexText(read->bytes.data(), read->bytes.size()));
}

}  // namespace pkteditor
