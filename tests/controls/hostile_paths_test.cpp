// The files of the controls are named by users: a pipe or a folder at the path is refused at
// once, never waited on, and so is a device to read from.
#include "controls/address_book_file.h"
#include "controls/hex_memo_model.h"
#include "controls/hex_pattern.h"
#include "tests/support/pipe_at_path.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace controls;
namespace fs = std::filesystem;

namespace {

// One file operation; true when it refused the path. Names end in `suffix`, since the
// address book picks its format by the extension.
struct FileUse {
  const char* name;
  const char* suffix;
  bool reads;
  std::function<bool(const std::string& path)> refused;
};

bool HexMemoRefused(const std::function<void(HexMemoModel&)>& use) {
  testsupport::ScriptedBoxes boxes;
  const std::vector<uint8_t> kept = {1, 2, 3};
  HexMemoModel model;
  model.EditBuffer(kept.data(), static_cast<uint32_t>(kept.size()));
  use(model);
  return boxes.shown().size() == 1 && boxes.shown()[0].text == "Cannot open file." &&
         model.DataSize() == kept.size();
}

std::vector<FileUse> FileUses() {
  static const uint8_t bytes[] = {0x0A, 0xFF};
  return {
      {"hex view load", "", true,
       [](const std::string& p) {
         return HexMemoRefused([&](HexMemoModel& m) { m.LoadFromFile(p); });
       }},
      {"hex view save", "", false,
       [](const std::string& p) {
         return HexMemoRefused([&](HexMemoModel& m) { m.SaveToFile(p); });
       }},
      {"pattern load", ".vhe", true,
       [](const std::string& p) { return !LoadVheFile(p).has_value(); }},
      {"pattern save", ".vhe", false,
       [](const std::string& p) { return !SaveVheFile(p, bytes, sizeof bytes); }},
      {"address book read", ".csv", true,
       [](const std::string& p) {
         return ReadAddressBookFile(p).status == AddressFileStatus::Refused;
       }},
      {"address book write", ".csv", false,
       [](const std::string& p) { return !WriteFileBytes(p, "Name\r\n"); }},
  };
}

}  // namespace

TEST(HostilePaths, PipeIsRefusedWithoutWaiting) {
  const testsupport::TempFolder dir;
  for (const FileUse& use : FileUses()) {
    const std::string path = (dir.path() / (std::string("pipe") + use.suffix)).string();
    bool refused = false;
    EXPECT_TRUE(testsupport::ReturnsPromptlyAtPipe(path, [&] { refused = use.refused(path); }))
        << use.name;
    EXPECT_TRUE(refused) << use.name;
  }
}

TEST(HostilePaths, FolderAndDeviceAreRefused) {
  const testsupport::TempFolder dir;
  int n = 0;
  for (const FileUse& use : FileUses()) {
    const std::string name = std::to_string(++n) + use.suffix;
    const fs::path folder = dir.path() / ("folder" + name);
    fs::create_directory(folder);
    EXPECT_TRUE(use.refused(folder.string())) << use.name << " on a folder";
    if (!use.reads) continue;
    const fs::path device = dir.path() / ("device" + name);
    fs::create_symlink("/dev/zero", device);
    EXPECT_TRUE(use.refused(device.string())) << use.name << " on a device";
  }
}
