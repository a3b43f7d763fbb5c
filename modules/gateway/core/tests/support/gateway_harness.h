// The gateway family's test harness: a gateway document core on the
// framework's fakes (KQ-30's profile unless a variant gives its own), with
// scripted gateways and a recording Modbus link.
#pragma once

#include <cstring>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/gateway/core/gateway_document_core.h"
#include "modules/gateway/kq30/core/kq30_profile.h"
#include "support/document_harness.h"

namespace gwtest {

using fwtest::Bytes;

class FakeModbus : public fw::ModbusLink {
 public:
  int openResult = 0;
  std::vector<std::string> calls;
  int OpenModbusSerial(const char* port, int baud, int dataBits, char parity, int stopBits,
                       int mode) override {
    calls.push_back("serial " + std::string(port) + " " + std::to_string(baud) + " " +
                    std::to_string(dataBits) + parity + std::to_string(stopBits) + " " +
                    std::to_string(mode));
    return openResult;
  }
  int OpenModbusTCPSocket(std::uint32_t addr) override {
    std::uint8_t b[4];
    std::memcpy(b, &addr, 4);
    calls.push_back("tcp " + std::to_string(b[0]) + "." + std::to_string(b[1]) + "." +
                    std::to_string(b[2]) + "." + std::to_string(b[3]));
    return openResult;
  }
  int CloseSerial() override { calls.push_back("close serial"); return 0; }
  int CloseSocket() override { calls.push_back("close socket"); return 0; }
  // Requests answer from registers: the last request's registers, high byte first.
  int requestResult = 0;
  int readSelectResult = 1;
  std::map<std::uint16_t, std::uint16_t> registers;
  std::vector<std::string> requests;  // "station start count"
  int ReadSelect(int) override { return readSelectResult; }
  int RequestData(int station, int function, const unsigned char* data, int) override {
    m_function = function;
    m_start = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    m_count = static_cast<std::uint16_t>(data[2] << 8 | data[3]);
    requests.push_back(std::to_string(station) + " " + std::to_string(m_start) + " " +
                       std::to_string(m_count));
    return requestResult;
  }
  // As the library answers: the checked reply's data, its length and function.
  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    *length = 2 * m_count;
    *function = m_function;
    for (int i = 0; i < m_count; ++i) {
      auto it = registers.find(static_cast<std::uint16_t>(m_start + i));
      const std::uint16_t v = it == registers.end() ? 0 : it->second;
      buffer[2 * i] = static_cast<unsigned char>(v >> 8);
      buffer[2 * i + 1] = static_cast<unsigned char>(v & 0xFF);
    }
    return 2 * m_count;
  }

 private:
  std::uint16_t m_start = 0, m_count = 0;
  int m_function = 0;
};

// A gateway holding every block of its profile (KQ-30's unless another
// variant's is given); block 0 carries its name and address, the other blocks
// a pattern; firmware 1.55 sends all 80 bytes of a KQ-30 block 0.
inline fwtest::FakeDevice Gateway(std::uint8_t macLast, std::uint16_t firmware = 0x0155,
                                  std::uint16_t nodeNumber = 1,
                                  const fw::ModuleProfile& profile = kq30::Profile()) {
  fwtest::FakeDevice d;
  d.typeCode = profile.typeCode;
  d.mac = {0x00, 0x18, 0x23, 0x30, 0x00, macLast};
  d.ip = 0x7F000000u | macLast;
  d.firmware = firmware;
  for (const auto& layout : profile.blocks) {
    Bytes b(layout.size);
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(layout.id + i + 1);
    d.blocks[layout.id] = b;
  }
  d.blocks[11].resize(132);  // replies of block 11 carry more than the record keeps
  Bytes& b0 = d.blocks[0];
  std::fill(b0.begin() + 4, b0.begin() + 36, 0);
  const std::string name = "GW-" + std::to_string(macLast);
  std::memcpy(b0.data() + 4, name.data(), name.size());
  fw::PutBE32(b0.data() + 36, d.ip);
  // The node number: the big-endian header word at byte 28.
  d.nodeNumber = nodeNumber;
  return d;
}

struct Harness : fwtest::DocumentHarness<gw::GatewayDocumentCore> {
  FakeModbus modbus;
  std::vector<std::uint32_t> remoteSets;

  // Not explicit, so a fixture may leave its harness to aggregate
  // initialisation; another variant passes its own profile, and its own
  // protocol when it has one.
  Harness() : Harness(kq30::Profile()) {}
  explicit Harness(const fw::ModuleProfile& profile) { MakeGateway(profile); }
  template <class... Protocol>
  void MakeGateway(const fw::ModuleProfile& profile, Protocol&&... protocol) {
    Make(profile, fw::ModbusServices{modbus, [this](std::uint32_t a) { remoteSets.push_back(a); }},
         std::forward<Protocol>(protocol)...);
  }
  void FindAndChoose(int index) {
    doc->SearchModules();
    nodes().SetCurrentIndex(index);
    nodes().SetFirmwareNumber(index, fw::FirmwareNumber(nodes()[index].header.FirmwareVersion()));
  }
};

}  // namespace gwtest
