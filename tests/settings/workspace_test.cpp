/*
 * Checks how workspaces are named, found, saved under another name and reset to the factory files.
 * The pointer file workspace.ws holds the last workspace's name; from that name come a folder and
 * a .cfg file under WorkSpace. Saving under a new name copies the current folder there, then makes
 * the pointer name it. A refused or failed save must leave the tree untouched, which the tests
 * prove by comparing a snapshot from before with one from after. Messages are handed back to the
 * caller, and ScriptedBoxes confirms that none were shown.
 */
#include "core/settings/program_paths.h"
#include "core/settings/workspace_folders.h"
#include "core/settings/workspace_index.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace fs = std::filesystem;
using Outcome = settings::SavedWorkspace::Outcome;

// A name becomes a folder name, so separators, control characters and ".." anywhere in it are
// refused, while a single dot inside is fine. "default" is reserved in any letter case, but
// "Default1" is free.
TEST(WorkspaceName, PlainNamesOnly) {
  // The last name is given its length, 3, because a plain literal would end at the zero byte and
  // be tested as the acceptable name "a".
  const struct {
    std::string_view name;
    bool plain;
  } cases[] = {
      {"user", true},     {"lab 2", true},    {"a.b", true},
      {"Default1", true}, {"", false},        {".", false},
      {"..", false},      {"a..b", false},    {"a/b", false},
      {"a\\b", false},    {"default", false}, {"DeFault", false},
      {"/etc", false},    {"x\ty", false},    {std::string_view("a\0b", 3), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(settings::is_plain_workspace_name(c.name), c.plain) << c.name;
}

TEST(WorkspaceIndex, WritesThePointerAndWorkspaceFiles) {
  EXPECT_EQ(settings::workspace_index_text("user"), "LastUser=user\r\n--END--\r\n\r\n");
  // The text takes no name, so it is the same for each workspace.
  EXPECT_EQ(settings::workspace_file_text(), "# [Config]\r\nRavikDemoVersion=false\r\n--END--\r\n");
}

TEST(WorkspaceIndex, MissingPointerFileIsCreatedNamingUser) {
  testsupport::TempFolder app;
  // The folder is there and just the pointer file is missing.
  fs::create_directory(app.path() / "WorkSpace");
  testsupport::ScriptedBoxes boxes;
  const settings::WorkspaceIndex index = settings::LoadWorkspaceIndex(app.path());
  EXPECT_EQ(index.name, "user");
  EXPECT_FALSE(index.box);
  EXPECT_TRUE(boxes.shown().empty());
  // Loading has a side effect here: it writes the file it didn't find, so the next start reads the
  // same name.
  EXPECT_EQ(testsupport::ReadFile(app.path() / "WorkSpace/workspace.ws"),
            "LastUser=user\r\n--END--\r\n\r\n");
}

// A name that breaks the naming rules is treated like a missing one and gives "user", without a
// box of its own. The name starts after the first "=", so "LastUser=lab=3" gives "lab=3".
TEST(WorkspaceIndex, ReadsTheLastNameBeforeTheEndLine) {
  const struct {
    std::string text;
    std::string name;
  } cases[] = {
      {"LastUser=lab1\r\n--END--\r\n", "lab1"},
      {"LastUser=lab1\r\n--END--\r\nLastUser=lab9\r\n", "lab1"},
      {"LastUser=lab1\nLastUser=lab2\n", "lab2"},
      {"lastuser=lab1\r\n", "user"},
      {"# memo\r\n", "user"},
      {"LastUser=\r\n", "user"},
      {"LastUser=../../etc\r\n", "user"},
      {"LastUser=a/b\r\n", "user"},
      {"LastUser=DEFAULT\r\n", "user"},
      {"LastUser=lab=3\r\n", "lab=3"},
  };
  testsupport::ScriptedBoxes boxes;
  for (const auto& c : cases) {
    testsupport::TempFolder app;
    app.write("WorkSpace/workspace.ws", c.text);
    // Read to their last line either way; one without its end line gets a box.
    const bool ends = c.text.find("--END--") != std::string::npos;
    const settings::WorkspaceIndex index = settings::LoadWorkspaceIndex(app.path());
    EXPECT_EQ(index.name, c.name) << c.text;
    EXPECT_EQ(index.box.has_value(), !ends) << c.text;
    // An existing pointer file is left as it is, even when its name was refused and "user" was
    // used instead.
    EXPECT_EQ(testsupport::ReadFile(app.path() / "WorkSpace/workspace.ws"), c.text);
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(WorkspaceIndex, FoldersMatchTheTreeIgnoringCase) {
  testsupport::TempFolder app;
  fs::create_directories(app.path() / "Workspace/Lab1");
  // The folder on disk decides the spelling: "lab1" finds Lab1, and WorkSpace is found as
  // Workspace.
  EXPECT_EQ(settings::workspace_dir(app.path(), "lab1"), app.path() / "Workspace/Lab1");
  EXPECT_EQ(settings::workspace_dir(app.path(), "new"), app.path() / "Workspace/new");
  // Lab1 is a folder and no lab1.cfg exists, so the file name keeps the spelling asked for.
  EXPECT_EQ(settings::workspace_file(app.path(), "lab1"), app.path() / "Workspace/lab1.cfg");
}

namespace {

// Sets up a small program folder: "user" is the current workspace, "lab2" an older one to be
// replaced and "default" the factory set. The test framework makes a new object for each test, so
// changes by one don't reach the next.
class SaveWorkspaceAsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_.write("WorkSpace/workspace.ws", settings::workspace_index_text("user"));
    app_.write("WorkSpace/user/Config/Filter/DefaultP1.flt", "current filter");
    app_.write("WorkSpace/user/Config/System/CapOption.cfg", "Option=1\r\n## END");
    app_.write("WorkSpace/user/Record/Filter/MAC.txt", "tally");
    // The user workspace has no such file, so if it is still there after a save the folders were
    // merged instead of replaced.
    app_.write("WorkSpace/lab2/Config/old.txt", "old workspace");
    app_.write("WorkSpace/default/Config/Filter/InitP1.flt", "factory");
  }

  fs::path root() const { return app_.path() / "WorkSpace"; }
  fs::path user() const { return root() / "user"; }

  // An empty `current` stands for the user workspace. The current name passed on is "user" in
  // either case, even after an earlier save in the same test.
  settings::SavedWorkspace save_as(const fs::path& chosen, const fs::path& current = {}) {
    return settings::SaveWorkspaceAs(app_.path(), "user", current.empty() ? user() : current,
                                     chosen);
  }

  // Every file under the program folder with its bytes.
  std::map<std::string, std::string> tree() const {
    // A map sorted by path, so two snapshots compare equal whatever order the folder is listed in.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(app_.path())) {
      const std::string rel = fs::relative(e.path(), app_.path()).string();
      // Folders are recorded too, so that an empty one made or removed is noticed. Whatever is not
      // a regular file gets the same mark, which keeps a named pipe from being opened and waited
      // on.
      files[rel] = e.is_regular_file() ? testsupport::ReadFile(e.path()) : std::string("<dir>");
    }
    return files;
  }

  testsupport::ScriptedBoxes boxes_;
  testsupport::TempFolder app_;
};

}  // namespace

TEST_F(SaveWorkspaceAsTest, CopiesTheWorkspaceReplacingTheOlderFolder) {
  // The choice is a .cfg path as a file dialog would give it; the name is what is left without the
  // ending.
  const auto saved = save_as(root() / "lab2.cfg");
  ASSERT_EQ(saved.outcome, Outcome::Saved);
  EXPECT_EQ(saved.name, "lab2");
  EXPECT_EQ(saved.dir, root() / "lab2");
  EXPECT_EQ(testsupport::ReadFile(root() / "lab2/Config/Filter/DefaultP1.flt"), "current filter");
  EXPECT_EQ(testsupport::ReadFile(root() / "lab2/Record/Filter/MAC.txt"), "tally");
  EXPECT_FALSE(fs::exists(root() / "lab2/Config/old.txt"));
  EXPECT_EQ(testsupport::ReadFile(root() / "lab2.cfg"), settings::workspace_file_text());
  EXPECT_EQ(testsupport::ReadFile(root() / "workspace.ws"), settings::workspace_index_text("lab2"));
  // The source is copied, not moved.
  EXPECT_EQ(testsupport::ReadFile(user() / "Config/Filter/DefaultP1.flt"), "current filter");
  EXPECT_TRUE(boxes_.shown().empty());
  // No entry that begins with two dots, a form no workspace name can have, may be left beside the
  // workspaces.
  for (const auto& e : fs::directory_iterator(root()))
    EXPECT_FALSE(e.path().filename().string().starts_with("..")) << e.path();
}

// The .cfg file is written when it is missing and otherwise kept; the folder is replaced in both
// cases.
TEST_F(SaveWorkspaceAsTest, KeepsAnExistingWorkspaceFileButStillReplacesTheFolder) {
  app_.write("WorkSpace/lab2.cfg", "mine");
  ASSERT_EQ(save_as(root() / "lab2.cfg").outcome, Outcome::Saved);
  EXPECT_EQ(testsupport::ReadFile(root() / "lab2.cfg"), "mine");
  EXPECT_FALSE(fs::exists(root() / "lab2/Config/old.txt"));
}

TEST_F(SaveWorkspaceAsTest, NewNameMakesANewFolderAndAnExistingCaseVariantIsReused) {
  ASSERT_EQ(save_as(root() / "lab3.cfg").outcome, Outcome::Saved);
  EXPECT_EQ(testsupport::ReadFile(root() / "lab3/Record/Filter/MAC.txt"), "tally");
  // "LAB2" finds the existing lab2, and the pointer file gets the folder's spelling, not the one
  // chosen. Otherwise two folders differing in case alone could appear.
  const auto saved = save_as(root() / "LAB2.cfg");
  ASSERT_EQ(saved.outcome, Outcome::Saved);
  EXPECT_EQ(saved.dir, root() / "lab2");
  EXPECT_EQ(testsupport::ReadFile(root() / "workspace.ws"), settings::workspace_index_text("lab2"));
}

TEST_F(SaveWorkspaceAsTest, TheCurrentNameDoesNothingSilently) {
  const auto before = tree();
  // Unchanged is kept apart from Refused because there is nothing to tell the user.
  EXPECT_EQ(save_as(root() / "user.cfg").outcome, Outcome::Unchanged);
  EXPECT_EQ(tree(), before);
  EXPECT_TRUE(boxes_.shown().empty());
}

TEST_F(SaveWorkspaceAsTest, RefusesWhatIsNotAWorkspaceBesideTheOthers) {
  app_.write("outside/keep.txt", "keep");
  fs::create_directories(root() / "sub");
  // A link inside WorkSpace to a folder outside it: saving over its name must not touch what it
  // leads to.
  fs::create_directory_symlink(app_.path() / "outside", root() / "linked");
  fs::create_directories(root() / "lab5/inner/Config");
  const std::string in_root = " in " + root().string() + " is no WorkSpace folder and is kept!";
  const std::string not_here = "WorkSpace can only be saved in " + root().string() + "!";
  const std::string bad_name = " is not a WorkSpace name: no folder, \"..\" or control characters!";
  // Taking ".cfg" from "...cfg" leaves "..", and from "..cfg" leaves ".", so both fail as names
  // and not for their ending. "workspace.ws.cfg" passes as a name but would land on the pointer
  // file.
  const struct {
    fs::path chosen;
    // Set for the two cases where folders overlap. With lab5/inner current, replacing lab5 would
    // delete the source; with the root current, the copy in lab2 would lie inside the folder being
    // copied.
    fs::path current;  // empty: the user workspace
    std::string why;
  } cases[] = {
      {root() / "default.cfg", {}, "default WorkSpace can't be replaced!"},
      {root() / "DeFault.cfg", {}, "default WorkSpace can't be replaced!"},
      {root() / "lab2.CFG", {}, "WorkSpace file name must contain \".cfg\" (in small letters)!"},
      {root() / ".cfg", {}, "WorkSpace name is empty!"},
      {root() / "...cfg", {}, "\"..\"" + bad_name},
      {root() / "..cfg", {}, "\".\"" + bad_name},
      {app_.path() / "outside/lab3.cfg", {}, not_here},  // not in WorkSpace
      {root() / "sub/lab3.cfg", {}, not_here},           // not directly in it
      {app_.path() / "lab3.cfg", {}, not_here},
      {root() / "workspace.ws.cfg", {}, "\"workspace.ws\"" + in_root},  // the pointer file
      {root() / "linked.cfg", {}, "\"linked\"" + in_root},              // a link, not a folder
      // The current workspace in other letters.
      {root() / "USER.cfg", {}, "\"USER\" is the current WorkSpace!"},
      {root() / "lab5.cfg", root() / "lab5/inner",
       "\"lab5\" would hold or lie inside the current WorkSpace!"},
      {root() / "lab2.cfg", root(), "\"lab2\" would hold or lie inside the current WorkSpace!"},
  };
  // Taken after the extra folders and the link are made, so that a difference can come from a save
  // alone. It serves for the whole loop because no case may change anything.
  const auto before = tree();
  for (const auto& c : cases) {
    const auto saved = save_as(c.chosen, c.current);
    EXPECT_EQ(saved.outcome, Outcome::Refused) << c.chosen;
    // Stops the test before the message is used below, since reading an empty optional is
    // undefined.
    ASSERT_TRUE(saved.message) << c.chosen;
    EXPECT_EQ(saved.message->text, c.why) << c.chosen;
    EXPECT_EQ(saved.message->caption, "Note");
    EXPECT_EQ(saved.message->icon, platform::Icon::Information);
    EXPECT_TRUE(boxes_.shown().empty());  // the main window shows it
    EXPECT_EQ(tree(), before) << c.chosen;
  }
}

TEST_F(SaveWorkspaceAsTest, AFailedCopyLeavesEverythingAsItWas) {
  // A named pipe cannot be copied.
  ASSERT_EQ(::mkfifo((user() / "Config/pipe").c_str(), 0600), 0);
  // The pipe is already in this snapshot. An equal tree afterwards means lab2 still has its
  // old.txt, no lab2.cfg was made and the pointer file still names "user".
  const auto before = tree();
  const auto saved = save_as(root() / "lab2.cfg");
  EXPECT_EQ(saved.outcome, Outcome::Failed);
  EXPECT_EQ(tree(), before);
  ASSERT_TRUE(saved.message);
  EXPECT_EQ(saved.message->caption, "Error");
  EXPECT_EQ(saved.message->icon, platform::Icon::Error);
  // The rest of the wording is left open; it has to name the workspace that could not be saved.
  EXPECT_NE(saved.message->text.find("lab2"), std::string::npos);
  EXPECT_TRUE(boxes_.shown().empty());
}

namespace {

// The factory list is spelled with backslashes, which are ordinary name characters here:
// unconverted, "Monitor\\threshold.trs" would be one file and not a file in a folder.
std::string slashed(std::string_view windows_path) {
  std::string p(windows_path);
  std::replace(p.begin(), p.end(), '\\', '/');
  return p;
}

}  // namespace

TEST(LoadDefaultWorkspace, CopiesTheFifteenFactoryFilesOverTheWorkspace) {
  testsupport::TempFolder app;
  for (const auto file : settings::kFactoryFiles) {
    // The text names the file it belongs to, so a copy that landed in the wrong place would show.
    app.write("WorkSpace/default/Config/" + slashed(file), "factory " + std::string(file));
  }
  // Not in the factory list; it has a different value in the two workspaces so that a copy would
  // be noticed.
  app.write("WorkSpace/default/Config/System/CapOption.cfg", "Option=1\r\n## END");
  const fs::path ws = app.path() / "WorkSpace/lab";
  // The workspace spells one folder in other letters and lacks another.
  for (const auto file : settings::kFactoryFiles) {
    const std::string rel = slashed(file);
    if (!rel.starts_with("Matrix/")) app.write("WorkSpace/lab/Config/" + rel, "mine");
  }
  // The copy has to find this folder by ignoring case instead of failing or making a second one.
  fs::rename(ws / "Config/Monitor", ws / "Config/monitor");
  app.write("WorkSpace/lab/Config/System/CapOption.cfg", "Option=2\r\n## END");

  // The false result covers the whole set, yet the loop below finds the other files copied: one
  // failure doesn't stop the rest.
  EXPECT_FALSE(settings::CopyDefaultWorkspaceFiles(app.path(), ws));  // no Matrix folder
  for (const auto file : settings::kFactoryFiles) {
    const fs::path to = settings::join_under(ws / "Config", file);
    if (std::string_view(file).starts_with("Matrix")) {
      EXPECT_FALSE(fs::exists(to));
    } else {
      EXPECT_EQ(testsupport::ReadFile(to), "factory " + std::string(file)) << file;
    }
  }
  // Read through the renamed folder by its exact path, without join_under, so the check doesn't
  // lean on the lookup it is testing. The text keeps the backslash from the list.
  EXPECT_EQ(testsupport::ReadFile(ws / "Config/monitor/threshold.trs"),
            "factory Monitor\\threshold.trs");
  // The workspace's own capture option survives the reset.
  EXPECT_EQ(testsupport::ReadFile(ws / "Config/System/CapOption.cfg"), "Option=2\r\n## END");

  // With the folder in place the same call succeeds, which shows that its absence was the one
  // cause of the failure above.
  fs::create_directories(ws / "Config/Matrix");
  EXPECT_TRUE(settings::CopyDefaultWorkspaceFiles(app.path(), ws));
}
