// The family's rules of the module configuration protocol: which statuses
// acknowledge, the read pause, and how a serial link carries the requests
// (through the controller's registers; nullptr until a tunnel is given).
#pragma once

#include "modules/framework/core/protocol/module_config_protocol.h"

namespace ctl {

// A serial link through the controller's registers: the link carries each
// request whole and hands back the reply whole (no SLIP, no checksum), one
// controller at a time.
const fw::LinkFraming& RegisterTunnelFraming();

class FamilyProtocol : public fw::ModuleConfigProtocol {
 public:
  // serialFraming: how requests travel on a serial link; nullptr when the
  // module cannot open one.
  FamilyProtocol(const fw::ModuleProfile& profile, fw::NodeTable& nodes,
                 fw::ProtocolServices services, const fw::LinkFraming* serialFraming = nullptr);

 protected:
  bool WriteAcknowledged(std::uint16_t status) const override;
  bool ReadBackAcknowledged(std::uint16_t status) const override;
  bool CommandAcknowledged(std::uint16_t command, std::uint16_t status) const override;
  const fw::LinkFraming* FramingFor(int linkType) const override;
  int ReadPauseMs() override;
  // A refused login leaves the node's header as it was.
  void StoreCommandReply(fw::NodeRecord& node, std::uint16_t command) override;

 private:
  const fw::LinkFraming* m_serialFraming;
};

}  // namespace ctl
