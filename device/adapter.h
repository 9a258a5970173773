#pragma once
// The network adapter the library talks through. The library uses libpcap; the unit tests
// install a fake backend so the whole library runs without a network.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace device {

struct ReceivedFrame {
  size_t length = 0;       // bytes copied into the caller's buffer
  size_t wire_length = 0;  // bytes the frame had; more than length when it was cut
  int32_t seconds = 0;
  int32_t microseconds = 0;
};

enum class ReceiveStatus { Frame, Timeout, Error };

// An opened adapter. send() may be called from two threads at once; receive() is called by one
// thread only (which also sends), and must not wait for a send. An implementation serialises
// whatever its handles need serialised.
class Adapter {
 public:
  virtual ~Adapter();
  virtual bool send(const uint8_t* frame, size_t length) = 0;
  // Waits at most timeout_ms (0: only looks) for the next inbound frame and copies at most
  // capacity bytes of it.
  virtual ReceiveStatus receive(uint8_t* buffer, size_t capacity, ReceivedFrame& frame,
                                int timeout_ms) = 0;
  // Frames the system dropped before they could be read, in all since the adapter was opened.
  // Called by the receiving thread only.
  virtual uint64_t dropped_frames() { return 0; }
};

struct AdapterListing {
  std::string name;         // what opens it
  std::string description;  // empty when nothing describes it
};

// Why the last list() or open() failed, in the system's own words.
struct BackendFailure {
  bool permission_denied = false;  // the process lacks the rights to raw frames
  std::string text;
};

class AdapterBackend {
 public:
  virtual ~AdapterBackend();
  // Every adapter in the order the system lists them; false when they cannot be listed.
  virtual bool list(std::vector<AdapterListing>& adapters) = 0;
  // nullptr when the adapter cannot be opened for raw frames.
  virtual std::unique_ptr<Adapter> open(const std::string& name) = 0;
  // After a failed list() or open(): why; empty when the backend cannot tell.
  virtual BackendFailure last_failure() const { return {}; }
};

AdapterBackend& pcap_backend();
AdapterBackend& backend();
// Installs another backend (nullptr restores libpcap). The caller keeps ownership.
void set_backend(AdapterBackend* replacement);

}  // namespace device
