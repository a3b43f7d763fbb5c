// A KQ-10 document core on the framework's fakes: scripted KQ-10 devices
// holding every block, a recording Modbus side, and the requests sent.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"
#include "support/fake_page_site.h"
#include "support/fakes.h"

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

struct Harness {
  fwtest::FakeLink link;
  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
  NoModbus modbus;
  std::unique_ptr<kq10::CKQ10DocCore> doc;

  Harness() : Harness(nullptr) {}
  // A Modbus side of the test's own (it outlives the harness).
  explicit Harness(fw::ModbusLink* ownModbus) {
    doc = std::make_unique<kq10::CKQ10DocCore>(
        kq10::Profile(),
        fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"},
        fw::ModbusServices{ownModbus ? *ownModbus : modbus, [](std::uint32_t) {}});
    doc->OnNewDocument();
  }
  fw::ModuleConfigProtocol& protocol() { return doc->Protocol(); }
  fw::NodeTable& nodes() { return doc->Nodes(); }
  std::vector<int> BoxIds() const {
    std::vector<int> ids;
    for (const auto& b : ui.boxes) ids.push_back(b.id);
    return ids;
  }
  // Command and block of every request sent, "2:11" for a read of 0x11.
  std::vector<std::string> Requests() const {
    std::vector<std::string> out;
    for (const Bytes& r : link.sentRequests) {
      const auto h = fw::RequestHeader::FromBytes(r.data());
      char text[16];
      std::snprintf(text, sizeof text, "%u:%02X", h.CommandOrStatus(), h.BlockId());
      out.push_back(text);
    }
    return out;
  }
};

// A page of KQ-10 on one scripted device, opened as node 0.
template <class Page>
struct PageFixture {
  Harness h;
  fwtest::FakePageSite site;
  Page page;

  PageFixture() = default;
  explicit PageFixture(fw::ModbusLink& modbus) : h(&modbus) {}

  bool Open(const fwtest::FakeDevice& device) {
    h.link.devices = {device};
    h.doc->SearchModules();
    if (!h.doc->OpenNode(0)) return false;
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.OnInitDialog();
    h.link.sentRequests.clear();
    return true;
  }
  // The payloads of the writes sent, with their block ids.
  std::vector<std::pair<std::uint16_t, Bytes>> Writes() const {
    std::vector<std::pair<std::uint16_t, Bytes>> writes;
    for (const Bytes& r : h.link.sentRequests) {
      const auto header = fw::RequestHeader::FromBytes(r.data());
      if (header.CommandOrStatus() == fw::kCmdWrite)
        writes.emplace_back(header.BlockId(), Bytes(r.begin() + fw::RequestHeader::kSize, r.end()));
    }
    return writes;
  }
  std::vector<int> BoxIds() const {
    std::vector<int> ids;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }
};

}  // namespace kq10test
