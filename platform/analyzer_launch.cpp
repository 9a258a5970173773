/*
 * Checks the program before starting it, so that the user gets a text naming the reason:
 * check_program yields either a path to start or one of three fixed texts, and only a path goes on
 * to start_program.
 */
#include "platform/analyzer_launch.h"

#include "platform/process.h"
#include "platform/ui_text.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

constexpr const char* kInvalidProgram = KORVEX_TEXT_NOOP("KorvexText", "The .exe file is invalid.");
constexpr const char* kFileNotFound =
    KORVEX_TEXT_NOOP("KorvexText", "The specified file was not found.");
constexpr const char* kPathNotFound =
    KORVEX_TEXT_NOOP("KorvexText", "The specified path was not found.");

struct Analyzer {
  std::string program;  // the path to start; empty when none was found
  // Null exactly when program is set.
  const char* problem = nullptr;
};

// A program named with a folder is taken as it stands; a bare name is looked up on PATH.
Analyzer check_program(const std::string& program) {
  if (program.find('/') == std::string::npos) {
    const auto found = find_on_path(program);
    return found ? Analyzer{*found} : Analyzer{{}, kFileNotFound};
  }
  struct stat st {};
  if (::stat(program.c_str(), &st) != 0) {
    std::error_code ec;
    const fs::path folder = fs::path(program).parent_path();
    // For /opt/tool/run, a missing /opt/tool gives the path text, a missing run alone the file
    // text.
    const bool folder_there = folder.empty() || fs::is_directory(folder, ec);
    return Analyzer{{}, folder_there ? kFileNotFound : kPathNotFound};
  }
  // A folder can carry the execute bit too, so the file type is tested as well.
  if (!S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0)
    return Analyzer{{}, kInvalidProgram};
  return Analyzer{program};
}

std::string absolute_name(const std::string& file) {
  std::error_code ec;
  const fs::path path = fs::absolute(file, ec);
  // Falls back to the name as given when no absolute path can be formed.
  return ec ? file : path.string();
}

}  // namespace

const char* launch_analyzer(const std::string& program, const std::string& file) {
  const Analyzer analyzer = check_program(program);
  if (analyzer.problem) return analyzer.problem;
  std::string error;
  if (!start_program(analyzer.program, {absolute_name(file)}, &error)) return kInvalidProgram;
  return nullptr;
}

}  // namespace platform
