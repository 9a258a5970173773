/*
 * Starts a program with its standard output on a pipe, counts newlines as the data arrives, and
 * returns the count only after a normal exit with status 0.
 */
#include "bench/classify/tshark_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

extern char** environ;

std::optional<size_t> RunCountingLines(const std::string& program,
                                       const std::vector<std::string>& args) {
  int pipeFds[2];
  // Close-on-exec keeps the spare pipe ends out of the child; the dup2 copy on its standard output
  // does not inherit the flag.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent holds a write end, read would not report end of file and the loop below would
  // hang.
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return std::nullopt;
  }
  size_t lines = 0;
  char buffer[65536];
  ssize_t got = 0;
  while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    lines += static_cast<size_t>(std::count(buffer, buffer + got, '\n'));
  }
  close(pipeFds[0]);
  int status = 0;
  // Waiting comes after draining, since a child facing a full pipe could not exit.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return std::nullopt;
  }
  return lines;
}
