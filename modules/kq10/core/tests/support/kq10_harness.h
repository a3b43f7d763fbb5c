// A KQ-10 document core on the framework's fakes: scripted KQ-10 devices
// holding every block, a recording Modbus side, and the requests sent.
#pragma once

#include <cstring>
#include <string>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"
#include "support/document_harness.h"

namespace kq10test {

using fwtest::Bytes;

// Opens succeed, requests fail.
struct NoModbus : fwtest::NoModbusLink {
  NoModbus() { openResult = 0; }
};

// A KQ-10 with every block: block 0 its name and address, the others a
// pattern; the node number travels high byte first as KQ-10 sends it.
inline fwtest::FakeDevice Kq10(std::uint8_t macLast, std::uint16_t firmware = 0x0106,
                               std::uint16_t nodeNumber = 1) {
  return fwtest::PatternedDevice(kq10::Profile(), 0x10, macLast, "KQ10-" + std::to_string(macLast), firmware, nodeNumber);
}

struct Harness : fwtest::DocumentHarness<kq10::CKQ10DocCore> {
  NoModbus modbus;

  Harness() : Harness(nullptr) {}
  // A Modbus side of the test's own (it outlives the harness).
  explicit Harness(fw::ModbusLink* ownModbus) {
    Make(kq10::Profile(), fw::ModbusServices{ownModbus ? *ownModbus : modbus, [](std::uint32_t) {}});
  }
};

// A page of KQ-10 on one scripted device, opened as node 0.
template <class Page>
struct PageFixture : fwtest::ModulePage<Harness, Page> {
  PageFixture() = default;
  explicit PageFixture(fw::ModbusLink& modbus)
      : fwtest::ModulePage<Harness, Page>(fwtest::WithHarness{}, &modbus) {}
  bool Open(const fwtest::FakeDevice& device) { return this->OpenPage(device); }
};

}  // namespace kq10test
