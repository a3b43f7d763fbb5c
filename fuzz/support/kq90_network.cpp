/*
 * Sorts an input's chunks into queues by kind, then plays each queue back in order, whatever was
 * requested. A receive on an empty queue returns 0, so a search meets silence once its chunks are
 * used up. SendData remembers four request bytes that RecvData may put into a datagram, and
 * AppendKq90Chunk writes the chunk form the constructor parses.
 */
#include "fuzz/support/kq90_network.h"

#include <algorithm>

namespace fuzz {

Kq90Network::Kq90Network(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  m_serial = (data[0] & 1) != 0;
  std::size_t at = 1;
  while (at + 2 <= size) {
    const std::uint8_t kind = data[at];
    // The length byte counts units of 8, cut to what is left: 3 with 20 bytes remaining gives 20,
    // not 24. The loop condition keeps the subtraction from wrapping.
    const std::size_t length = std::min<std::size_t>(data[at + 1] * 8u, size - at - 2);
    Bytes bytes(data + at + 2, data + at + 2 + length);
    at += 2 + length;
    // The remainder makes any byte a valid kind; 9 counts as a refusal.
    switch (kind % 5) {
      case kDatagram: m_datagrams.emplace_back(false, std::move(bytes)); break;
      case kDatagramOfThisSearch: m_datagrams.emplace_back(true, std::move(bytes)); break;
      case kSlotAnswer: m_slots.push_back(std::move(bytes)); break;
      case kSerialAnswer: m_serialAnswers.push_back(std::move(bytes)); break;
      default: ++m_refusals; break;
    }
  }
}

void AppendKq90Chunk(std::vector<std::uint8_t>& input, Kq90Chunk kind, const std::vector<std::uint8_t>& bytes) {
  // Lengths travel in units of 8 bytes; the bytes are padded to fit.
  const std::size_t units = (bytes.size() + 7) / 8;
  input.push_back(kind);
  // 13 bytes become 2 units, padded to 16; data past 255 units (2040 bytes) is cut off.
  input.push_back(static_cast<std::uint8_t>(std::min<std::size_t>(units, 255)));
  std::vector<std::uint8_t> padded = bytes;
  padded.resize(std::min<std::size_t>(units, 255) * 8, 0);
  input.insert(input.end(), padded.begin(), padded.end());
}

int Kq90Network::SendData(int, const std::uint8_t* data, int length) {
  // A request under 8 bytes leaves the former id in place.
  if (length >= 8) std::copy(data + 4, data + 8, m_requestId);
  return length;
}

int Kq90Network::RecvData(int, std::uint8_t* buffer, int capacity) {
  if (m_datagrams.empty()) return 0;
  auto [takesId, bytes] = std::move(m_datagrams.front());
  m_datagrams.pop_front();
  if (takesId && bytes.size() >= 8) std::copy(m_requestId, m_requestId + 4, bytes.begin() + 4);
  const int n = std::min(static_cast<int>(bytes.size()), capacity);
  std::copy_n(bytes.begin(), n, buffer);
  return n;
}

// No capacity is passed, so the caller's buffer must have room for 252 bytes.
int Kq90Network::Response(int, std::uint8_t* buffer) {
  if (m_serialAnswers.empty()) return 0;
  const Bytes bytes = std::move(m_serialAnswers.front());
  m_serialAnswers.pop_front();
  const int n = std::min(static_cast<int>(bytes.size()), 252);  // the library's most
  std::copy_n(bytes.begin(), n, buffer);
  return n;
}

int Kq90Network::OpenModbusTCPSocket(std::uint32_t) {
  // Only the number of refusals is kept, so they all come before the first successful open,
  // wherever they stood in the input.
  if (m_refusals > 0) {
    --m_refusals;
    return -1;
  }
  return 1;
}

int Kq90Network::ResponseData(std::uint8_t* buffer, int capacity) {
  if (m_slots.empty()) return 0;
  const Bytes bytes = std::move(m_slots.front());
  m_slots.pop_front();
  const int n = std::min(static_cast<int>(bytes.size()), capacity);
  std::copy_n(bytes.begin(), n, buffer);
  return n;
}

}  // namespace fuzz
