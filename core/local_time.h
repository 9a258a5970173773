#pragma once
// The wall clock of the log lines and log file names. Tests replace it to fix the moment.

#include <ctime>
#include <functional>
#include <string>

using WallClock = std::function<std::time_t()>;

// Replaces the clock; an empty function restores the system's.
void SetWallClock(WallClock clock);
// Now, by the current clock. Any thread may ask.
std::time_t WallClockNow();

// The moment in local time as the log takes it: date, a blank and time, "YYYY/MM/DD HH:MM:SS",
// whatever the locale says.
std::string LocalDateTimeText(std::time_t moment);
