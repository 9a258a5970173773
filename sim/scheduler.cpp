/*
 * Keeps tasks in a map ordered by due time and id, with a second map from id to due time so that
 * cancel can rebuild the key; both maps must change together.
 */
#include "sim/scheduler.h"

namespace sim {

Scheduler::Id Scheduler::after_us(uint64_t delay_us, Task task) {
  const Id id = next_id_++;
  const uint64_t due = now_us_ + delay_us;
  tasks_.emplace(std::make_pair(due, id), std::move(task));
  ids_.emplace(id, due);
  return id;
}

void Scheduler::cancel(Id id) {
  auto it = ids_.find(id);
  if (it == ids_.end()) return;
  tasks_.erase({it->second, id});
  ids_.erase(it);
}

void Scheduler::run_due() {
  while (!tasks_.empty() && tasks_.begin()->first.first <= now_us_) {
    // The task leaves both maps before it runs, so it can schedule or cancel freely and its own id
    // is no longer pending.
    auto node = tasks_.extract(tasks_.begin());
    ids_.erase(node.key().second);
    node.mapped()();
  }
}

std::optional<uint64_t> Scheduler::next_due_us() const {
  if (tasks_.empty()) return std::nullopt;
  return tasks_.begin()->first.first;
}

}  // namespace sim
