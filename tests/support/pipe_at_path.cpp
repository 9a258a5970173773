#include "tests/support/pipe_at_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>

namespace testsupport {

bool ReturnsPromptlyAtPipe(const std::string& path, const std::function<void()>& use) {
  if (::mkfifo(path.c_str(), 0600) != 0) return false;
  std::future<void> done = std::async(std::launch::async, use);
  const bool prompt = done.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!prompt) {
    // A reader end lets a stuck writer go on (and keeps it from a broken pipe until it is
    // done); a writer end that closes at once gives a stuck reader its end of file.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.wait();
    if (reader >= 0) ::close(reader);
  }
  done.get();
  ::unlink(path.c_str());
  return prompt;
}

}  // namespace testsupport
