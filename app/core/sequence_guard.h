#pragma once
// The long device sequences (mode switch, shut-down, the watchdog's media re-send) pump window
// messages while they wait, so a click or a timer could start another one inside them. They
// never interleave: while one runs, a request to start another is ignored.

class SequenceGuard {
 public:
  SequenceGuard();
  ~SequenceGuard();
  SequenceGuard(const SequenceGuard&) = delete;
  SequenceGuard& operator=(const SequenceGuard&) = delete;

  // False when another sequence was already running: the caller must not go on.
  bool acquired() const { return acquired_; }
  static bool busy();

 private:
  bool acquired_;
};
