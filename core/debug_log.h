#pragma once
// Lines for the log window. Any thread may add one; it reaches the log window on the GUI thread
// through DeviceEvents::logLineAdded, and only while DebugLogOn is set.

#include <functional>
#include <string>
#include <string_view>

// Adds the line as it is.
void AddLogLine(std::string_view line);
// The current local date and time as debug lines begin with it: "YYYY/MM/DD HH:MM:SS".
std::string LogTimeText();
// Adds LogTimeText() followed by text.
void AddTimedLogLine(std::string_view text);

// The line a failed timer handler adds (while the log is on): "Access violation: " and the
// handler's name. Handlers that learn of a failure from a result add it themselves.
void LogTimerHandlerFailure(std::string_view handler_name);

// The tag of the libraries' debug lines (frames the device link could not pass on, ...).
inline constexpr std::string_view LibraryLogTag = ": [LINK]: ";
// Sends the libraries' debug lines (platform/debug_log.h) into the log window, each as a timed
// line with LibraryLogTag; while the log is off they are dropped, not printed.
void RouteLibraryLog();

// Runs a timer handler's work so that no failure leaves the handler: a failure adds the
// handler's failure line and shows no box.
void RunGuardedTimerHandler(std::string_view handler_name, const std::function<void()>& work);
