// A KQ-80 document core on the framework's scripted link, and a drive
// interface as that link plays it.
#pragma once

#include "modules/controller/kq80/core/kq80_document_core.h"
#include "modules/controller/kq80/core/kq80_profile.h"
#include "support/document_harness.h"

namespace kq80test {

inline fwtest::FakeDevice Drive(std::uint8_t macLast, std::uint32_t ip) {
  fwtest::FakeDevice d;
  d.typeCode = 0x6030;
  d.mac = {0x00, 0x18, 0x23, 0x80, 0x00, macLast};
  d.ip = ip;
  d.firmware = 0x0100;
  // Both blocks at their KQ-80 sizes.
  d.BlockBytes(0);
  d.blocks[6] = fwtest::Bytes(72, 0);
  return d;
}

struct Kq80Harness : fwtest::DocumentHarness<kq80::DocumentCore> {
  Kq80Harness() { Renew(); }
  void Renew() { Make(kq80::Profile()); }
};

}  // namespace kq80test
