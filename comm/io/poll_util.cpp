#include <poll.h>

#include <cerrno>

#include "comm/io/byte_link.h"

namespace comm::io {

int PollReadable(int fd, int timeoutMs) {
  if (fd < 0) return -1;
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) return 0;
    // A hang-up with data still queued is readable; without data it is a failure
    // that the following read reports.
    return 1;
  }
}

}  // namespace comm::io
