#pragma once
// The long device sequences (mode switch, shut-down, the watchdog's media re-send) pump window
// messages while they wait, so a click or a timer could start another one inside them. They
// never interleave: while one runs, a request to start another is ignored, or, where it must
// not be lost, kept for the moment the running one has ended.

#include <functional>

class SequenceGuard {
 public:
  SequenceGuard();
  // Runs the work kept for the end of this sequence; that work may throw (and, being the
  // shut-down, need not return at all).
  ~SequenceGuard() noexcept(false);
  SequenceGuard(const SequenceGuard&) = delete;
  SequenceGuard& operator=(const SequenceGuard&) = delete;

  // False when another sequence was already running: the caller must not go on.
  bool acquired() const { return acquired_; }
  static bool busy();

  // Runs `work` as soon as the sequence now running has ended; with none running, once the next
  // one has. Work already kept stays, a second request is dropped.
  static void RunAfterSequence(std::function<void()> work);
  // No sequence running and no work kept, as at program start. Only while no guard lives.
  static void Reset();

 private:
  bool acquired_;
};
