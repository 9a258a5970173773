// What a program granted capabilities drops and refuses before its toolkit starts.
#include "app/ui/secure_start.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Builds the argv a program would receive: its name first, then the arguments, then a closing null
// that the count leaves out. The strings are copied because argv needs writable characters, and
// the copies live until the call returns. For {"--style", "windows"} the vector holds four
// pointers and the count passed on is 3.
std::string Refused(const std::vector<std::string>& args) {
  std::string program = "RavikAP";
  std::vector<std::string> copies = args;
  std::vector<char*> argv = {program.data()};
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  return CodeLoadingOption(static_cast<int>(argv.size() - 1), argv.data());
}

}  // namespace

TEST(SecureStart, OptionsThatLoadChosenCodeAreFound) {
  struct Case {
    std::vector<std::string> args;
    std::string refused;
  };
  // Each row expects the option back exactly as typed, so "--platform=xcb" returns with its value.
  // The first row holds two options that would be refused and expects the earlier one.
  // "-stylesheet" begins like "-style" but must pass, so a plain prefix match would fail here. An
  // empty string means nothing was refused.
  const std::vector<Case> cases = {
      {{"-platformpluginpath", "/home/u/p", "-platform", "evil"}, "-platformpluginpath"},
      {{"-platform", "offscreen"}, "-platform"},
      {{"--platform=xcb"}, "--platform=xcb"},
      {{"--language=ja", "-plugin", "evdevkeyboard"}, "-plugin"},
      {{"-platformtheme", "gtk3"}, "-platformtheme"},
      {{"-style=fusion"}, "-style=fusion"},
      {{"--style", "windows"}, "--style"},
      {{"--language=ja"}, ""},
      {{"-stylesheet", "a.qss"}, ""},
      {{"platform", "-"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Refused(c.args), c.refused) << c.args.size();
}

TEST(SecureStart, VariablesThatNameCodeAreDropped) {
  for (const std::string& name : CodeLoadingVariables()) ::setenv(name.c_str(), "/home/u/evil", 1);
  ::setenv("QT_SCALE_FACTOR", "2", 1);
  DropCodeLoadingVariables();
  for (const std::string& name : CodeLoadingVariables())
    EXPECT_EQ(std::getenv(name.c_str()), nullptr) << name;
  for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORM",
                           "QT_STYLE_OVERRIDE", "QT_IM_MODULE", "QT_QPA_PLATFORMTHEME"})
    EXPECT_EQ(std::getenv(name), nullptr) << name;
  EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "2");  // names no code
  ::unsetenv("QT_SCALE_FACTOR");
}

TEST(SecureStart, OutsideSecureModeNothingChanges) {
  ::setenv("QT_STYLE_OVERRIDE", "fusion", 1);
  std::string program = "RavikAP", option = "-platform";
  char* argv[] = {program.data(), option.data(), nullptr};
  // Both the option and the variable are ones the tests above see refused and dropped, so a true
  // result and an unchanged value show that neither step acts here.
  EXPECT_TRUE(PrepareSecureStart(2, argv));
  EXPECT_STREQ(std::getenv("QT_STYLE_OVERRIDE"), "fusion");
  ::unsetenv("QT_STYLE_OVERRIDE");
}

// The administrator's settings sit beside the programs, as the access codes do.
TEST(SecureStart, AdministratorSettingsBesideThePrograms) {
  // The link leads to the running test binary, so the expected path follows the build folder: a
  // binary in /x/bin expects /x/etc/korvex/settings.cfg.
  const auto programs = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(platform::administrator_settings_file(),
            (programs.parent_path() / "etc" / "korvex" / "settings.cfg").string());
}
