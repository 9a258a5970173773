#pragma once
// Frames, folders and Qt plumbing shared by the main program core's tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace appcoretest {

using Bytes = std::vector<uint8_t>;

// A QCoreApplication for queued signals, made once; also pins TZ to UTC.
void EnsureQtApp();
// Delivers the signals queued to the GUI thread.
void DeliverQueuedEvents();

using testsupport::ReadFile;
using testsupport::WriteFile;
std::vector<std::string> ReadCrLfLines(const std::filesystem::path& path);

// Device reports as the receive thread hands them to the callback.
Bytes DeviceHeader(uint16_t code, size_t length);
Bytes CapturedFrameReport(int port, uint16_t status, uint32_t stamp, const Bytes& frame);
Bytes CounterReport(int port, const uint64_t (&counters)[46], uint32_t deviceTime);
Bytes LinkStatusReport(int port, uint16_t code);
// A frame of n bytes whose byte i is (seed + i) mod 256.
Bytes PatternFrame(size_t n, uint8_t seed);
// An untagged IPv4 frame between two stations.
Bytes Ipv4Frame(const uint8_t (&dst)[6], const uint8_t (&src)[6], const uint8_t (&ipSrc)[4],
                const uint8_t (&ipDst)[4]);

void Feed(const Bytes& frame, int32_t seconds = 0, int32_t microseconds = 0);

// ResetProgramState, then points the workspace at folder.
void ResetCore(const std::string& workspace);

}  // namespace appcoretest

namespace appcoretest {
// Runs a program with these arguments (no shell) and returns its standard output; exit code
// in *status.
std::string RunProgram(const std::vector<std::string>& argv, int* status);
}  // namespace appcoretest
