// A KQ-20 document core on the framework's fakes: scripted cards holding
// every block, a recording Modbus side, and the requests sent.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"
#include "support/document_harness.h"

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

struct Harness : fwtest::DocumentHarness<kq20::CKQ20DocCore> {
  RecordingModbus modbus;
  std::vector<std::uint32_t> remoteSets;

  explicit Harness(std::uint32_t remote = 0x7F000001) {
    link.remote = remote;
    Make(kq20::Profile(), fw::ModbusServices{modbus, [this](std::uint32_t a) { remoteSets.push_back(a); }});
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

// A page of KQ-20 on one scripted card, opened as node 0; the boxes of
// the opening are forgotten.
template <class Page>
struct PageFixture : fwtest::ModulePage<Harness, Page, AnsweringSite> {
  bool Open(const fwtest::FakeDevice& device) {
    if (!this->OpenPage(device)) return false;
    this->site.boxes.clear();
    return true;
  }
  fwtest::FakeDevice& Card() { return this->h.link.devices[0]; }
};

}  // namespace kq20test
