#include "core/sequence_guard.h"

#include <exception>
#include <utility>

namespace {
// GUI thread only: every sequence runs there.
bool running = false;
std::function<void()> after_sequence;
}  // namespace

SequenceGuard::SequenceGuard() : acquired_(!running) { running = true; }

SequenceGuard::~SequenceGuard() noexcept(false) {
  if (!acquired_) return;
  running = false;
  // Leaving by an exception, nothing more is started here.
  if (std::uncaught_exceptions() > 0) return;
  if (std::function<void()> work = std::exchange(after_sequence, nullptr)) work();
}

bool SequenceGuard::busy() { return running; }

void SequenceGuard::Reset() {
  running = false;
  after_sequence = nullptr;
}

void SequenceGuard::RunAfterSequence(std::function<void()> work) {
  if (!after_sequence) after_sequence = std::move(work);
}
