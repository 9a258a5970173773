#pragma once
// What a failed detection or connection tells the user beside its box: the cause in the
// system's words and the remedy.

#include <cstdint>
#include <string>

// The lines for a failure of the device library's kind (RAVIK_START_...) with its detail;
// `adapter_setting` is KORVEX_ADAPTER's value (empty when unset), `program` the program's path.
std::string StartFailureExplanation(uint32_t kind, const std::string& detail,
                                    const std::string& adapter_setting, const std::string& program);
