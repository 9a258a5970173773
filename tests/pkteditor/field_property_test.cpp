// Seeded properties over every layout and case: random field texts typed and decoded back from
// the shown bytes, and random header bytes decoded and typed back, with the utility library's
// PatternCheckSum as the second opinion on every checksum.
#include "tests/pkteditor/editor_fixture.h"
#include "tests/pkteditor/layout_cases.h"

#include "util/VelmoraDLL.h"

#include <random>
#include <string>

namespace pkteditortest {
namespace {

using pkteditor::FieldRow;
using pkteditor::TextForm;
using pkteditor::TextSource;

using Case = LayoutCase;

// PatternCheckSum takes its packet as text, so the bytes are written as two upper-case digits
// each, high half first and with no separators: 0x0A becomes "0A".
std::string Hex(const uint8_t* bytes, int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

// Holds what both directions need: the offsets of a layout, random texts in canonical form, and
// two checks that apply after any edit or decode, one on the header images and one on the
// checksums.
class FieldProperties : public EditorTest {
 protected:
  void Load(const Case& c) { LoadCase(c.slot, c.vlan, c.labels, c.length); }
  // The rows depend only on whether there are labels, not on how many. All labels share the same
  // MPLS rows, and the selected label decides which one they show.
  const std::vector<FieldRow>& Rows(const Case& c) const {
    return pkteditor::LayoutRows(c.slot, c.vlan, c.labels > 0);
  }
  int V(const Case& c) const { return c.vlan ? 4 : 0; }
  // Bytes that the tag and labels insert between the link header and what follows. A tag with two
  // labels gives 12, so the IPv4 header starts at 26 instead of 14.
  int Offset(const Case& c) const { return V(c) + 4 * c.labels; }
  void Type(int row, const std::string& text) { TypeCell(row, text); }
  // The decode picks its label from the selection, so the selection is put one past the label's
  // first position before the change handler runs. For the second label of a tagged frame that is
  // 14 + 4 + 4 + 1 = 23.
  void DecodeLabel(const Case& c, int label) {
    editor.hex.SetSelStart(14 + V(c) + 4 * label + 1);
    Core().HexMemo1Change();
  }

  // A canonical text for the row; lengths consistent with the frame.
  std::string RandomText(const Case& c, const FieldRow& row, std::mt19937& random) const {
    // The IPv4 total length that fits the frame: a plain 60-byte frame gives 46. Random lengths
    // would contradict the real size, and the library's checksums could then cover other bytes
    // than the editor's.
    const int tot = c.length - 14 - Offset(c);
    if (row.source == TextSource::Ip && row.entry == pkteditor::IpTot) return std::to_string(tot);
    // Five words are 20 bytes, the header size that the fixed offsets in these tests rely on.
    if (row.source == TextSource::Ip && row.entry == pkteditor::IpLen) return "5";
    if (row.source == TextSource::Upper &&
        (row.entry == pkteditor::kUdpTexts + 2 || row.entry == pkteditor::kRipUdpTexts + 2))
      return std::to_string(tot - 20);
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    switch (row.form) {
      case TextForm::Decimal:
        // The range includes the limit itself. The unsigned 32-bit type is needed for sequence
        // numbers, which go up to 4294967295. The text has no leading zeros, so it can be compared
        // with the decoded one as a string.
        return std::to_string(
            std::uniform_int_distribution<uint32_t>(0, pkteditor::RowLimit(row))(random));
      case TextForm::Hex:
        // Exactly the row's full width, since a shorter text would be padded in the frame and come
        // back different from what was typed.
        for (int i = 0; i < row.width; ++i) text += kDigits[random() % 16];
        return text;
      case TextForm::Binary:
        for (int i = 0; i < row.width; ++i) text += static_cast<char>('0' + random() % 2);
        return text;
      case TextForm::Dotted:
        for (int i = 0; i < 4; ++i) text += (i ? "." : "") + std::to_string(random() % 256);
        return text;
    }
    return text;
  }

  // Counts the TCP cases that really reached the library comparison, because that comparison is
  // skipped when its condition fails and would otherwise drop out unnoticed.
  int tcp_compared_ = 0;

  // The model keeps header images beside the assembled frame. Each image must equal the frame
  // bytes at its place, or a later rebuild from the images would change the frame.
  void ExpectImagesAreFrameBytes(const Case& c) {
    const pkteditor::RowContext context = Core().CurrentContext();
    const uint8_t* frame = Model().SlotBytes[c.slot].data();
    for (const pkteditor::ImagePlace& place : pkteditor::HeaderImagePlaces(Model(), context))
      EXPECT_EQ(std::vector<uint8_t>(place.image, place.image + place.size),
                std::vector<uint8_t>(frame + place.frame_at, frame + place.frame_at + place.size))
          << "image " << static_cast<int>(place.kind) << " at " << place.frame_at;
  }

  // The utility library's checksums of the IPv4 packet agree with the frame's.
  void ExpectPatternChecksumsAgree(const Case& c) {
    // Slots without an IPv4 packet have nothing for the library to sum.
    if (!pkteditor::IsIpSlot(c.slot)) return;
    const uint8_t* frame = Model().SlotBytes[c.slot].data();
    const int ip_at = 14 + Offset(c);
    const std::string packet = Hex(frame + ip_at, c.length - ip_at);
    // The mode selects which checksum the library computes, and field is where the frame stores
    // it. The result has its first wire byte in the low half. The assertion leaves only this
    // lambda, so the checks after a failed call still run.
    auto expect = [&](uint8_t mode, int field) {
      uint16_t result = 0;
      ASSERT_EQ(PatternCheckSum(packet, mode, &result, 1), 1);
      EXPECT_EQ(result & 0xFF, frame[field]) << "mode " << int{mode};
      EXPECT_EQ(result >> 8, frame[field + 1]) << "mode " << int{mode};
    };
    expect(0, ip_at + 10);
    // The bytes after the 20-byte IPv4 header, which is the whole TCP segment.
    const int covered = c.length - ip_at - 20;
    switch (c.slot) {
      case pkteditor::SlotTcp:
        // The library sums the TCP header alone: comparable when the header is the segment.
        if ((frame[ip_at + 32] >> 4) * 4 == covered) {
          expect(3, ip_at + 36);
          ++tcp_compared_;
        }
        break;
      case pkteditor::SlotIcmp:
      case pkteditor::SlotIgmp: expect(1, ip_at + 22); break;
      case pkteditor::SlotUdp:
      case pkteditor::SlotRip: {
        // Not sent through the lambda above, because a computed zero has to be turned into FFFF
        // first, the form in which the frame carries it.
        uint16_t result = 0;
        PatternCheckSum(packet, 4, &result, 1);
        if (result == 0) result = 0xFFFF;
        EXPECT_EQ(result & 0xFF, frame[ip_at + 26]);
        EXPECT_EQ(result >> 8, frame[ip_at + 27]);
        break;
      }
      default: break;
    }
  }
};

// Types random texts, checks the frame, spoils the cells and decodes the frame again. The texts
// must return and the bytes must stay. The fixed seed repeats the same sequence in each run, so a
// failure can be reproduced.
TEST_F(FieldProperties, FieldsToBytesToFields) {
  std::mt19937 random(3501);
  for (const Case& c : LayoutCases()) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " tag " << c.vlan << " labels "
                                      << c.labels << " length " << c.length);
    Load(c);
    const std::vector<FieldRow>& rows = Rows(c);
    // One longer than the row list, because grid rows count from 1 and entry 0 stays unused.
    std::vector<std::string> typed(rows.size() + 1);
    // Label rows are typed once per label and need a set of texts for each. At least one set
    // exists even without labels, which lets the loops below run once for such frames.
    std::vector<std::vector<std::string>> label_texts(
        static_cast<std::size_t>(std::max(c.labels, 1)), std::vector<std::string>(rows.size() + 1));
    // Finds the grid row of the TCP header length, or -1 in layouts that have none.
    const int hlen_row = [&] {
      for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].source == TextSource::Upper && rows[i].entry == pkteditor::kTcpTexts + 4)
          return static_cast<int>(i) + 1;
      return -1;
    }();
    for (int label = 0; label < std::max(c.labels, 1); ++label) {
      // Tells the editor which label the MPLS rows now edit; it has to be set before typing.
      editor.controls.label_index = label;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldRow& row = rows[i];
        // Checksum rows take no input. Rows outside the label are typed in the first pass only, as
        // another pass would just replace their texts.
        if (row.rule == pkteditor::RowRule::Checksum ||
            (label > 0 && row.source != TextSource::Mpls))
          continue;
        const int grid_row = static_cast<int>(i) + 1;
        std::string text = RandomText(c, row, random);
        Type(grid_row, text);
        // A forced row ignores the random text, so its fixed text is what the decode must return.
        if (pkteditor::IsForced(row.rule)) text = row.fixed_text;
        (row.source == TextSource::Mpls ? label_texts[static_cast<std::size_t>(label)]
                                        : typed)[grid_row] = text;
      }
    }
    // A TCP header as long as the segment where it can be, so the library's sum compares.
    const int segment = c.length - 34 - Offset(c);
    // The header length counts 4-byte words from 5 to 15, hence 20 to 60 bytes. A 40-byte segment
    // gets "10"; a plain 60-byte frame has a segment of 26 bytes, no multiple of 4, and keeps its
    // random length.
    if (hlen_row > 0 && segment % 4 == 0 && segment >= 20 && segment <= 60) {
      typed[hlen_row] = std::to_string(segment / 4);
      Type(hlen_row, typed[hlen_row]);
    }
    // No canonical text may raise a message, so each box is reported as a failure with its
    // wording.
    for (const auto& box : boxes.shown()) ADD_FAILURE() << box.title << ": " << box.text;
    const std::vector<uint8_t> frame = Frame(c.slot, 0, c.length);
    ASSERT_EQ(Shown(), frame);
    ExpectImagesAreFrameBytes(c);
    ExpectPatternChecksumsAgree(c);

    // The decode writes every typed row; forced rows keep their cells.
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].rule == pkteditor::RowRule::Typed)
        editor.grid.SetCell(1, static_cast<int>(i) + 1, "stale");
    for (int label = 0; label < std::max(c.labels, 1); ++label) {
      DecodeLabel(c, label);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldRow& row = rows[i];
        const int grid_row = static_cast<int>(i) + 1;
        // Checksums were already compared as bytes, and no typed text exists to hold them against.
        if (row.rule == pkteditor::RowRule::Checksum) continue;
        const std::string& expected = row.source == TextSource::Mpls
                                          ? label_texts[static_cast<std::size_t>(label)][grid_row]
                                          : typed[grid_row];
        EXPECT_EQ(editor.grid.Cell(1, grid_row), expected) << row.name << " label " << label;
        // A row forced in its cell only keeps the text entry it had.
        if (row.rule != pkteditor::RowRule::ForcedCell) {
          EXPECT_EQ(pkteditor::RowValue(Model(), row, c.slot, Core().CurrentContext()), expected)
              << row.name;
        }
      }
    }
    // The decode finds the frame as the edits left it.
    EXPECT_EQ(Frame(c.slot, 0, c.length), frame);
    ExpectImagesAreFrameBytes(c);
  }
  // Depends on the layout cases: a further TCP case whose segment is a multiple of 4 from 20 to 60
  // bytes raises this number.
  EXPECT_EQ(tcp_compared_, 5);
}

// Starts from bytes instead of texts: retyping each decoded cell unchanged must give the same
// frame, so the texts lose nothing that a row holds.
TEST_F(FieldProperties, BytesToFieldsToBytes) {
  std::mt19937 random(3502);
  for (const Case& c : LayoutCases()) {
    SCOPED_TRACE(::testing::Message() << "slot " << c.slot << " tag " << c.vlan << " labels "
                                      << c.labels << " length " << c.length);
    Load(c);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(c.length));
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    // Only the hex view gets the random bytes here; the first DecodeLabel call brings them into
    // the frame and the cells. Later labels decode the frame as the previous pass left it.
    editor.hex.EditBuffer(bytes.data(), static_cast<uint32_t>(bytes.size()));
    const std::vector<FieldRow>& rows = Rows(c);
    for (int label = 0; label < std::max(c.labels, 1); ++label) {
      DecodeLabel(c, label);
      // Taken after the decode, so anything the decode itself changes is not blamed on the
      // retyping.
      const std::vector<uint8_t> decoded = Frame(c.slot, 0, c.length);
      for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rule == pkteditor::RowRule::Typed) {
          const int grid_row = static_cast<int>(i) + 1;
          Type(grid_row, editor.grid.Cell(1, grid_row));
        }
      }
      EXPECT_TRUE(boxes.shown().empty());
      // The same frame but for bits no row holds and the checksums over them.
      std::vector<uint8_t> expected = decoded;
      std::vector<uint8_t> got = Frame(c.slot, 0, c.length);
      const int o = Offset(c);
      // Clears the masked bits in both copies, so they compare equal while the rest of the byte
      // still counts: mask 0x0F leaves the high half under test.
      auto ignore = [&](int at, uint8_t mask) {
        expected[static_cast<std::size_t>(at)] &= static_cast<uint8_t>(~mask);
        got[static_cast<std::size_t>(at)] &= static_cast<uint8_t>(~mask);
      };
      // The header length row holds the high half of byte 46 and the flags row the low six bits of
      // byte 47; the other bits have no row. Bytes 50 and 51 are the TCP checksum, which changes
      // with them.
      if (c.slot == pkteditor::SlotTcp) {
        ignore(46 + o, 0x0F);
        ignore(47 + o, 0xC0);
        ignore(50 + o, 0xFF);
        ignore(51 + o, 0xFF);
      }
      // The two bytes after the RIP command and version have no row, and the UDP checksum at 40
      // and 41 covers them.
      if (c.slot == pkteditor::SlotRip) {
        ignore(44 + o, 0xFF);
        ignore(45 + o, 0xFF);
        ignore(40 + o, 0xFF);
        ignore(41 + o, 0xFF);
      }
      EXPECT_EQ(got, expected) << "label " << label;
      // Retyping must leave the header images in step with the frame as well, for each label in
      // turn.
      ExpectImagesAreFrameBytes(c);
    }
  }
}

}  // namespace
}  // namespace pkteditortest
