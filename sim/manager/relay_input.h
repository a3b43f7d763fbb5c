// What a connection to the manager sent so far, taken apart: its first four
// bytes say whether it asks for the port or relays frames; then come whole
// messages. Kept apart from the sockets so that it can be fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "comm/io/manager_protocol.h"

namespace qrvmanager {

enum class ConnectionRole { Unknown, Query, Relay };

enum class InputVerdict {
  Wait,       // nothing whole yet
  PortQuery,  // the 8-byte port query arrived (and was taken off)
  Messages,   // *messages holds whole messages taken off
  Refused,    // bytes that are no query and no message: drop the peer
};

// Decides the role on the first four bytes, then takes whole messages off
// the front of in, at most maxMessages. Messages before refused bytes are
// still handed out with Refused.
InputVerdict ParseClientInput(ConnectionRole& role, std::vector<std::uint8_t>& in,
                              std::size_t maxMessages, std::vector<comm::io::ManagerMessage>* messages);

}  // namespace qrvmanager
