// The frame that leaves the editor is the frame the grid shows: every frame kind through every
// path that changes bytes leaves the hex view, GetHexData and the slot's buffer equal, the
// frame as long as the slot's length, the checksum cells showing the frame's checksum bytes,
// and every checksum right as the RFCs count it (worked out here, apart from the editor).
#include "tests/pkteditor/byte_paths.h"
#include "tests/pkteditor/frame_checksums.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <tuple>

namespace {

using namespace bytepaths;
namespace fs = std::filesystem;

// Upper-case hex digits, two a byte, as the checksum cells show them.
std::string HexOf(const uint8_t* bytes, int count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const uint8_t* byte = bytes; byte < bytes + count; ++byte)
    text += {kDigits[*byte >> 4], kDigits[*byte & 0x0F]};
  return text;
}

class OneFrame : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {
 protected:
  OneFrame() : folder_(fs::temp_directory_path() / ("one_frame_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
  }
  ~OneFrame() override { fs::remove_all(folder_); }

  fs::path folder_;
};

TEST_P(OneFrame, ViewExportAndSlotAreOneFrameWithRightChecksums) {
  const FrameKind& kind = FrameKinds()[std::get<0>(GetParam())];
  const BytePath& path = BytePaths()[std::get<1>(GetParam())];
  testsupport::ScriptedBoxes boxes;
  PathEditor e(folder_);
  path.run(e, kind);
  for (const auto& box : boxes.shown()) ADD_FAILURE() << "a box: " << box.text;

  const Bytes shown = e.Shown();
  ASSERT_EQ(e.m().Slot, kind.slot);
  ASSERT_EQ(shown.size(), static_cast<std::size_t>(kind.length));
  EXPECT_EQ(e.m().SlotLength[kind.slot], kind.length);
  EXPECT_EQ(e.c().GetHexData(), controls::PatternToHexText(shown.data(), shown.size()));
  const auto& slot = e.m().SlotBytes[kind.slot];
  EXPECT_EQ(Bytes(slot.begin(), slot.begin() + kind.length), shown);
  EXPECT_EQ(checksumtest::ChecksumFaults(shown), std::vector<std::string>{});

  // The checksum cells show the frame's checksum bytes.
  RowContext context;
  context.vlan_shift = kind.vlan ? 4 : 0;
  context.label_bytes = 4 * kind.labels;
  const std::vector<FieldRow>& rows = LayoutRows(kind.slot, kind.vlan, kind.labels > 0);
  int checksum_rows = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].rule != RowRule::Checksum) continue;
    const ByteRange bytes = RowBytes(rows[i], context);
    EXPECT_EQ(e.h.editor.grid.Cell(1, static_cast<int>(i) + 1),
              HexOf(shown.data() + bytes.first, bytes.end - bytes.first))
        << rows[i].name;
    ++checksum_rows;
  }
  EXPECT_EQ(checksum_rows, IsIpSlot(kind.slot) ? 2 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    KindsAndPaths, OneFrame,
    ::testing::Combine(::testing::Range<std::size_t>(0, FrameKinds().size()),
                       ::testing::Range<std::size_t>(0, BytePaths().size())),
    [](const ::testing::TestParamInfo<std::tuple<std::size_t, std::size_t>>& param_info) {
      std::string name = std::string(FrameKinds()[std::get<0>(param_info.param)].name) + "_" +
                         BytePaths()[std::get<1>(param_info.param)].name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
