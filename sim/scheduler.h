#pragma once
// Timed work of the simulator on one thread: the main loop advances the time and runs what is
// due; everything else only schedules.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace sim {

class Scheduler {
 public:
  using Task = std::function<void()>;
  using Id = uint64_t;

  uint64_t now_us() const { return now_us_; }
  void advance_to(uint64_t now_us) {
    if (now_us > now_us_) now_us_ = now_us;
  }

  Id after_us(uint64_t delay_us, Task task);
  Id after_ms(uint64_t delay_ms, Task task) { return after_us(delay_ms * 1000, std::move(task)); }
  void cancel(Id id);
  bool pending(Id id) const { return ids_.count(id) != 0; }
  // Runs every task that is due at the current time, including those they schedule for now.
  void run_due();
  std::optional<uint64_t> next_due_us() const;

 private:
  uint64_t now_us_ = 0;
  Id next_id_ = 1;
  // Ordered by due time, then by scheduling order.
  std::map<std::pair<uint64_t, Id>, Task> tasks_;
  std::map<Id, uint64_t> ids_;
};

}  // namespace sim
