/*
 * Makes one exchange over a Unix stream socket: connect, send the line, then gather bytes until a
 * newline or the deadline. Each failure returns its own message, and the socket closes on every
 * way out.
 */
#include "automation/core/simulator_reset.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace qrv::explore {
namespace {

class Socket {
 public:
  Socket() : m_fd(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (m_fd >= 0) close(m_fd);
  }
  // A copy would close the same descriptor twice.
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int Fd() const { return m_fd; }

 private:
  int m_fd;
};

}  // namespace

std::string ResetSimulator(const std::string& controlSocket, int timeoutMs) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // An equal length is refused too, since the copy below also takes the terminating zero.
  if (controlSocket.size() >= sizeof address.sun_path) return "the control socket's path is too long: " + controlSocket;
  std::memcpy(address.sun_path, controlSocket.c_str(), controlSocket.size() + 1);
  Socket socket;
  if (socket.Fd() < 0 || connect(socket.Fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
    return "no control socket at " + controlSocket + ": " + std::strerror(errno);
  static const char kReset[] = "reset\n";
  // MSG_NOSIGNAL turns a closed peer into a failed send instead of a SIGPIPE that would end the
  // process.
  if (send(socket.Fd(), kReset, sizeof kReset - 1, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof kReset - 1))
    return "the reset could not be sent to " + controlSocket;
  // One deadline serves the whole reply, so an answer that trickles in cannot restart the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string reply;
  for (;;) {
    // A stream may split the line, say "o" then "k\n", so the reply is searched again after each
    // read.
    const std::size_t end = reply.find('\n');
    if (end != std::string::npos) {
      const std::string line = reply.substr(0, end);
      return line == "ok" ? "" : "the reset was answered \"" + line + "\"";
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd wait{socket.Fd(), POLLIN, 0};
    if (left <= 0 || poll(&wait, 1, static_cast<int>(left)) <= 0)
      return "no answer to the reset within " + std::to_string(timeoutMs) + " ms";
    char buffer[256];
    const ssize_t got = recv(socket.Fd(), buffer, sizeof buffer, 0);
    if (got <= 0) return "the control socket closed before its answer to the reset";
    reply.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace qrv::explore
