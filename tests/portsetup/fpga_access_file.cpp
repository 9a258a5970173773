/*
 * Builds the tests' access files: codes are drawn from the system's random source, and each code
 * given is turned into a numbered entry line between a comment line and the end line.
 */
#include "tests/portsetup/fpga_access_file.h"

#include "portsetup/fpga_access_codes.h"

#include <random>
#include <stdexcept>

namespace porttest {

std::string RandomAccessCode(size_t length) {
  static const std::string kSymbols = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device device;
  std::uniform_int_distribution<size_t> pick(0, kSymbols.size() - 1);
  std::string code;
  for (size_t i = 0; i < length; ++i) code += kSymbols[pick(device)];
  // Puts a letter at one random place, as the draw may give digits alone; length must be at least
  // 1, being the divisor.
  code[pick(device) % length] = static_cast<char>('A' + pick(device) % 26);
  return code;
}

std::string AccessFileText(const std::vector<std::string>& codes) {
  std::string text = "# test codes\r\n";
  for (size_t i = 0; i < codes.size(); ++i) {
    const auto entry = portsetup::MakeFpgaAccessEntry(codes[i], portsetup::EntryCost::Interactive);
    if (!entry) throw std::runtime_error("no access entry");
    text += "Code" + std::to_string(i + 1) + "=" + *entry + "\r\n";
  }
  return text + "## END\r\n";
}

}  // namespace porttest
