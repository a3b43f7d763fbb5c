// How the project's Timeout (Communication Setting) becomes the wait for one
// reply that every route passes with each receive.
#pragma once

#include <algorithm>

namespace blx {

// The shortest time-out Communication Setting offers, in milliseconds.
inline constexpr int kShortestReplyWait = 100;

// The least a controller on a serial line is given for a reply on the
// controller route: it answers at the end of its scan, and Modbus masters
// commonly wait half a second to a second.
inline constexpr int kSerialControllerReplyWait = 500;

// The reply wait passed to the library after a served wait in which no
// reply came: the shortest it takes, so a silent device costs the served
// wait alone.
inline constexpr int kNothingArrivedWait = 1;

// The project's Timeout as the wait for one reply, in milliseconds, at least
// shortest. A link block never set in Communication Setting holds less
// (Brellix.ini without the key reads 10), which the dialog shows as its
// shortest choice: the wait is that choice, so a module on a serial line
// still has time to answer. 0 or below gives 0, the library's own wait.
// Every route and link kind waits this long for a reply (the controller
// route on a serial line at least kSerialControllerReplyWait), and the
// manager route's resend pauses as long.
inline int ReplyWaitOf(int timeout, int shortest = kShortestReplyWait) {
  return timeout <= 0 ? 0 : std::max(timeout, shortest);
}

}  // namespace blx
