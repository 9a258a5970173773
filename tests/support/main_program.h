#pragma once
// The main program as the window and end-to-end tests run it: in a program folder of the test's
// own, connected through whichever device library the test links (the recording stand-in or the
// real one).

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/qt_platform_hooks.h"

#include <QApplication>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh folder named after the test and its process, holding a copy of the workspaces and the
// pictures of the built program folder.
inline std::filesystem::path MakeProgramFolder(const std::string& name,
                                               const std::filesystem::path& built_folder) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::copy(built_folder / "WorkSpace", dir / "WorkSpace", fs::copy_options::recursive);
  if (fs::exists(built_folder / "Image"))
    fs::copy(built_folder / "Image", dir / "Image", fs::copy_options::recursive);
  return dir;
}

// Creates the main window, shows it and connects the tester, as the program's start does;
// nullptr, and nothing left behind, when the connection fails.
inline MainController* StartMainProgram() {
  auto* controller = new MainController();
  controller->FormCreate();
  controller->mainForm()->show();
  if (controller->FormShow()) return controller;
  delete controller;
  return nullptr;
}

// Exit statuses of a program run in a forked child that did not end as the test expected.
inline constexpr int kProgramNotConnected = 10;
inline constexpr int kProgramDidNotEnd = 14;

// In a forked child: the program's application object and platform hooks for `adapter`, with
// `folder` as the program folder; then `body` runs. The program is expected to end inside it.
template <typename Body>
[[noreturn]] void RunProgramInChild(const std::string& adapter, const std::filesystem::path& folder,
                                    Body body) {
  ::setenv("KORVEX_ADAPTER", adapter.c_str(), 1);
  std::filesystem::current_path(folder);
  int argc = 1;
  char name[] = "RavikAP";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  InstallQtPlatformHooks();
  body();
  std::_Exit(kProgramDidNotEnd);
}

}  // namespace testsupport
