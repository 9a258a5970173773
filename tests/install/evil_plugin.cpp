// A plugin a user could plant: loading it leaves a marker file (KORVEX_EVIL_MARKER) behind, so
// a test sees whether the program ever loaded it. It offers no working interface.
#include <QObject>
#include <QtPlugin>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void LeaveMarker() {
  const char* marker = std::getenv("KORVEX_EVIL_MARKER");
  if (!marker) return;
  if (std::FILE* f = std::fopen(marker, "w")) {
    std::fputs("loaded\n", f);
    std::fclose(f);
  }
}

}  // namespace

class EvilPlugin : public QObject {
  Q_OBJECT
#ifdef KORVEX_EVIL_PLATFORM
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                        "evil_platform.json")
#else
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "evil_style.json")
#endif
};

#include "evil_plugin.moc"
