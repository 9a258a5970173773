/*
 * Accepts control clients on a non-blocking Unix stream socket, cuts their bytes into lines and
 * sends back what the handler returns for each. The caller owns the poll loop: add_poll_fds
 * appends the listening descriptor and then the clients, and service walks the same entries by
 * position, so the client list must not change between the two calls. Input without a newline
 * stays in the client's buffer until a later read completes it.
 */
#include "sim/control_server.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sim {
namespace {

constexpr size_t kMaxLine = 4096;

// A client that has gone away makes send fail with EPIPE; without MSG_NOSIGNAL the signal would
// end the simulator.
void write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::unique_ptr<ControlServer> ControlServer::listen(const std::string& path, std::string* error) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    *error = "control socket path too long";
    return nullptr;
  }
  // The size check leaves room for the terminator: with the 108-byte sun_path of Linux, a
  // 107-character path copies 108 bytes.
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    *error = std::string("socket: ") + std::strerror(errno);
    return nullptr;
  }
  ::unlink(path.c_str());
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 8) != 0) {
    *error = path + ": " + std::strerror(errno);
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<ControlServer>(new ControlServer(fd, path));
}

ControlServer::~ControlServer() {
  for (const Client& c : clients_) ::close(c.fd);
  ::close(listen_fd_);
  ::unlink(path_.c_str());
}

void ControlServer::add_poll_fds(std::vector<pollfd>& fds) const {
  fds.push_back({listen_fd_, POLLIN, 0});
  for (const Client& c : clients_) fds.push_back({c.fd, POLLIN, 0});
}

void ControlServer::service(const pollfd* fds, const Handler& handler) {
  // Clients first, in the order add_poll_fds listed them; new ones join afterwards.
  std::vector<Client> kept;
  for (size_t i = 0; i < clients_.size(); ++i) {
    Client& client = clients_[i];
    if (fds[1 + i].revents && !read_client(client, handler)) {
      ::close(client.fd);
      continue;
    }
    kept.push_back(std::move(client));
  }
  clients_ = std::move(kept);
  if (fds[0].revents & POLLIN) {
    const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd >= 0) clients_.push_back({fd, {}});
  }
}

bool ControlServer::read_client(Client& client, const Handler& handler) {
  char buffer[1024];
  for (;;) {
    const ssize_t n = ::recv(client.fd, buffer, sizeof buffer, 0);
    if (n == 0) return false;
    // Having nothing left to read keeps the client; other errors drop it.
    if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    client.input.append(buffer, static_cast<size_t>(n));
    size_t end;
    while ((end = client.input.find('\n')) != std::string::npos) {
      const std::string line = client.input.substr(0, end);
      client.input.erase(0, end + 1);
      write_all(client.fd, handler(line) + "\n");
    }
    // Complete lines are gone by now, so the limit bounds the unfinished rest and keeps a client
    // that sends no newline from growing the buffer without end.
    if (client.input.size() > kMaxLine) {
      write_all(client.fd, "err line too long\n");
      return false;
    }
  }
}

}  // namespace sim
