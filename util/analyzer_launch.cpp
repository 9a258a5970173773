#include "util/VelmoraDLL.h"

#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "platform/ui_text.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInvalidProgram = KORVEX_TEXT_NOOP("KorvexText", "The .exe file is invalid.");
constexpr const char* kFileNotFound =
    KORVEX_TEXT_NOOP("KorvexText", "The specified file was not found.");
constexpr const char* kPathNotFound =
    KORVEX_TEXT_NOOP("KorvexText", "The specified path was not found.");

struct Analyzer {
  std::string program;  // the path to start; empty when none was found
  const char* problem = nullptr;
};

// A program named with a folder is taken as it stands; a bare name is looked up on PATH.
Analyzer check_program(const std::string& program) {
  if (program.find('/') == std::string::npos) {
    const auto found = platform::find_on_path(program);
    return found ? Analyzer{*found} : Analyzer{{}, kFileNotFound};
  }
  struct stat st {};
  if (::stat(program.c_str(), &st) != 0) {
    std::error_code ec;
    const fs::path folder = fs::path(program).parent_path();
    const bool folder_there = folder.empty() || fs::is_directory(folder, ec);
    return Analyzer{{}, folder_there ? kFileNotFound : kPathNotFound};
  }
  if (!S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0)
    return Analyzer{{}, kInvalidProgram};
  return Analyzer{program};
}

Analyzer find_analyzer() {
  return check_program(platform::setting("ETHEREAL").value_or("ethereal"));
}

// The analyzer gets the file as one argument, absolute so that no name reads as an option.
std::string absolute_name(const std::string& file) {
  std::error_code ec;
  const fs::path path = fs::absolute(file, ec);
  return ec ? file : path.string();
}

const char* launch(const std::string& file) {
  const Analyzer analyzer = find_analyzer();
  if (analyzer.problem) return analyzer.problem;
  std::string error;
  if (!platform::start_program(analyzer.program, {absolute_name(file)}, &error))
    return kInvalidProgram;
  return nullptr;
}

}  // namespace

uint8_t InvokeEtherealDecoder(std::string file) {
  if (const char* problem = launch(file))
    platform::message_box(KorvexText::tr(problem), "", platform::Buttons::Ok, platform::Icon::None);
  return 1;
}
