/*
 * Adds a firmware-dependent wait to the gateway family's read pause and supplies the factory for
 * the protocol object that applies it.
 */
#include "modules/gateway/kq32/core/kq32_protocol.h"

#include "modules/gateway/kq32/core/kq32_profile.h"

namespace kq32 {

int Kq32Protocol::ReadPauseMs() {
  const int index = Nodes().CurrentIndex();
  // With no current node the firmware counts as 0, so the family's pause applies alone.
  const int firmware = index >= 0 ? Nodes().FirmwareNumberOf(index) : 0;
  const int pause = firmware > kLastSerialMonitorFirmware ? kReadSendPauseMs : 0;
  return pause + gw::GatewayProtocol::ReadPauseMs();
}

std::unique_ptr<fw::ModuleConfigProtocol> MakeProtocol(const fw::ModuleProfile& profile,
                                                       fw::NodeTable& nodes,
                                                       fw::ProtocolServices services) {
  return std::make_unique<Kq32Protocol>(profile, nodes, services);
}

}  // namespace kq32
