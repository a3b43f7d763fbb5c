/*
 * Chooses the pause before a block read by link type.
 */
#include "modules/gateway/core/gateway_protocol.h"

#include "modules/gateway/core/gateway_profile.h"

namespace gw {

int GatewayProtocol::ReadPauseMs() { return IsSerialLink() ? kSerialReadPauseMs : 0; }

}  // namespace gw
