// KQ-32 on the gateway family's scripted gateways: its profile, its own
// protocol (the read pause), and a gateway holding every KQ-32 block.
#pragma once

#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/gateway/kq32/core/kq32_profile.h"
#include "modules/gateway/kq32/core/kq32_protocol.h"

namespace kq32test {

using gwtest::Bytes;

inline fwtest::FakeDevice Gateway32(std::uint8_t macLast, std::uint16_t firmware = 0x0147,
                                    std::uint16_t nodeNumber = 1) {
  return gwtest::Gateway(macLast, firmware, nodeNumber, kq32::Profile());
}

struct Kq32Harness : gwtest::Harness {
  Kq32Harness() : gwtest::Harness(kq32::Profile()) { MakeGateway(kq32::Profile(), kq32::MakeProtocol); }
};

}  // namespace kq32test
