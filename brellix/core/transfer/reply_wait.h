#pragma once

#include <algorithm>

namespace blx {

// The shortest time-out Communication Setting offers, in milliseconds.
inline constexpr int kShortestReplyWait = 100;

// The project's Timeout as the wait for one reply. A link block never set in
// Communication Setting holds less (Brellix.ini without the key reads 10),
// which the dialog shows as its shortest choice: the wait is that choice, so
// a module on a serial line still has time to answer. 0 or below leaves the
// library's own wait. Every route and link kind waits this long for a
// reply, and the manager route's resend pauses as long.
inline int ReplyWaitOf(int timeout) { return timeout <= 0 ? 0 : std::max(timeout, kShortestReplyWait); }

// The least a controller on a serial line is given for a reply on the
// controller route: it answers at the end of its scan, and Modbus masters
// commonly wait half a second to a second. A larger Timeout is the whole
// wait; 0 or below leaves the library's own wait.
inline constexpr int kSerialControllerReplyWait = 500;
inline int SerialControllerReplyWaitOf(int timeout) {
  return timeout <= 0 ? 0 : std::max(timeout, kSerialControllerReplyWait);
}

}  // namespace blx
