/*
 * Runs child programs for the tests through posix_spawnp, with standard input, output and error
 * redirected to files instead of pipes, so a child can't block on a full pipe while nobody reads
 * it. The capturing runs set up a scratch folder, start the child, wait for it and only then read
 * the output files back. The discarding run uses the same start and wait steps with /dev/null in
 * place of the files. A failed start travels as process id -1 and comes out as status -1.
 */
#include "tests/decode/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

extern char** environ;

namespace decodetest {

namespace {

// Starts program with the file actions given: its process id, or -1.
pid_t Start(const std::string& program, const std::vector<std::string>& args,
            const posix_spawn_file_actions_t& files) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change or go away before the spawn
  // call returns.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawnp(&child, program.c_str(), &files, nullptr, argv.data(), environ) != 0) {
    return -1;
  }
  return child;
}

// Waits for a started child: its exit status, or -1.
int Wait(pid_t child) {
  int status = 0;
  // The test for a negative id comes first because waitpid(-1) would wait for any child and could
  // take another run's status.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int Spawn(const std::string& program, const std::vector<std::string>& args,
          const posix_spawn_file_actions_t& files) {
  return Wait(Start(program, args, files));
}

// One run's standard streams as files of a scratch folder.
class CapturedRun {
 public:
  explicit CapturedRun(const std::string& input)
      : in_(folder_.file("in")), out_(folder_.file("out")), err_(folder_.file("err")) {
    // The temporary stream closes at the end of this statement, so the input is on disk before a
    // child opens it.
    std::ofstream(in_, std::ios::binary) << input;
    posix_spawn_file_actions_init(&files_);
    posix_spawn_file_actions_addopen(&files_, 0, in_.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files_, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files_, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  ~CapturedRun() { posix_spawn_file_actions_destroy(&files_); }
  CapturedRun(const CapturedRun&) = delete;
  CapturedRun& operator=(const CapturedRun&) = delete;

  const posix_spawn_file_actions_t& Files() const { return files_; }
  ProgramOutput Result(int status) const {
    return {status, testsupport::ReadFile(out_), testsupport::ReadFile(err_)};
  }

 private:
  // Declared before the paths because their initializers call it.
  testsupport::TempFolder folder_;
  std::string in_, out_, err_;
  posix_spawn_file_actions_t files_;
};

}  // namespace

ProgramOutput RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
  const CapturedRun run(input);
  return run.Result(Spawn(program, args, run.Files()));
}

std::vector<ProgramOutput> RunProgramsTogether(
    const std::string& program, const std::vector<std::vector<std::string>>& argLists) {
  // CapturedRun can be neither copied nor moved, so the vector holds pointers.
  std::vector<std::unique_ptr<CapturedRun>> runs;
  std::vector<pid_t> children;
  for (const std::vector<std::string>& args : argLists) {
    runs.push_back(std::make_unique<CapturedRun>(""));
    children.push_back(Start(program, args, runs.back()->Files()));
  }
  std::vector<ProgramOutput> outputs;
  // Waiting starts only once every child is started; a slow early child delays the reading, not
  // the others' work.
  for (size_t i = 0; i < runs.size(); ++i) outputs.push_back(runs[i]->Result(Wait(children[i])));
  return outputs;
}

int RunDiscardingOutput(const std::string& program, const std::vector<std::string>& args) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  const int status = Spawn(program, args, files);
  posix_spawn_file_actions_destroy(&files);
  return status;
}

}  // namespace decodetest
