// The main program: refuses to start without the capture driver or beside a running copy of
// itself or of the sibling QoS program, then connects the tester and runs the main window.

#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/program_language.h"
#include "app/ui/qt_platform_hooks.h"
#include "app/ui/secure_start.h"
#include "app/ui/splash_form.h"
#include "platform/adapter_info.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "platform/ui_text.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <exception>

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
    return 0;
  }
  if (platform::InstanceLock::held_elsewhere("Korvex Window")) {
    platform::message_box(KorvexText::tr("Korvex Window already exists!"),
                          KorvexText::tr("message"));
    return 0;
  }
  if (platform::InstanceLock::held_elsewhere("Korvex QoS")) {
    platform::message_box(KorvexText::tr("Korvex QoS exists. Please close it!"),
                          KorvexText::tr("message"));
    return 0;
  }
  // A copy started at the same instant passed the check too: only one of them gets the title.
  platform::InstanceLock title;
  if (!title.acquire("Korvex Window") && platform::InstanceLock::held_elsewhere("Korvex Window")) {
    platform::message_box(KorvexText::tr("Korvex Window already exists!"),
                          KorvexText::tr("message"));
    return 0;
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
  if (!connected) return 0;
  ScheduleScreenshot(controller.mainForm());
  QApplication::exec();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!PrepareSecureStart(argc, argv)) return 2;
  QApplication app(argc, argv);
  InstallQtPlatformHooks();
  InstallProgramLanguage(LanguageFromArguments(QCoreApplication::arguments()));
  // The error box needs the application object, so it is caught while that still lives.
  try {
    return Run();
  } catch (const std::exception& e) {
    platform::message_box(e.what(), KorvexText::tr("Error"), platform::Buttons::Ok,
                          platform::Icon::Error);
  }
  return 0;
}
