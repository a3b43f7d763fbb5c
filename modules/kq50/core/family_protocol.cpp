/*
 * Decides which status words count as success for writes, read-backs and commands, and which
 * framing a link type gets. Login replies pass the command rule before the base class may store
 * them.
 */
#include "modules/kq50/core/family_protocol.h"

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq50/core/family_profile.h"

namespace kq50 {

FamilyProtocol::FamilyProtocol(const fw::ModuleProfile& profile, fw::NodeTable& nodes,
                               fw::ProtocolServices services, const fw::LinkFraming* serialFraming)
    : ModuleConfigProtocol(profile, nodes, services), m_serialFraming(serialFraming) {}

bool FamilyProtocol::WriteAcknowledged(std::uint16_t s) const {
  return s == 0x0005 || s == 0xC003 || s == 0xC005;
}

bool FamilyProtocol::ReadBackAcknowledged(std::uint16_t s) const { return s == 0x0003 || s == 0xC003; }

bool FamilyProtocol::CommandAcknowledged(std::uint16_t command, std::uint16_t s) const {
  // A reply to command 0x0010 passes as 0x0011, 0x0005 or 0xC005. The sum is an int, so command
  // 0xFFFF does not wrap round to match status 0.
  return s == command + 1 || s == 0x0005 || s == 0xC005;
}

const fw::LinkFraming* FamilyProtocol::FramingFor(int linkType) const {
  switch (linkType) {
    case fw::kLinkEthernet:
      return &fw::UdpDatagramFraming();
    case fw::kLinkSerial:
      // Null when the constructor was given no framing, the same result as for an unknown link
      // type.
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

}  // namespace kq50
