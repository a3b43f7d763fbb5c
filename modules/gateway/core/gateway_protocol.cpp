#include "modules/gateway/core/gateway_protocol.h"

#include "modules/gateway/core/gateway_profile.h"

namespace gw {

bool GatewayProtocol::WriteAcknowledged(std::uint16_t status) const {
  return status == fw::kStatusWriteOk || status == fw::kStatusWriteOkFlagged;
}

int GatewayProtocol::ReadPauseMs() { return IsSerialLink() ? kSerialReadPauseMs : 0; }

}  // namespace gw
