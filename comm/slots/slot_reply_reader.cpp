#include "comm/slots/slot_reply_reader.h"

#include <string>

#include "comm/slots/slot_words.h"

namespace comm::slots {
namespace {
// A reply longer than this is not a slot read's.
constexpr std::size_t kMaxReply = 1024;
}  // namespace

SlotReplyReader::SlotReplyReader(std::uint16_t transaction, int unit,
                                 const std::array<std::uint8_t, 4>& readData)
    : m_request(io::BuildRequest(io::ModbusFraming::Tcp, unit, kReadHoldingRegisters, readData.data(),
                                 readData.size(), transaction)),
      m_expect(io::ExpectationFor(unit, kReadHoldingRegisters, readData.data(), readData.size(), transaction)) {}

bool SlotReplyReader::Take(const std::uint8_t* bytes, std::size_t length,
                           std::optional<std::vector<std::uint8_t>>* data) {
  *data = std::nullopt;
  if (length > 0) m_received.insert(m_received.end(), bytes, bytes + length);
  io::ModbusReply reply;
  std::string error;
  switch (io::DecodeReply(io::ModbusFraming::Tcp, m_received.data(), m_received.size(), m_expect, &reply,
                          &error)) {
    case io::DecodeStatus::Complete:
      // A refusal (exception) carries no slot words.
      if (reply.exceptionCode == 0) *data = std::move(reply.data);
      return true;
    case io::DecodeStatus::Invalid:
    case io::DecodeStatus::Foreign:  // a new connection's first request has no earlier reply
      return true;
    case io::DecodeStatus::Incomplete:
      break;
  }
  return m_received.size() > kMaxReply;
}

}  // namespace comm::slots
