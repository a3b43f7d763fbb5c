/*
 * Gives the protocol two ways to carry a message, chosen by the host's link type. The serial one
 * appends a checksum byte and SLIP-encodes the buffer, and on receipt decodes first and checks the
 * sum after; the UDP one passes the bytes through unchanged. Neither class holds state, so one
 * constant object of each serves every caller.
 */
#include "modules/framework/core/protocol/link_framing.h"

#include <arpa/inet.h>

#include "comm/wire/slip.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace fw {
namespace {

constexpr int kSerialBaud = 19200;
constexpr int kUdp = 2;

class SerialSlip : public LinkFraming {
 public:
  int Open(DeviceLink& link, const ModuleProfile&) const override {
    return link.OpenSerialEx(link.GetCOMPortNum(), kSerialBaud, 8, 'N', 1);
  }
  void Close(DeviceLink& link) const override { link.CloseSerial(); }
  std::size_t Frame(std::uint8_t* buffer, std::size_t length, std::size_t capacity) const override {
    // One byte must be left for the checksum. SlipEncode gets the full capacity as well, because
    // escaping can lengthen the frame further.
    if (length >= capacity) return 0;
    buffer[length] = ChecksumByte(buffer, length);
    return SlipEncode(buffer, length + 1, capacity);
  }
  std::optional<UnframedReply> Unframe(std::uint8_t* buffer, std::size_t received) const override {
    const std::size_t n = SlipDecode(buffer, received);
    if (!ChecksumOk(buffer, n)) return std::nullopt;
    // With 21 decoded bytes the data length is 20 and the reply length 21.
    return UnframedReply{n - 1, n};
  }
  bool PollsBeforeReceive() const override { return false; }
  bool CollectsManySearchReplies() const override { return false; }
  bool RetriesSilentCommand() const override { return true; }
};

class UdpDatagrams : public LinkFraming {
 public:
  int Open(DeviceLink& link, const ModuleProfile& profile) const override {
    // GetRemoteIPAddr gives host byte order and OpenSocket takes network order, hence the
    // conversion.
    return link.OpenSocket(kUdp, htonl(link.GetRemoteIPAddr()), 0, profile.remotePort,
                           profile.socketOptions);
  }
  void Close(DeviceLink& link) const override { link.CloseSocket(); }
  std::size_t Frame(std::uint8_t*, std::size_t length, std::size_t) const override {
    return length;
  }
  std::optional<UnframedReply> Unframe(std::uint8_t*, std::size_t received) const override {
    return UnframedReply{received, received};
  }
  bool PollsBeforeReceive() const override { return true; }
  bool CollectsManySearchReplies() const override { return true; }
  bool RetriesSilentCommand() const override { return false; }
};

}  // namespace

const LinkFraming& SerialSlipFraming() {
  static const SerialSlip framing;
  return framing;
}

const LinkFraming& UdpDatagramFraming() {
  static const UdpDatagrams framing;
  return framing;
}

const LinkFraming* FramingForLinkType(int linkType) {
  switch (linkType) {
    case kLinkSerial:
      return &SerialSlipFraming();
    case kLinkEthernet:
      return &UdpDatagramFraming();
    // kLinkManager ends here too, so a caller must test for null before using the framing.
    default:
      return nullptr;
  }
}

}  // namespace fw
