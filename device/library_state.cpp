#include "device/library_state.h"

#include "device/wire.h"

namespace device {
namespace {
std::unique_ptr<Library> instance = std::make_unique<Library>();
}  // namespace

Library::~Library() {
  // A host that ends without the terminate call must not leave the thread running.
  stop.store(true);
  if (receiver.joinable()) receiver.join();
}

Library& lib() { return *instance; }

PortState& port_state(uint32_t port) { return instance->ports[port_index(port)]; }

void drop_held_split(PortState& port) {
  if (port.split_held.exchange(false)) instance->losses.add(Loss::StaleSplitPart);
}

void reset_library() { instance = std::make_unique<Library>(); }

}  // namespace device
