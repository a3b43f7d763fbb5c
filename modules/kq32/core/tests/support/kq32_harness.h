// KQ-32 on the gateway family's scripted gateways: its profile, its own
// protocol (the read pause), and a gateway holding every KQ-32 block.
#pragma once

#include "modules/gateway/core/tests/support/gateway_harness.h"
#include "modules/kq32/core/kq32_profile.h"
#include "modules/kq32/core/kq32_protocol.h"

namespace kq32test {

using gwtest::Bytes;

inline fwtest::FakeDevice Gateway32(std::uint8_t macLast, std::uint16_t firmware = 0x0147,
                                    std::uint16_t nodeNumber = 1) {
  return gwtest::Gateway(macLast, firmware, nodeNumber, kq32::Profile());
}

struct Kq32Harness : gwtest::Harness {
  Kq32Harness() : gwtest::Harness(kq32::Profile()) {
    doc = std::make_unique<gw::GatewayDocumentCore>(
        kq32::Profile(),
        fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"},
        fw::ModbusServices{modbus, [this](std::uint32_t a) { remoteSets.push_back(a); }},
        kq32::MakeProtocol);
    doc->OnNewDocument();
  }
};

}  // namespace kq32test
