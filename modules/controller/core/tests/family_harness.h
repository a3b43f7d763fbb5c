// A family document core (the family's, or KQ-50's own) wired to the
// framework's fakes, with devices whose blocks have the family's sizes.
#pragma once

#include <utility>

#include "modules/controller/core/family_document_core.h"
#include "modules/controller/core/run_status.h"
#include "modules/controller/kq50/core/kq50_document_core.h"
#include "support/document_harness.h"

namespace ctltest {

using fwtest::Bytes;

inline std::uint16_t Word(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

// The controller's run state as the tests script it.
struct ScriptedPort : ctl::RunStatusPort {
  int openResult = 5;
  int responseResult = 1, replyFunction = 2, replyLength = 1;
  std::uint8_t replyByte = 0x00;
  int mode = 1;
  std::vector<std::string> calls;
  std::vector<int> modes;
  std::vector<std::uint8_t> requestData;

  int OpenModbusTcp(std::uint32_t addr) override {
    const auto* b = reinterpret_cast<const std::uint8_t*>(&addr);
    calls.push_back("tcp " + std::to_string(b[0]) + "." + std::to_string(b[1]) + "." +
                    std::to_string(b[2]) + "." + std::to_string(b[3]));
    return openResult;
  }
  int connectTimeoutMs = 3000;
  int ConnectTimeoutMs() override { return connectTimeoutMs; }
  int ConnectSelect(int, int ms) override {
    calls.push_back("connect select " + std::to_string(ms));
    return connectSelectResult;
  }
  int connectSelectResult = 1;  // 0: the address does not answer
  int FinishModbusTcp(int handle, comm::io::ReplyWait connectWait) override {
    calls.push_back("connect " + std::to_string(connectWait.LengthMs(0)));
    return connectResult < 0 ? connectResult : handle;
  }
  int connectResult = 0;  // below 0: the connect fails
  int OpenHostSerial() override {
    calls.push_back("serial");
    return openResult;
  }
  void Close(int linkType, int handle) override {
    calls.push_back("close " + std::to_string(linkType) + " " + std::to_string(handle));
  }
  int GetModbusMode() override { return mode; }
  void SetModbusMode(int m) override {
    mode = m;
    modes.push_back(m);
  }
  int Request(int linkType, int handle, int station, int function, const std::uint8_t* data,
              int length) override {
    calls.push_back("request " + std::to_string(linkType) + " " + std::to_string(handle) + " " +
                    std::to_string(station) + " " + std::to_string(function));
    requestData.assign(data, data + length);
    return 6;
  }
  int ReadSelect(int, int ms) override {
    calls.push_back("select " + std::to_string(ms));
    return selectResult;
  }
  int selectResult = 1;  // 0: the controller stays silent
  int Response(int, int, int* length, int* function, std::uint8_t* buffer) override {
    *length = replyLength;
    *function = replyFunction;
    buffer[0] = replyByte;
    return responseResult;
  }
};

// Message boxes recorded; a Yes/No question gets yesNoAnswer.
struct AnsweringFakeUi : fwtest::FakeUi {
  fw::BoxAnswer yesNoAnswer = fw::BoxAnswer::No;
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle style) override {
    FakeUi::MessageBox(id, text, style);
    return style == fw::BoxStyle::YesNoQuestion ? yesNoAnswer : fw::BoxAnswer::Ok;
  }
};

template <class Core>
struct CoreHarness : fwtest::DocumentHarness<Core, AnsweringFakeUi> {
  ScriptedPort runStatus;

  // linkType: what the host's settings say when the document is made.
  explicit CoreHarness(const fw::ModuleProfile& profile, int linkType = fw::kLinkEthernet,
                       const fw::LinkFraming* serialFraming = nullptr) {
    this->link.commType = linkType;
    this->Make(profile, serialFraming, &runStatus);
  }
};

// The family's core, and KQ-50's with its own search rule.
using FamilyHarness = CoreHarness<ctl::FamilyDocumentCore>;
using Kq50Harness = CoreHarness<kq50::DocumentCore>;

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


// A page of the family on node 0 of one scripted device.
template <typename Dlg>
struct FamilyPageHarness : fwtest::ModulePage<FamilyHarness, Dlg> {
  template <typename... Args>
  explicit FamilyPageHarness(const fw::ModuleProfile& profile, Args&&... args)
      : fwtest::ModulePage<FamilyHarness, Dlg>(fwtest::WithHarness{}, profile, std::forward<Args>(args)...) {}

  // The payloads of the write requests sent, in order.
  std::vector<Bytes> Writes() const {
    std::vector<Bytes> out;
    for (const auto& write : fwtest::BlockWrites(this->h.link)) out.push_back(write.second);
    return out;
  }
};

}  // namespace ctltest
