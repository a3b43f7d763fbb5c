// A KQ-20 document core on the framework's fakes: scripted cards holding
// every block, a recording Modbus side, and the requests sent.
#pragma once

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"
#include "support/fake_page_site.h"
#include "support/fakes.h"

namespace kq20test {

using fwtest::Bytes;

struct RecordingModbus : fw::ModbusLink {
  std::vector<std::string> calls;
  // The requests and replies go to this one when set (a scripted drive).
  fw::ModbusLink* peer = nullptr;
  int OpenModbusSerial(const char*, int, int, char, int, int) override {
    calls.push_back("serial");
    return 0;
  }
  int OpenModbusTCPSocket(std::uint32_t) override {
    calls.push_back("tcp");
    return 0;
  }
  int CloseSerial() override { return 0; }
  int CloseSocket() override {
    calls.push_back("close");
    return 0;
  }
  int ReadSelect(int ms) override { return peer ? peer->ReadSelect(ms) : 0; }
  int RequestData(int station, int function, const unsigned char* data, int length) override {
    return peer ? peer->RequestData(station, function, data, length) : -1;
  }
  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    return peer ? peer->ResponseData(length, function, buffer) : -1;
  }
};

// A card with every block: block 0 its name and address, the others a
// pattern; the node number as its label shows it.
inline fwtest::FakeDevice Kq20(std::uint8_t macLast, std::uint16_t firmware = 0x0107,
                               std::uint16_t nodeNumber = 1) {
  return fwtest::PatternedDevice(kq20::Profile(), 0x20, macLast, "Drive-" + std::to_string(macLast), firmware, nodeNumber);
}

struct Harness {
  fwtest::FakeLink link;
  fwtest::FakePacer pacer;
  fwtest::FakeProgress progress;
  fwtest::FakeUi ui;
  fwtest::FakeHost host;
  fwtest::MemoryStateBuffer state;
  fwtest::TempDir dir;
  RecordingModbus modbus;
  std::vector<std::uint32_t> remoteSets;
  std::unique_ptr<kq20::CKQ20DocCore> doc;

  explicit Harness(std::uint32_t remote = 0x7F000001) {
    link.remote = remote;
    doc = std::make_unique<kq20::CKQ20DocCore>(
        kq20::Profile(),
        fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"},
        fw::ModbusServices{modbus, [this](std::uint32_t a) { remoteSets.push_back(a); }});
    doc->OnNewDocument();
  }
  fw::ModuleConfigProtocol& protocol() { return doc->Protocol(); }
  fw::NodeTable& nodes() { return doc->Nodes(); }
  std::vector<int> BoxIds() const {
    std::vector<int> ids;
    for (const auto& b : ui.boxes) ids.push_back(b.id);
    return ids;
  }
  // Command and block of every request sent, "2:2A" for a read of 0x2A.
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

// A page window that answers questions as told.
struct AnsweringSite : fwtest::FakePageSite {
  fw::BoxAnswer answer = fw::BoxAnswer::Ok;
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle style) override {
    fwtest::FakePageSite::MessageBox(id, text, style);
    return style == fw::BoxStyle::Ok ? fw::BoxAnswer::Ok : answer;
  }
};

// A page of KQ-20 on one scripted card, opened as node 0.
template <class Page>
struct PageFixture {
  Harness h;
  AnsweringSite site;
  Page page;

  bool Open(const fwtest::FakeDevice& device) {
    h.link.devices = {device};
    h.doc->SearchModules();
    if (!h.doc->OpenNode(0)) return false;
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.OnInitDialog();
    h.link.sentRequests.clear();
    site.boxes.clear();
    return true;
  }
  fwtest::FakeDevice& Card() { return h.link.devices[0]; }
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

}  // namespace kq20test
