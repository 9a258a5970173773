#pragma once
// The counter dump: both ports' counter totals written every 300 s while the counter window
// is in use, to a file that nothing reads back.

#include "core/port_counters.h"

#include <ctime>
#include <string>

// The dump's text: one block of 51 lines per port, each line ended by CR LF.
std::string CounterDumpText(const PortCounters_T& port_a, const PortCounters_T& port_b,
                            std::time_t (*now)() = nullptr);

// Where the dump goes: the setting COUNTER_DUMP taken inside the program folder (a leading "/"
// and ".." components dropped), else counter.txt in the program folder.
std::string CounterDumpPath();

// Writes both ports' totals to CounterDumpPath(); false when it fails (the main window says so).
bool WriteCounterDump();
