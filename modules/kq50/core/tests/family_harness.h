// A family document core (KQ-50, KQ-60 or KQ-61) wired to the framework's
// fakes, with devices whose blocks have the family's sizes.
#pragma once

#include <memory>

#include "modules/kq50/core/family_document_core.h"
#include "modules/kq50/core/family_profile.h"
#include "support/fakes.h"

namespace kq50test {

using fwtest::Bytes;

struct FamilyHarness {
  fwtest::FakeLink link;
  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
  std::unique_ptr<kq50::FamilyDocumentCore> doc;

  // linkType: what the host's settings say when the document is made.
  explicit FamilyHarness(const fw::ModuleProfile& profile, int linkType = fw::kLinkEthernet,
                         const fw::LinkFraming* serialFraming = nullptr) {
    link.commType = linkType;
    doc = std::make_unique<kq50::FamilyDocumentCore>(
        profile,
        fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"},
        serialFraming);
    doc->OnNewDocument();
  }
  fw::ModuleConfigProtocol& protocol() { return doc->Protocol(); }
  fw::NodeTable& nodes() { return doc->Nodes(); }
};

// A device of the profile's type with every block of the profile filled
// with a pattern (block 0: a name and the address).
inline fwtest::FakeDevice FamilyDevice(const fw::ModuleProfile& profile, std::uint8_t macLast,
                                       std::uint32_t ip, std::uint16_t firmware = 0x0120) {
  fwtest::FakeDevice d;
  d.typeCode = profile.typeCode;
  d.mac = {0x00, 0x18, 0x23, 0x50, 0x00, macLast};
  d.ip = ip;
  d.firmware = firmware;
  for (const fw::BlockLayout& b : profile.blocks) {
    Bytes bytes(b.size);
    for (std::size_t i = 4; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(b.id + i);
    if (b.id == 0) {
      std::fill(bytes.begin() + 4, bytes.begin() + 36, 0);
      bytes[4] = 'N';
      bytes[5] = static_cast<std::uint8_t>('0' + macLast % 10);
      bytes[36] = static_cast<std::uint8_t>(ip >> 24);
      bytes[37] = static_cast<std::uint8_t>(ip >> 16);
      bytes[38] = static_cast<std::uint8_t>(ip >> 8);
      bytes[39] = static_cast<std::uint8_t>(ip);
    }
    d.blocks[b.id] = bytes;
  }
  return d;
}

inline std::uint16_t Word(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

}  // namespace kq50test
