// How the module configuration protocol's requests and replies travel on a
// document's link. A serial line carries SLIP frames with a checksum byte
// and answers one device at a time; UDP carries plain datagrams and a
// broadcast search collects many replies. A module whose devices sit behind
// another device (a register tunnel through a controller) brings its own
// framing through ModuleConfigProtocol::FramingFor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "modules/framework/core/protocol/device_link.h"

namespace fw {

struct ModuleProfile;

// The bytes of a received reply once unframed.
struct UnframedReply {
  std::size_t dataLength = 0;   // header and block
  std::size_t replyLength = 0;  // what the reply counts as (a serial checksum included)
};

class LinkFraming {
 public:
  virtual ~LinkFraming() = default;

  // Negative when the link does not open.
  virtual int Open(DeviceLink& link, const ModuleProfile& profile) const = 0;
  virtual void Close(DeviceLink& link) const = 0;

  // Frames buffer[0, length) in place; the length to send, 0 when it does
  // not fit into capacity.
  virtual std::size_t Frame(std::uint8_t* buffer, std::size_t length,
                            std::size_t capacity) const = 0;
  // Unframes received bytes in place; nullopt when they are no reply.
  virtual std::optional<UnframedReply> Unframe(std::uint8_t* buffer, std::size_t received) const = 0;

  // True when the link is asked whether a reply waits before it is read
  // (a serial line's receive waits by itself).
  virtual bool PollsBeforeReceive() const = 0;
  // True when one search pass may bring replies of many devices.
  virtual bool CollectsManySearchReplies() const = 0;
  // True when a command that got no answer at all is tried again.
  virtual bool RetriesSilentCommand() const = 0;
};

// Checksum byte and SLIP on the configured COM port (19200 8N1).
const LinkFraming& SerialSlipFraming();
// Datagrams to the configured remote address and the module's port.
const LinkFraming& UdpDatagramFraming();

// The framing of a link type of the host's settings; nullptr for a type
// the protocol cannot open.
const LinkFraming* FramingForLinkType(int linkType);

}  // namespace fw
