/*
 * Keeps a request header as its 36 wire bytes and converts fields only when they are read or set,
 * so bytes without a setter survive a round trip through FromBytes or Serialize unchanged.
 */
#include "comm/wire/request_header.h"

#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "platform/archive.h"

namespace comm::wire {

LoginCode LoginCodeFromPassword(const std::string& password) {
  LoginCode code{};
  // "ABCDEF" gives "ABCD"; "AB" gives 41 42 00 00, as the code starts zeroed.
  std::copy_n(password.begin(), std::min<std::size_t>(password.size(), code.size()), code.begin());
  return code;
}

RequestHeader RequestHeader::FromBytes(const std::uint8_t* data) {
  RequestHeader h;
  std::memcpy(h.bytes_.data(), data, kSize);
  return h;
}

// The offset is not checked: a 16-bit field must start at 34 or lower.
std::uint16_t RequestHeader::Get16(std::size_t off) const { return GetBE16(&bytes_[off]); }
void RequestHeader::Put16(std::size_t off, std::uint16_t v) { PutBE16(&bytes_[off], v); }

std::uint32_t RequestHeader::TransactionId() const { return GetBE32(&bytes_[kTransactionOffset]); }
void RequestHeader::SetTransactionId(std::uint32_t v) { PutBE32(&bytes_[kTransactionOffset], v); }

MacAddress RequestHeader::Mac() const {
  MacAddress mac;
  std::memcpy(mac.data(), &bytes_[kMacOffset], mac.size());
  return mac;
}
void RequestHeader::SetMac(const MacAddress& mac) {
  std::memcpy(&bytes_[kMacOffset], mac.data(), mac.size());
}

LoginCode RequestHeader::Code() const {
  LoginCode code;
  std::memcpy(code.data(), &bytes_[kLoginCodeOffset], code.size());
  return code;
}
void RequestHeader::SetCode(const LoginCode& code) {
  std::memcpy(&bytes_[kLoginCodeOffset], code.data(), code.size());
}

void RequestHeader::ClearNodeFields() {
  // The block id at 16 is zeroed too, so set it after this call. The command before the range and
  // the end word at 34 stay.
  std::fill(bytes_.begin() + kMacOffset, bytes_.begin() + kEndOffset, 0);
}
void RequestHeader::ClearLoginFields() {
  // Zeroes bytes 18 to 23: two of state, four of code.
  std::fill(bytes_.begin() + kLoginStateOffset, bytes_.begin() + kLoginCodeOffset + 4, 0);
}

void RequestHeader::Serialize(platform::ArchiveWriter& ar) const {
  ar.WriteBytes(bytes_.data(), bytes_.size());
}
bool RequestHeader::Serialize(platform::ArchiveReader& ar) {
  // Reading into a local array first leaves the header as it was when the archive runs short.
  std::array<std::uint8_t, kSize> in;
  if (!ar.ReadBytes(in.data(), in.size())) return false;
  bytes_ = in;
  return true;
}

}  // namespace comm::wire
