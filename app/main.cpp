// The main program: refuses to start without the capture driver or beside a running copy of
// itself or of the sibling QoS program, then connects the tester and runs the main window.

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/program_language.h"
#include "app/ui/qt_platform_hooks.h"
#include "app/ui/secure_start.h"
#include "app/ui/splash_form.h"
#include "core/exit_status.h"
#include "core/program_options.h"
#include "platform/adapter_info.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/ui_text.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// A check run without a display: with the setting SCREENSHOT the main window is saved to that
// PNG file once start-up has settled, and the program then closes as if the user closed it.
void ScheduleScreenshot(QWidget* window) {
  const auto path = platform::setting("SCREENSHOT");
  if (!path) return;
  QTimer::singleShot(1500, window, [window, file = *path] {
    if (window->grab().save(QString::fromStdString(file), "PNG"))
      std::printf("screenshot: %s\n", file.c_str());
    std::fflush(stdout);
    window->close();
  });
}

int Run() {
  if (!platform::capture_driver_available()) {
    platform::message_box(KorvexText::tr("Can not find WinPcap!"), KorvexText::tr("Error"),
                          platform::Buttons::Ok, platform::Icon::Error);
    return kExitNoCaptureDriver;
  }
  if (platform::InstanceLock::held_elsewhere("Korvex Window")) {
    platform::message_box(KorvexText::tr("Korvex Window already exists!"),
                          KorvexText::tr("message"));
    return kExitAlreadyRunning;
  }
  if (platform::InstanceLock::held_elsewhere("Korvex QoS")) {
    platform::message_box(KorvexText::tr("Korvex QoS exists. Please close it!"),
                          KorvexText::tr("message"));
    return kExitQosRunning;
  }
  // A copy started at the same instant passed the check too: only one of them gets the title.
  platform::InstanceLock title;
  if (!title.acquire("Korvex Window") && platform::InstanceLock::held_elsewhere("Korvex Window")) {
    platform::message_box(KorvexText::tr("Korvex Window already exists!"),
                          KorvexText::tr("message"));
    return kExitAlreadyRunning;
  }

  // The splash stays up while the main window connects the tester; it frees itself on close.
  QPointer<TSplashForm> SplashForm = new TSplashForm();
  SplashForm->show();
  SplashForm->repaint();
  QCoreApplication::processEvents();
  const auto close_splash = [&SplashForm] {
    if (SplashForm) SplashForm->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  QApplication::setApplicationName("Korvex Window");

  MainController controller;
  controller.FormCreate();
  controller.CreateAboutBox();
  controller.CreateAddressBookWindow();
  controller.CreatePacketEditWindow();
  controller.CreateCounterWindow();
  controller.mainForm()->show();
  const bool connected = controller.FormShow();
  close_splash();
  if (!connected) return controller.startupStatus();
  ScheduleScreenshot(controller.mainForm());
  QApplication::exec();
  return kExitStarted;
}

// --help and --version: answered with a core application alone, which opens no display, in the
// language the command line asks for.
int AnswerWithoutStarting(int argc, char** argv, platform::CommandLineAction action) {
  QCoreApplication core(argc, argv);
  InstallProgramLanguage(LanguageFromArguments(QCoreApplication::arguments()));
  const std::string text =
      action == platform::CommandLineAction::Help ? ProgramUsage() : ProgramVersion() + "\n";
  std::fputs(text.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!PrepareSecureStart(argc, argv)) return platform::kCommandLineErrorStatus;
  const platform::CommandLineCheck check = platform::check_command_line(
      std::vector<std::string>(argv + 1, argv + argc), ProgramOptions());
  if (check.action == platform::CommandLineAction::Error) {
    std::fprintf(stderr, "RavikAP: %s\n%s", check.error.c_str(), ProgramUsage().c_str());
    return platform::kCommandLineErrorStatus;
  }
  if (check.action != platform::CommandLineAction::Run)
    return AnswerWithoutStarting(argc, argv, check.action);
  QApplication app(argc, argv);
  InstallQtPlatformHooks();
  // A check run without a person (the screenshot setting): a box would wait for ever on a
  // screen nobody sees, so boxes go to stderr and take their default answer.
  if (platform::setting("SCREENSHOT")) {
    platform::set_message_box_hook(nullptr);
    platform::set_input_box_hook(nullptr);
  }
  InstallProgramLanguage(LanguageFromArguments(QCoreApplication::arguments()));
  // The error box needs the application object, so it is caught while that still lives.
  try {
    return Run();
  } catch (const std::exception& e) {
    platform::message_box(e.what(), KorvexText::tr("Error"), platform::Buttons::Ok,
                          platform::Icon::Error);
  }
  return kExitStartupError;
}
