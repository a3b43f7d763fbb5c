// KQ-32 on the gateway protocol: above firmware 1.46 every block read
// pauses 100 ms after its send before the reply is awaited (on a serial
// link before the family's 400 ms wait as well).
#pragma once

#include <memory>

#include "modules/gateway/core/gateway_protocol.h"

namespace kq32 {

inline constexpr int kReadSendPauseMs = 100;

class Kq32Protocol : public gw::GatewayProtocol {
 public:
  using gw::GatewayProtocol::GatewayProtocol;

 protected:
  int ReadPauseMs() override;
};

// The document core's protocol factory for KQ-32.
std::unique_ptr<fw::ModuleConfigProtocol> MakeProtocol(const fw::ModuleProfile& profile,
                                                       fw::NodeTable& nodes,
                                                       fw::ProtocolServices services);

}  // namespace kq32
