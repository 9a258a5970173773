// Stands in for the main program in the launcher's process test: appends its own executable,
// its working folder and its arguments, one a line, to the file named by KORVEX_STUB_RECORD.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
  const char* record = std::getenv("KORVEX_STUB_RECORD");
  if (!record) return 1;
  std::error_code ec;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
  const std::string cwd = std::filesystem::current_path(ec).string();
  // Written whole to a side file and renamed, so the test never reads half a record.
  const std::string part = std::string(record) + ".part-" + std::to_string(::getpid());
  {
    std::ofstream out(part);
    out << "exe=" << exe << "\ncwd=" << cwd << "\n";
    for (int i = 0; i < argc; ++i) out << "arg=" << argv[i] << "\n";
  }
  std::filesystem::rename(part, record, ec);
  return 0;
}
