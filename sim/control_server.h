#pragma once
// The control socket: a Unix stream socket on which clients send control lines and read one
// reply line each.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <poll.h>

namespace sim {

class ControlServer {
 public:
  using Handler = std::function<std::string(const std::string& line)>;

  // Nothing, and the reason in *error, when the socket cannot be made.
  static std::unique_ptr<ControlServer> listen(const std::string& path, std::string* error);
  ~ControlServer();
  ControlServer(const ControlServer&) = delete;
  ControlServer& operator=(const ControlServer&) = delete;

  // Adds the descriptors to watch; service() then reads the same entries back.
  void add_poll_fds(std::vector<pollfd>& fds) const;
  void service(const pollfd* fds, const Handler& handler);

 private:
  ControlServer(int fd, std::string path) : listen_fd_(fd), path_(std::move(path)) {}
  struct Client {
    int fd;
    std::string input;
  };
  bool read_client(Client& client, const Handler& handler);

  int listen_fd_;
  std::string path_;
  std::vector<Client> clients_;
};

}  // namespace sim
