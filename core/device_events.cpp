/*
 * Holds the current DeviceEvents object in an atomic pointer that any thread may load.
 */
#include "core/device_events.h"

namespace {
std::atomic<DeviceEvents*> current_events{nullptr};
}  // namespace

DeviceEvents::DeviceEvents(QObject* parent) : QObject(parent) { current_events.store(this); }

DeviceEvents::~DeviceEvents() {
  DeviceEvents* self = this;
  // Clears the pointer only if it still names this object, so a newer instance stays registered.
  current_events.compare_exchange_strong(self, nullptr);
}

DeviceEvents* DeviceEvents::current() { return current_events.load(); }

void ReportCaptureHalted(int port) {
  if (DeviceEvents* events = DeviceEvents::current()) emit events->captureHalted(port);
}
