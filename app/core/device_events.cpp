/*
 * Carries events to the user interface through the one current DeviceEvents object, and lets one
 * chunk failure box be pending at a time.
 */
#include "app/core/device_events.h"

#include "platform/message_box.h"
#include "platform/ui_text.h"

namespace {
std::atomic<DeviceEvents*> current_events{nullptr};
// Set while a chunk failure is on its way to the user or shown.
std::atomic<bool> chunk_failure_pending{false};

void ShowChunkFailureBox(const std::string& text) {
  platform::message_box(text, KorvexText::tr("Warning"), platform::Buttons::Ok,
                        platform::Icon::Warning);
  // Cleared only after the box is closed; failures reported until then are dropped.
  chunk_failure_pending.store(false);
}
}  // namespace

DeviceEvents::DeviceEvents(QObject* parent) : QObject(parent) {
  connect(this, &DeviceEvents::chunkWriteFailed, this, &DeviceEvents::showChunkWriteFailure);
  current_events.store(this);
}

DeviceEvents::~DeviceEvents() {
  DeviceEvents* self = this;
  // Clears the pointer only if it still names this object, so a newer one stays current.
  current_events.compare_exchange_strong(self, nullptr);
}

DeviceEvents* DeviceEvents::current() { return current_events.load(); }

void DeviceEvents::showChunkWriteFailure(const QByteArray& text) {
  ShowChunkFailureBox(text.toStdString());
}

void ReportChunkWriteFailure(const std::string& text) {
  // The exchange lets just one of several threads go on.
  if (chunk_failure_pending.exchange(true)) return;
  if (DeviceEvents* events = DeviceEvents::current()) {
    emit events->chunkWriteFailed(QByteArray::fromStdString(text));
  } else {
    ShowChunkFailureBox(text);
  }
}
