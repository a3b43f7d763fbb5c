#include "comm/manager_query.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "comm/io/knobs.h"
#include "comm/io/log.h"
#include "comm/io/manager_protocol.h"
#include "comm/io/manager_socket.h"
#include "comm/ravlink/process_state.h"

namespace comm {

// A non-empty knob value wins, then XDG_RUNTIME_DIR, then a per-user path, for example
// /tmp/quorvin-1000/talvex.sock for uid 1000.
std::string ManagerSocketPath() {
  if (std::string path = io::KnobText(io::kManagerSocketVariable); !path.empty()) return path;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    return std::string(runtime) + "/quorvin-talvex.sock";
  }
  return "/tmp/quorvin-" + std::to_string(::getuid()) + "/talvex.sock";
}

int QueryManagerPort(int timeoutMs) {
  const std::string path = ManagerSocketPath();
  std::string error;
  const int fd = io::ConnectManagerSocket(path, &error);
  if (fd < 0) {
    // No manager running is the common case and says nothing; a foreign one is worth a line.
    if (error.find("belongs to") != std::string::npos) io::Log(error);
    return -1;
  }
  int port = -1;
  {
    std::vector<std::uint8_t> query = io::EncodePortQuery();
    if (::send(fd, query.data(), query.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(query.size())) {
      using Clock = std::chrono::steady_clock;
      const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
      std::uint8_t reply[io::kManagerQuerySize];
      std::size_t got = 0;
      while (got < sizeof reply) {
        // Recomputed on each pass so that a reply in pieces shares one timeoutMs: with 100 ms
        // allowed and 30 gone, poll() gets at most 70.
        int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, left) <= 0) break;
        ssize_t n = ::recv(fd, reply + got, sizeof reply - got, 0);
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
      if (got == sizeof reply) port = io::DecodePortReply(reply, got);
    }
  }
  ::close(fd);
  if (port > 0) {
    auto& state = ravlink::State();
    std::lock_guard lock(state.mutex);
    // Reached only with a positive number; a failed query leaves the endpoint of an earlier one in
    // place.
    state.manager = {port, path};
  }
  return port;
}

}  // namespace comm
