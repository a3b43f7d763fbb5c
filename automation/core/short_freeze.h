// A short freeze: the event queue not served for kFreezeSeconds while the
// main thread waits in the kernel on a peer or a file (a socket's reply, a
// read, a sleep between tries), as /proc/<pid>/task/<tid>/syscall tells.
// The user meets a window that neither repaints nor takes a key for that
// long; a longer one is a hang (hang_limit.h).
#pragma once

#include <optional>
#include <string>

namespace qrv::explore {

inline constexpr int kFreezeSeconds = 2;

// The wait a "syscall" line of /proc names ("poll", "recvfrom", "nanosleep"
// ...), or none for a thread that runs or is in any other call.
std::optional<std::string> PeerOrFileWait(const std::string& syscallLine);

}  // namespace qrv::explore
