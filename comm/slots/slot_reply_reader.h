// A controller's reply to the slot read as it arrives on its Modbus TCP
// connection, in pieces of any size: checked against the request (MBAP
// transaction, unit, function, 16 data bytes) before a byte is used.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "comm/io/modbus_frame.h"

namespace comm::slots {

class SlotReplyReader {
 public:
  // The Modbus TCP frame of the slot read and the reply it asks for.
  SlotReplyReader(std::uint16_t transaction, int unit, const std::array<std::uint8_t, 4>& readData);

  const std::vector<std::uint8_t>& Request() const { return m_request; }
  // Takes the next bytes received; true when the reply has ended: *data is
  // then its data bytes, or nullopt for a refusal, a frame that does not
  // answer the request or one too long to be a slot read's.
  bool Take(const std::uint8_t* bytes, std::size_t length,
            std::optional<std::vector<std::uint8_t>>* data);

 private:
  std::vector<std::uint8_t> m_request;
  io::ModbusExpectation m_expect;
  std::vector<std::uint8_t> m_received;
};

}  // namespace comm::slots
