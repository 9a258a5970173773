#pragma once
// Whether the meter dashboard is shown: the counter window's close leaves the tester's
// counters running then. The dashboard installs the query; until it does, it is not shown.

#include <functional>

namespace counters {

void SetDashboardShownQuery(std::function<bool()> query);
bool DashboardShown();

}  // namespace counters
