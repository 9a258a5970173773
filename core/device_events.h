#pragma once
// The one object through which the device event intake hands window updates to the GUI thread.
// Create it on the GUI thread before the frame callback is registered and keep it for the
// program's life. Windows connect to its signals with a receiver (or context object) of the GUI
// thread and the default (automatic) connection: a signal raised on the receive thread is
// queued to the GUI thread, one raised on the GUI thread (the link-status report of
// Ravik_LC_GetLinkStatus) reaches the slot before the emit returns.
// Every signal is raised after the stored state has changed and with no lock held.

#include <QObject>
#include <QString>

#include <atomic>
#include <string>

class DeviceEvents : public QObject {
  Q_OBJECT

 public:
  explicit DeviceEvents(QObject* parent = nullptr);
  ~DeviceEvents() override;
  DeviceEvents(const DeviceEvents&) = delete;
  DeviceEvents& operator=(const DeviceEvents&) = delete;

  // The living instance, or nullptr before it is made and after it is gone.
  static DeviceEvents* current();

 signals:
  // A link-status report of port 1 or 2 was stored in PortLinkCode: refresh the link display
  // and the port's matrix window (its link code and speed label).
  void linkStatusChanged(int port, int linkCode);
  // The port's counted transmission ended: its matrix window is no longer transmitting.
  void transmissionDone(int port);
  // One line for the log window's memo (sent only while DebugLogOn is set).
  void logLineAdded(const QString& line);
  // The port's store stopped taking frames of the running capture (capture_store.h,
  // HaltCapture): its capture window stops the capture and says why.
  void captureHalted(int port);
};

// Raises captureHalted when a DeviceEvents object lives.
void ReportCaptureHalted(int port);
