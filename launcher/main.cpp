// KorvexAP: starts the main program in the language of Language/lang.cfg in the current folder.
// It has no window; its boxes are Qt boxes when a display is there, in Japanese when the file
// chooses Japanese, and English lines on stderr otherwise.

#include "app/qtboxes/japanese_catalogue.h"
#include "app/qtboxes/qt_message_box.h"
#include "core/software_version.h"
#include "launcher/launch_steps.h"
#include "platform/command_line.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/ui_text.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kUsage = KORVEX_TEXT_NOOP(
    "KorvexText",
    "Usage: KorvexAP\n"
    "Starts RavikAP, which lies beside KorvexAP, in the language that Language/lang.cfg in the\n"
    "current folder chooses (on a first start: the system's language), and records the choice.\n"
    "Start it in the program folder.\n"
    "\n"
    "Options:\n"
    "  --help      this text\n"
    "  --version   the launcher's version\n");

std::optional<std::string> environment_value(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

bool display_present() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const auto value = environment_value(name);
    if (value && !value->empty()) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Answered before anything else, without a display and without starting the program.
  const platform::CommandLineCheck check =
      platform::check_command_line(std::vector<std::string>(argv + 1, argv + argc), {});
  switch (check.action) {
    case platform::CommandLineAction::Error:
      std::fprintf(stderr, "KorvexAP: %s\n%s", check.error.c_str(), KorvexText::tr(kUsage));
      return platform::kCommandLineErrorStatus;
    case platform::CommandLineAction::Help: std::fputs(KorvexText::tr(kUsage), stdout); return 0;
    case platform::CommandLineAction::Version:
      std::puts(
          platform::fill_text(KorvexText::tr("KorvexAP %1 (%2)"), {kSoftwareVersion, kSoftwareDate})
              .c_str());
      return 0;
    case platform::CommandLineAction::Run: break;
  }
  std::unique_ptr<QApplication> app;
  if (display_present()) {
    app = std::make_unique<QApplication>(argc, argv);
    QApplication::setApplicationName("KorvexAP");
    InstallQtMessageBoxHook();
  }
  try {
    std::error_code ec;
    launcher::LaunchSetting setting;
    setting.working_dir = std::filesystem::current_path(ec);
    if (ec) {
      platform::message_box(
          platform::fill_text(KorvexText::tr("The current folder cannot be read.\n%1"),
                              {ec.message()}),
          "KorvexAP", platform::Buttons::Ok, platform::Icon::Error);
      return 1;
    }
    // The launcher's own file, whatever name or link it was started by.
    setting.own_dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) {
      platform::message_box(
          platform::fill_text(KorvexText::tr("The launcher's own folder cannot be found.\n%1"),
                              {ec.message()}),
          "KorvexAP", platform::Buttons::Ok, platform::Icon::Error);
      return 1;
    }
    setting.environment = environment_value;
    // Japanese boxes need the catalogue beside the main program and a display; on stderr the
    // lines stay English.
    setting.use_language = [&app, catalogue = setting.own_dir / "translations"](bool japanese) {
      if (!app || !japanese) return;
      if (!InstallJapaneseCatalogue(QString::fromStdString(catalogue.string())))
        std::fprintf(stderr, "KorvexAP: no Japanese catalogue in %s, boxes in English\n",
                     catalogue.c_str());
    };
    setting.start = [](const std::string& program, const std::vector<std::string>& args,
                       std::string* error) {
      return platform::start_program(program, args, error);
    };
    return launcher::RunLauncher(setting);
  } catch (const std::exception& e) {
    platform::message_box(e.what(), "KorvexAP", platform::Buttons::Ok, platform::Icon::Error);
  }
  return 1;
}
