#pragma once
// A simulator's background loop: under its lock it gathers what to wait on
// (the wake pipe first, then its own sockets and lines, then the Modbus TCP
// side), polls without the lock, then under the lock hands each ready
// source to its handler, serves the TCP side, runs its after-turn step (a
// serial line's pause ends stale input) and the replies that are due.
#include "sim/common/delayed_sends.h"
#include "sim/common/modbus_tcp_server.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace simcommon {

struct PollSource {
    int fd = -1;
    // Called on POLLIN, POLLHUP or POLLERR; a serial line only wakes the loop
    // and is read by the after-turn step, which times its pause from that read.
    std::function<void()> onReady;
};

struct PollLoop {
    std::atomic<bool>& running;
    std::mutex& mutex;
    int wakeFd;  // the read end of the pipe that stop() writes to
    ModbusTcpServer& tcp;
    DelayedSends& delayed;
    std::function<void(std::vector<PollSource>&)> sources;  // appends the simulator's own
    std::function<void()> afterTurn;

    // Turns until running is cleared.
    void run();
};

} // namespace simcommon
