/*
 * Turns the numbers of an FPGA version record into text; the full form extends the short one, so
 * they stay consistent.
 */
#include "core/about_texts.h"

#include <cstdio>

std::string FpgaShortVersion(const BoardStatusRecord::FpgaVersion& version) {
  return "v" + std::to_string(version.major) + "." + std::to_string(version.minor);
}

std::string FpgaFullVersion(const BoardStatusRecord::FpgaVersion& version) {
  char build[8];
  std::snprintf(build, sizeof build, "%03u", static_cast<unsigned>(version.build));
  return FpgaShortVersion(version) + "b" + build;
}
