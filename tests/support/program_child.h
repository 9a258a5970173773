#pragma once
// The main program as an end-to-end test runs it in a forked child: on the given adapter, in the
// given program folder, with scripted boxes, the counter window made as at start.

#include "app/ui/main_controller.h"
#include "app/ui/qt_platform_hooks.h"
#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace testsupport {

// Waits up to ms while the event loop runs, until done() holds.
inline bool WaitFor(const std::function<bool()>& done, int ms) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (done()) return true;
    QTest::qWait(20);
  }
  return done();
}

class ChildProgram {
  // Comes first: the adapter and the folder are set before the application starts.
  struct Place {
    Place(const std::string& adapter, const std::filesystem::path& folder) {
      ::setenv("KORVEX_ADAPTER", adapter.c_str(), 1);
      std::filesystem::current_path(folder);
    }
  } place_;
  int argc_ = 1;
  char name_[8] = "RavikAP";
  char* argv_[2] = {name_, nullptr};

 public:
  ChildProgram(const std::string& adapter, const std::filesystem::path& folder)
      : place_(adapter, folder), app(argc_, argv_) {
    controller.FormCreate();
    controller.CreateCounterWindow();
    controller.mainForm()->show();
  }

  QApplication app;

 private:
  // The program's own hooks (pump, boxes, input boxes) go in before the scripted boxes, which
  // then replace the program's message boxes: a test never meets a real modal box.
  struct QtHooks {
    QtHooks() { InstallQtPlatformHooks(); }
  } qt_hooks_;

 public:
  ScriptedBoxes boxes;
  MainController controller;
};

}  // namespace testsupport
