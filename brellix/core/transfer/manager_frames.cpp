/*
 * Lays a request's fields out as the 15 header bytes of its frame and picks a reply's 9 header
 * bytes apart. Encoding shifts bytes out one by one, so the host's byte order does not matter
 * there.
 */
#include "brellix/core/transfer/manager_frames.h"

#include <cstring>

namespace blx {

void ManagerRequest::Reset() {
  const std::uint16_t keptCount = byteCount;
  *this = ManagerRequest{};
  byteCount = keptCount;
}

int ManagerRequest::Encode(std::uint8_t* out) const {
  out[0] = station;
  out[1] = static_cast<std::uint8_t>(tag >> 8);
  out[2] = static_cast<std::uint8_t>(tag);
  out[3] = static_cast<std::uint8_t>(byteCount >> 8);
  out[4] = static_cast<std::uint8_t>(byteCount);
  out[5] = rack;
  out[6] = slot;
  out[7] = static_cast<std::uint8_t>(command >> 8);
  out[8] = static_cast<std::uint8_t>(command);
  for (int i = 0; i < 4; ++i) out[9 + i] = static_cast<std::uint8_t>(address >> (24 - 8 * i));
  out[13] = static_cast<std::uint8_t>(wordCount >> 8);
  out[14] = static_cast<std::uint8_t>(wordCount);
  return kManagerRequestHeader;
}

int ManagerReply::ParseHeader(const std::uint8_t* reply) {
  station = reply[0];
  // Copied raw: frame bytes 42 53 become 0x5342 on a little-endian host, so comparing with a
  // request's tag needs a swap.
  std::memcpy(&tag, reply + 1, 2);
  std::memcpy(&byteCount, reply + 3, 2);
  rack = reply[5];
  slot = reply[6];
  std::memcpy(&unused, reply + 7, 2);
  return kManagerReplyHeader;
}

}  // namespace blx
