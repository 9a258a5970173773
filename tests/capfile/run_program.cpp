/*
 * Runs a program found on the PATH to its end and hands back its standard output and exit code.
 * The output goes through a pipe that is drained before waitpid, because a child blocked on a full
 * pipe would never exit. When the lookup, the pipe or the spawn fails, or a signal ends the child,
 * exit_code keeps its initial value.
 */
#include "tests/capfile/run_program.h"

#include "platform/process.h"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace enctest {

ProgramResult run_program(const std::string& program, const std::vector<std::string>& args) {
  ProgramResult result;
  const auto path = platform::find_on_path(program);
  if (!path) return result;
  int out_pipe[2];
  // O_CLOEXEC leaves the child only its stdout copy of the pipe. The parent must also close its
  // own write end before reading, or read would never report end of file.
  if (::pipe2(out_pipe, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out_pipe[1], STDOUT_FILENO);
  // Peers warn on stderr when run as root; only their output is looked at.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path->c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, path->c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out_pipe[1]);
  if (rc == 0) {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(out_pipe[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      result.out.append(buf, static_cast<size_t>(n));
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  }
  ::close(out_pipe[0]);
  return result;
}

}  // namespace enctest
