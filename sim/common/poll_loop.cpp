/*
 * Each turn builds two lists in step: polled[i] is the source behind fds[i], and the entries from
 * tcpFirst on belong to the TCP server. Both sections that touch shared state take the lock, and
 * only the wait runs without it.
 */
#include "sim/common/poll_loop.h"

#include <poll.h>
#include <unistd.h>

namespace simcommon {

void PollLoop::run() {
    while (running) {
        std::vector<pollfd> fds;
        std::vector<PollSource> polled;
        std::size_t tcpFirst;
        int timeout;
        {
            std::lock_guard lock(mutex);
            polled.push_back({wakeFd, [this] {
                                  char buf[16];
                                  while (read(wakeFd, buf, sizeof buf) > 0) {}
                              }});
            sources(polled);
            for (const PollSource& s : polled) fds.push_back({s.fd, POLLIN, 0});
            tcpFirst = fds.size();
            tcp.addPollFds(fds);
            // The 100 ms cap bounds the wait, so a cleared running flag is noticed without a
            // wake-up.
            timeout = tcp.msUntilWork(delayed.msUntilNext(100));
        }
        const int n = poll(fds.data(), fds.size(), timeout);
        std::lock_guard lock(mutex);
        for (std::size_t i = 0; n > 0 && i < tcpFirst; ++i)
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) polled[i].onReady();
        // Also called after a timeout, since requests from an earlier turn may still wait.
        tcp.serve(fds.data() + tcpFirst, fds.size() - tcpFirst);
        if (afterTurn) afterTurn();
        delayed.runDue();
    }
}

} // namespace simcommon
