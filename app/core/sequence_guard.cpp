#include "app/core/sequence_guard.h"

namespace {
// GUI thread only: every sequence runs there.
bool running = false;
}  // namespace

SequenceGuard::SequenceGuard() : acquired_(!running) { running = true; }

SequenceGuard::~SequenceGuard() {
  if (acquired_) running = false;
}

bool SequenceGuard::busy() { return running; }
