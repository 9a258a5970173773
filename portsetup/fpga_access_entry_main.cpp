// korvex-fpga-code: makes the access file entry of one FPGA service code. The code is read from
// standard input, never from the command line, where other users of the machine could see it;
// at a terminal it is read without echo. The entry goes to standard output.

#include "portsetup/fpga_access_codes.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Reads one line; at a terminal the typed characters are not shown.
bool ReadCode(std::string& code) {
  termios saved{};
  const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    std::fputs("Access code: ", stderr);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  const bool read = static_cast<bool>(std::getline(std::cin, code));
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fputs("\n", stderr);
  }
  if (!code.empty() && code.back() == '\r') code.pop_back();
  return read;
}

}  // namespace

int main(int argc, char**) {
  if (argc != 1) {
    std::fputs("usage: korvex-fpga-code < code\n"
               "Reads one access code from standard input and prints its access file entry.\n",
               stderr);
    return 2;
  }
  std::string code;
  if (!ReadCode(code) || code.empty()) {
    std::fputs("korvex-fpga-code: no code given\n", stderr);
    return 1;
  }
  const auto entry = portsetup::MakeFpgaAccessEntry(code, portsetup::EntryCost::Interactive);
  code.assign(code.size(), '\0');
  if (!entry) {
    std::fputs("korvex-fpga-code: the entry could not be made\n", stderr);
    return 1;
  }
  std::cout << *entry << '\n';
  return 0;
}
