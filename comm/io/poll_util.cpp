#include <poll.h>

#include <cerrno>

#include "comm/io/byte_link.h"
#include "comm/io/reply_wait.h"

namespace comm::io {

int PollReadable(int fd, int timeoutMs) {
  if (fd < 0) return -1;
  const ReplyWait deadline(timeoutMs, 0);
  pollfd p{fd, POLLIN, 0};
  for (;;) {
    int r = ::poll(&p, 1, deadline.LeftMs());
    if (r < 0 && errno == EINTR) continue;  // the rest of the time, not the whole again
    if (r < 0) return -1;
    if (r == 0) return 0;
    // A hang-up with data still queued is readable; without data it is a failure
    // that the following read reports.
    return 1;
  }
}

long ReadWithin(int fd, int timeoutMs, const std::function<long()>& read) {
  const ReplyWait deadline(timeoutMs, 0);
  for (;;) {
    const int ready = PollReadable(fd, deadline.LeftMs());
    if (ready < 0) return -1;
    if (ready == 0) return kReadTimedOut;
    const long n = read();
    if (n >= 0) return n;
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return -1;
    // Readable, yet nothing to read: someone else took it, or a signal came.
    if (deadline.Passed()) return kReadTimedOut;
  }
}

}  // namespace comm::io
