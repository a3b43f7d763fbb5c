// A network that answers KQ-90's search with what a fuzz input holds:
// datagrams for the probe, slot-word answers for the Modbus TCP reads and
// answers on the serial line. Shared by the fuzz target and its seed writer.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "modules/kq90/core/search_links.h"

namespace fuzz {

// Input: byte 0 bit 0 = serial link; then chunks [kind][length][bytes]:
// kind 0 a datagram, 1 the same with the request's transaction id put in,
// 2 a Modbus TCP answer, 3 a serial answer, 4 a Modbus TCP link that does
// not open.
enum Kq90Chunk : std::uint8_t {
  kDatagram = 0,
  kDatagramOfThisSearch = 1,
  kSlotAnswer = 2,
  kSerialAnswer = 3,
  kModbusRefused = 4,
};

class Kq90Network : public kq90::ProbeLink, public kq90::HostLink {
 public:
  explicit Kq90Network(const std::uint8_t* data, std::size_t size);

  int GetSocketConnNum() override { return 1; }
  int OpenSocket(int, std::uint32_t, int) override { return 1; }
  int OpenSerial(int, int port, int, int, int, int) override { return port; }
  void CloseSerial(int) override {}
  void CloseSocket(int) override {}
  int SendData(int, const std::uint8_t* data, int length) override;
  int ReadSelect(int, int) override { return m_datagrams.empty() ? 0 : 1; }
  int RecvData(int, std::uint8_t* buffer, int capacity) override;
  int Request(int, int, int, const std::uint8_t*, int length) override { return length; }
  int Response(int, std::uint8_t* buffer) override;

  int GetCommType() override { return m_serial ? 0 : 1; }
  int GetCOMPortNum() override { return 1; }
  std::uint32_t GetRemoteIPAddr() override { return 0xFFFFFFFF; }
  void SetRemoteIPAddr(std::uint32_t) override {}
  int GetModbusMode() override { return 2; }
  int GetCOMPortBaudrate() override { return 9600; }
  void GetCOMPortParam(int* d, int* p, int* s) override { *d = 8, *p = 0, *s = 1; }
  int GetCOMPortFormat() override { return 10; }
  int GetStationAddr() override { return 1; }
  int OpenModbusTCPSocket(std::uint32_t) override;
  int RequestData(int, int, const std::uint8_t*, int length) override { return length; }
  int ResponseData(std::uint8_t* buffer, int capacity) override;
  void CloseModbusSocket() override {}

 private:
  using Bytes = std::vector<std::uint8_t>;
  bool m_serial = false;
  std::deque<std::pair<bool, Bytes>> m_datagrams;  // (takes the id, bytes)
  std::deque<Bytes> m_slots, m_serialAnswers;
  int m_refusals = 0;
  std::uint8_t m_requestId[4] = {};
};

// The input the network above reads: a chunk appended.
void AppendKq90Chunk(std::vector<std::uint8_t>& input, Kq90Chunk kind, const std::vector<std::uint8_t>& bytes);

}  // namespace fuzz
