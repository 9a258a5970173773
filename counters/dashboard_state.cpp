/*
 * Keeps one replaceable callback in a function-local static and answers false as long as it is
 * empty.
 */
#include "counters/dashboard_state.h"

namespace counters {
namespace {
std::function<bool()>& Query() {
  static std::function<bool()> query;
  return query;
}
}  // namespace

void SetDashboardShownQuery(std::function<bool()> query) { Query() = std::move(query); }

bool DashboardShown() { return Query() && Query()(); }

}  // namespace counters
