/*
 * Keeps the toolkit from loading code named by the environment or the command line when the
 * platform layer reports secure mode. The start check drops the listed variables, then looks for a
 * refused option, and finally limits the plugin search to the installed folder. It must run before
 * the application object is made, because Qt reads these settings while that object is
 * constructed.
 */
#include "app/ui/secure_start.h"

#include "platform/secure_mode.h"
#include "platform/ui_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

const std::vector<std::string>& CodeLoadingVariables() {
  static const std::vector<std::string> names = {
      "QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME",
      "QT_QPA_GENERIC_PLUGINS", "QT_QPA_EGLFS_INTEGRATION", "QT_XCB_GL_INTEGRATION",
      "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION",
      "QT_WAYLAND_DECORATION", "QT_STYLE_OVERRIDE", "QT_IM_MODULE", "QT_IM_MODULES",
      // The toolkit's platform theme may bring GTK in, which loads modules of its own.
      "GTK_MODULES", "GTK3_MODULES", "GTK_PATH", "GIO_MODULE_DIR", "GIO_EXTRA_MODULES"};
  return names;
}

void DropCodeLoadingVariables() {
  // unsetenv accepts a name that is not set, so no check is needed. Child processes no longer
  // inherit these variables either.
  for (const std::string& name : CodeLoadingVariables()) ::unsetenv(name.c_str());
}

std::string CodeLoadingOption(int argc, char** argv) {
  static constexpr std::array<std::string_view, 5> kOptions = {"platformpluginpath", "platform",
                                                               "platformtheme", "plugin", "style"};
  // Index 0 is the program's own name, not an option.
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.substr(0, 1) != "-") continue;
    arg.remove_prefix(arg.substr(0, 2) == "--" ? 2 : 1);
    // Cuts one or two dashes and any value: "--style=x" becomes "style", and "-platform" becomes
    // "platform". Without an equals sign, find returns npos and the whole name stays.
    arg = arg.substr(0, arg.find('='));
    // Whole names are compared, so an option that merely begins like one of these is not refused.
    for (std::string_view option : kOptions)
      if (arg == option) return argv[i];
  }
  return {};
}

bool PrepareSecureStart(int argc, char** argv) {
  if (!platform::secure_mode()) return true;
  DropCodeLoadingVariables();
  const std::string refused = CodeLoadingOption(argc, argv);
  // The caller must stop on false: the library paths have not been restricted at this point.
  if (!refused.empty()) {
    std::fprintf(stderr, "%s\n",
                 platform::fill_text(KorvexText::tr("The option %1 is refused: this program runs "
                                                    "with capabilities and loads no chosen code."),
                                     {refused})
                     .c_str());
    return false;
  }
  // Set before the application object exists, so the program's own folder is not added either.
  QCoreApplication::setLibraryPaths({QLibraryInfo::path(QLibraryInfo::PluginsPath)});
  return true;
}
