/*
 * Keeps the process-wide choice of adapter backend, where null means libpcap.
 */
#include "device/adapter.h"

#include <atomic>

namespace device {
namespace {
std::atomic<AdapterBackend*> installed{nullptr};
}  // namespace

Adapter::~Adapter() = default;
AdapterBackend::~AdapterBackend() = default;

AdapterBackend& backend() {
  // Loaded once, so the null test and the dereference use the same pointer.
  AdapterBackend* b = installed.load();
  return b ? *b : pcap_backend();
}

void set_backend(AdapterBackend* replacement) { installed.store(replacement); }

}  // namespace device
