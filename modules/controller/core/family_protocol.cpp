/*
 * Sets which reply statuses count as success for the family and how each link type carries a
 * request. Ethernet uses the framework's datagram framing; a serial link uses the framing given at
 * construction, which may be the tunnel framing here that passes bytes through unchanged.
 */
#include "modules/controller/core/family_protocol.h"

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/controller/core/family_profile.h"

namespace ctl {

namespace {

class TunnelFraming : public fw::LinkFraming {
 public:
  // The link opens the host's serial port with the host's settings.
  int Open(fw::DeviceLink& link, const fw::ModuleProfile&) const override {
    // A TunnelDeviceLink ignores these values and opens the port with the host's own settings.
    return link.OpenSerialEx(link.GetCOMPortNum(), 0, 8, 'N', 1);
  }
  void Close(fw::DeviceLink& link) const override { link.CloseSerial(); }
  std::size_t Frame(std::uint8_t*, std::size_t length, std::size_t) const override { return length; }
  // Nothing is stripped, so both values are the received count and the buffer is left as it is.
  std::optional<fw::UnframedReply> Unframe(std::uint8_t*, std::size_t received) const override {
    return fw::UnframedReply{received, received};
  }
  bool PollsBeforeReceive() const override { return false; }
  bool CollectsManySearchReplies() const override { return false; }
  bool RetriesSilentCommand() const override { return true; }
};

}  // namespace

const fw::LinkFraming& RegisterTunnelFraming() {
  // Built on the first call and kept until the program ends, so a stored pointer to it stays
  // valid.
  static const TunnelFraming framing;
  return framing;
}

FamilyProtocol::FamilyProtocol(const fw::ModuleProfile& profile, fw::NodeTable& nodes,
                               fw::ProtocolServices services, const fw::LinkFraming* serialFraming)
    : ModuleConfigProtocol(profile, nodes, services), m_serialFraming(serialFraming) {}

bool FamilyProtocol::WriteAcknowledged(std::uint16_t s) const {
  return s == 0x0005 || s == 0xC003 || s == 0xC005;
}

// Narrower than for a write: 0x0005 and 0xC005 acknowledge a write but not a read back.
bool FamilyProtocol::ReadBackAcknowledged(std::uint16_t s) const { return s == 0x0003 || s == 0xC003; }

bool FamilyProtocol::CommandAcknowledged(std::uint16_t command, std::uint16_t s) const {
  // The sum is an int: command 0x0010 is acknowledged by 0x0011, and 0xFFFF does not wrap round to
  // status 0.
  return s == command + 1 || s == 0x0005 || s == 0xC005;
}

// A null result means the link type cannot be used, as on serial when no framing was given.
const fw::LinkFraming* FamilyProtocol::FramingFor(int linkType) const {
  switch (linkType) {
    case fw::kLinkEthernet:
      return &fw::UdpDatagramFraming();
    case fw::kLinkSerial:
      return m_serialFraming;
    default:
      return nullptr;
  }
}

int FamilyProtocol::ReadPauseMs() { return kReadPauseMs; }

void FamilyProtocol::StoreCommandReply(fw::NodeRecord& node, std::uint16_t command) {
  if (command == fw::kCmdLogin && !CommandAcknowledged(command, LastReplyHeader().CommandOrStatus()))
    return;
  ModuleConfigProtocol::StoreCommandReply(node, command);
}

}  // namespace ctl
