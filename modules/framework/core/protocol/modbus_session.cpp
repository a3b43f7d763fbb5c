/*
 * Opens a Modbus link to a node, sends requests over it and hands out reply data only after
 * checking it against the request. Open picks TCP or serial by the device link's type and, for
 * TCP, points the communication library's remote address at the node; Close puts the saved address
 * back. Close therefore belongs after an Open that succeeded, with the link type unchanged in
 * between. ReadRegisters and ReadBits work out the reply's size and share Read, while Request
 * accepts a reply of varying length.
 */
#include "modules/framework/core/protocol/modbus_session.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <string>

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/deadline_wait.h"

namespace fw {
namespace {

// The largest data a Modbus reply's byte count can announce.
constexpr std::size_t kReplyBuffer = 256;

}  // namespace

int ModbusSession::AwaitReply(int replyWaitMs) {
  if (!m_s.progress) return m_s.link.ReadSelect(replyWaitMs);
  return SelectServing(replyWaitMs, [this](int ms) { return m_s.link.ReadSelect(ms); }, *m_s.progress);
}

bool ModbusSession::Open(const NodeRecord* node) {
  int result;
  switch (m_device.GetCommType()) {
    case kLinkEthernet: {
      // Only TCP needs the node, for its address; a serial link opens with a null node.
      if (!node) return false;
      const std::uint32_t address = htonl(node->IpAddress());
      result = m_s.link.OpenModbusTCPSocket(address);
      if (result >= 0) {
        // The address is saved and replaced only once the socket is open, so a failed Open leaves
        // it as it was. It is kept in host byte order, which is why Close converts it again.
        m_savedRemote = m_device.GetRemoteIPAddr();
        m_s.setRemoteIPAddr(address);
      }
      break;
    }
    case kLinkSerial: {
      // The whole name: ports above 9 keep their number.
      const std::string port = "COM" + std::to_string(m_device.GetCOMPortNum());
      result = m_s.link.OpenModbusSerial(port.c_str(), kSerialBaud, 8, 'N', 1, kModeRtu);
      break;
    }
    default:
      return false;
  }
  if (result < 0) {
    m_ui.MessageBox(m_cannotOpen.id, m_cannotOpen.text);
    return false;
  }
  return true;
}

bool ModbusSession::Close() {
  switch (m_device.GetCommType()) {
    case kLinkSerial:
      m_s.link.CloseSerial();
      return true;
    case kLinkEthernet:
      m_s.link.CloseSocket();
      m_s.setRemoteIPAddr(htonl(m_savedRemote));
      return true;
    default:
      return false;
  }
}

ModbusRead ModbusSession::ReadRegisters(int station, std::uint16_t first, std::uint16_t count,
                                        std::uint8_t* out, int replyWaitMs) {
  // Ten registers make a reply of 20 bytes. The reply buffer's 256 bytes limit one read to 128
  // registers.
  return Read(station, 3, first, count, 2u * count, out, replyWaitMs);
}

ModbusRead ModbusSession::ReadBits(int station, int function, std::uint16_t first,
                                   std::uint16_t count, std::uint8_t* out, int replyWaitMs) {
  // Rounds up to whole bytes: 10 bits need (10 + 7) / 8 = 2.
  return Read(station, function, first, count, (count + 7u) / 8u, out, replyWaitMs);
}

ModbusRead ModbusSession::Read(int station, int function, std::uint16_t first, std::uint16_t count,
                               std::size_t replyBytes, std::uint8_t* out, int replyWaitMs) {
  // Both numbers go out high byte first: first 258 and count 10 become 01 02 00 0A.
  const unsigned char request[4] = {static_cast<unsigned char>(first >> 8),
                                    static_cast<unsigned char>(first & 0xFF),
                                    static_cast<unsigned char>(count >> 8),
                                    static_cast<unsigned char>(count & 0xFF)};
  if (m_s.link.RequestData(station, function, request, 4) <= 0) return ModbusRead::NotSent;
  // A serial line's receive waits by itself.
  if (m_device.GetCommType() == kLinkEthernet && AwaitReply(replyWaitMs) == 0)
    return ModbusRead::NoValidReply;
  std::array<unsigned char, kReplyBuffer> reply{};
  int length = 0, answered = 0;
  const int n = m_s.link.ResponseData(&length, &answered, reply.data());
  // The size is checked against the buffer before the copy, and the returned count and the
  // reported length must both equal the expected bytes, so out is never partly filled.
  if (n <= 0 || answered != function || replyBytes > reply.size() ||
      static_cast<std::size_t>(n) != replyBytes || static_cast<std::size_t>(length) != replyBytes)
    return ModbusRead::NoValidReply;
  std::copy_n(reply.begin(), replyBytes, out);
  return ModbusRead::Ok;
}

ModbusRead ModbusSession::Request(int station, int function, std::span<const std::uint8_t> data,
                                  std::vector<std::uint8_t>& reply, int replyWaitMs) {
  // A Modbus message holds at most 253 bytes, one of them the function code, which leaves 252 for
  // data.
  if (data.size() > 252 ||
      m_s.link.RequestData(station, function, data.data(), static_cast<int>(data.size())) <= 0)
    return ModbusRead::NotSent;
  // Only 0, the elapsed wait, ends the request here; a negative result goes on to ResponseData,
  // whose own result then decides.
  if (m_device.GetCommType() == kLinkEthernet && AwaitReply(replyWaitMs) == 0)
    return ModbusRead::NoValidReply;
  std::array<unsigned char, kReplyBuffer> buffer{};
  int length = 0, answered = 0;
  const int n = m_s.link.ResponseData(&length, &answered, buffer.data());
  // Unlike in Read, a count of 0 is accepted and leaves reply empty with Ok. Negative counts are
  // ruled out first, so the cast to an unsigned size keeps the value.
  if (n < 0 || answered != function || static_cast<std::size_t>(n) > buffer.size())
    return ModbusRead::NoValidReply;
  reply.assign(buffer.begin(), buffer.begin() + n);
  return ModbusRead::Ok;
}

}  // namespace fw
