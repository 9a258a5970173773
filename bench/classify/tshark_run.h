#pragma once
// Runs the peer classifier and counts the lines it prints.

#include <optional>
#include <string>
#include <vector>

// Starts program with args (no shell), reads its standard output to the end and waits for it.
// The number of output lines, or nothing when it could not be started or failed.
std::optional<size_t> RunCountingLines(const std::string& program,
                                       const std::vector<std::string>& args);
