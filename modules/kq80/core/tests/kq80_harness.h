// A KQ-80 document core on the framework's scripted link, and a drive
// interface as that link plays it.
#pragma once

#include <memory>

#include "modules/kq80/core/kq80_document_core.h"
#include "modules/kq80/core/kq80_profile.h"
#include "support/fakes.h"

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

struct Kq80Harness {
  fwtest::FakeLink link;
  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
  std::unique_ptr<kq80::DocumentCore> doc;

  Kq80Harness() { Renew(); }
  void Renew() {
    doc = std::make_unique<kq80::DocumentCore>(
        kq80::Profile(),
        fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"});
    doc->OnNewDocument();
  }
  fw::ModuleConfigProtocol& protocol() { return doc->Protocol(); }
  fw::NodeTable& nodes() { return doc->Nodes(); }
};

}  // namespace kq80test
