#pragma once
// Whether a device command a window reports on was taken: the export's result says whether it
// was sent, the device library's query whether the tester answered it. A command refused or
// never answered is reported to the user, never shown as done.

#include "device/KorvexAPI.h"

#include <string>

enum class CommandOutcome { Taken, Refused, Unanswered };

// The outcome of the export that has just returned `result` on this thread.
CommandOutcome OutcomeOf(RavikResult result);

// Shows the box for an outcome other than Taken; `refused` and `unanswered` are the window's
// own texts for the two cases. True when the command was taken.
bool ReportOutcome(CommandOutcome outcome, const std::string& refused,
                   const std::string& unanswered);
