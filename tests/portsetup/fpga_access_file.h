#pragma once
// Access files for the FPGA lock's tests. The codes are drawn at random in each run, so no code
// is written down anywhere; the entries are made at the cheapest cost.

#include <filesystem>
#include <string>
#include <vector>

namespace porttest {

// A code in the shape of the service codes: `length` upper-case letters and digits, with at
// least one letter so that its lower-case form differs.
std::string RandomAccessCode(size_t length = 10);

// The access file text with one entry per code, Code1 ... in order, closed by "## END".
std::string AccessFileText(const std::vector<std::string>& codes);

}  // namespace porttest
