// A network of Kesto controllers for KQ-90's search: each answers the
// datagram search with its header and block 0, and its slot words over
// Modbus TCP at its own address (or over the serial line). Replies are built
// byte by byte from the wire layout, not by the code under test.
#pragma once

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "modules/kq90/core/search_links.h"

namespace kq90test {

using Bytes = std::vector<std::uint8_t>;

struct Controller {
  std::uint16_t type = 0x0022;
  std::array<std::uint8_t, 6> mac{};
  std::uint32_t ip = 0;  // first octet in the top byte
  std::uint16_t slotRegister = 0xC608;  // where its eight slot words lie
  std::array<std::uint16_t, 8> words{};
  bool modbusOpens = true;
  std::uint16_t firmware = 0x0102;
  std::size_t replyLength = 100;  // bytes of its search reply
  std::uint32_t replyId = 0;      // answers with this transaction id when not 0
  // What its search reply carries as a password: block 0 bytes 48-51, and
  // the header's login code (bytes 20-23).
  std::array<std::uint8_t, 4> password{};
  std::array<std::uint8_t, 4> loginCode{};
};

inline std::string Hex(const std::uint8_t* p, int n) {
  std::string out;
  char b[4];
  for (int i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, i ? " %02X" : "%02X", p[i]);
    out += b;
  }
  return out;
}

inline std::string IpText(std::uint32_t ip) {
  return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." +
         std::to_string((ip >> 8) & 0xFF) + "." + std::to_string(ip & 0xFF);
}

// The search reply of a controller to a request: 36-byte header, then 64
// bytes of block 0 (name at 4, address at 36), cut to `length`.
inline Bytes SearchReply(const Controller& c, const std::uint8_t* request, std::size_t length = 100) {
  Bytes r(100, 0);
  r[0] = static_cast<std::uint8_t>(c.type >> 8);
  r[1] = static_cast<std::uint8_t>(c.type);
  r[2] = 0x00;
  r[3] = 0x01;
  for (int i = 4; i < 8; ++i) r[i] = request[i];  // transaction id
  r[8] = 0x00;
  r[9] = 0x01;  // search answered
  for (int i = 0; i < 6; ++i) r[10 + i] = c.mac[i];
  r[32] = static_cast<std::uint8_t>(c.firmware >> 8);
  r[33] = static_cast<std::uint8_t>(c.firmware);
  const char name[] = "PLC-7";
  for (std::size_t i = 0; i + 1 < sizeof name; ++i) r[36 + 4 + i] = static_cast<std::uint8_t>(name[i]);
  r[36 + 36] = static_cast<std::uint8_t>(c.ip >> 24);
  r[36 + 37] = static_cast<std::uint8_t>(c.ip >> 16);
  r[36 + 38] = static_cast<std::uint8_t>(c.ip >> 8);
  r[36 + 39] = static_cast<std::uint8_t>(c.ip);
  r[36 + 63] = 0x5A;  // last byte of block 0
  for (int i = 0; i < 4; ++i) {
    r[20 + i] = c.loginCode[i];
    r[36 + 48 + i] = c.password[i];
  }
  r.resize(length);
  return r;
}

class FakeNetwork : public kq90::ProbeLink, public kq90::HostLink {
 public:
  std::vector<Controller> controllers;
  // Controllers (by index) whose reply comes a second time.
  std::vector<int> repeated;
  std::vector<std::string> log;

  // Host link settings.
  int commType = 1, comPort = 3, baud = 9600, format = 10, modbusMode = 2, station = 1;
  int dataBits = 8, parity = 0, stopBits = 1;
  std::uint32_t remote = 0xFFFFFFFF;  // host order
  int udpOpen = 1, serialOpen = 3;
  // Serial: the controller on the line, and whether it answers the type query.
  int serialController = -1;
  bool serialAnswersType = true;
  std::vector<Bytes> sentRequests;

  // ProbeLink
  int GetSocketConnNum() override { return 1; }
  int OpenSocket(int conn, std::uint32_t addr, int port) override {
    log.push_back("udp-open " + std::to_string(conn) + " " + IpText(addr) + ":" + std::to_string(port));
    return udpOpen;
  }
  int OpenSerial(int mode, int port, int b, int d, int p, int s) override {
    log.push_back("serial-open mode " + std::to_string(mode) + " COM" + std::to_string(port) + " " +
                  std::to_string(b) + " " + std::to_string(d) + std::to_string(p) + std::to_string(s));
    return serialOpen;
  }
  void CloseSerial(int port) override { log.push_back("serial-close COM" + std::to_string(port)); }
  void CloseSocket(int conn) override { log.push_back("udp-close " + std::to_string(conn)); }
  int SendData(int, const std::uint8_t* data, int length) override {
    sentRequests.emplace_back(data, data + length);
    log.push_back("search-sent");
    for (const Controller& c : controllers) m_datagrams.push_back(ReplyOf(c, data));
    for (int i : repeated) m_datagrams.push_back(ReplyOf(controllers[static_cast<std::size_t>(i)], data));
    return length;
  }
  int ReadSelect(int, int ms) override {
    waits.push_back(ms);
    if (beforeSelect && m_datagrams.empty()) {
      if (auto datagram = beforeSelect(ms)) m_datagrams.push_back(*datagram);
    }
    return m_datagrams.empty() ? 0 : 1;
  }
  // A peer on a clock: called as a wait with nothing waiting begins, with
  // its time; the datagram that comes within it, if any.
  std::function<std::optional<Bytes>(int milliseconds)> beforeSelect;
  int RecvData(int, std::uint8_t* buffer, int capacity) override {
    if (m_datagrams.empty()) return 0;
    Bytes r = m_datagrams.front();
    m_datagrams.pop_front();
    const int n = std::min(static_cast<int>(r.size()), capacity);
    std::copy_n(r.begin(), n, buffer);
    return n;
  }
  int Request(int, int stationAddr, int function, const std::uint8_t* data, int length) override {
    log.push_back("serial-request " + std::to_string(stationAddr) + " fn " + std::to_string(function) + " " +
                  Hex(data, length));
    m_serialAnswer.clear();
    if (serialController < 0) return length;
    const Controller& c = controllers[static_cast<std::size_t>(serialController)];
    if (function == 0x67 && serialAnswersType) {
      m_serialAnswer = {0x00, 0x01, static_cast<std::uint8_t>(c.type >> 8), static_cast<std::uint8_t>(c.type)};
    } else if (function == 3) {
      m_serialAnswer = WordsAt(c, static_cast<std::uint16_t>(data[0] << 8 | data[1]));
    }
    return length;
  }
  int Response(int, std::uint8_t* buffer) override {
    if (m_serialAnswer.empty()) return 0;
    std::copy(m_serialAnswer.begin(), m_serialAnswer.end(), buffer);
    return static_cast<int>(m_serialAnswer.size());
  }

  // HostLink
  int GetCommType() override { return commType; }
  int GetCOMPortNum() override { return comPort; }
  std::uint32_t GetRemoteIPAddr() override { return remote; }
  void SetRemoteIPAddr(std::uint32_t addrNetworkOrder) override {
    log.push_back("set-remote " + IpText(ntohl(addrNetworkOrder)));
  }
  int GetModbusMode() override { return modbusMode; }
  int GetCOMPortBaudrate() override { return baud; }
  void GetCOMPortParam(int* d, int* p, int* s) override {
    *d = dataBits;
    *p = parity;
    *s = stopBits;
  }
  int GetCOMPortFormat() override { return format; }
  int GetStationAddr() override { return station; }
  int OpenModbusTCPSocket(std::uint32_t addrNetworkOrder) override {
    const std::uint32_t ip = ntohl(addrNetworkOrder);
    log.push_back("modbus-open " + IpText(ip));
    m_modbusAt = nullptr;
    for (const Controller& c : controllers)
      if (c.ip == ip && c.modbusOpens) m_modbusAt = &c;
    return m_modbusAt ? 1 : -1;
  }
  int RequestData(int stationAddr, int function, const std::uint8_t* data, int length) override {
    log.push_back("modbus-request " + std::to_string(stationAddr) + " fn " + std::to_string(function) + " " +
                  Hex(data, length));
    m_modbusAnswer = m_modbusAt && function == 3 ? WordsAt(*m_modbusAt, static_cast<std::uint16_t>(data[0] << 8 | data[1]))
                                                 : Bytes{};
    return m_modbusAt ? length : -1;
  }
  int ResponseData(std::uint8_t* buffer, int capacity) override {
    const int n = std::min(static_cast<int>(m_modbusAnswer.size()), capacity);
    std::copy_n(m_modbusAnswer.begin(), n, buffer);
    return n;
  }
  void CloseModbusSocket() override { log.push_back("modbus-close"); }

  std::vector<int> waits;

 private:
  static Bytes ReplyOf(const Controller& c, const std::uint8_t* request) {
    Bytes r = SearchReply(c, request, c.replyLength);
    if (c.replyId != 0 && r.size() >= 8) {
      for (int i = 0; i < 4; ++i) r[4 + i] = static_cast<std::uint8_t>(c.replyId >> (24 - 8 * i));
    }
    return r;
  }
  // Eight registers from start: the slot words where they lie, else zeros.
  static Bytes WordsAt(const Controller& c, std::uint16_t start) {
    Bytes out(16, 0);
    if (start != c.slotRegister) return out;
    for (int i = 0; i < 8; ++i) {
      out[2 * i] = static_cast<std::uint8_t>(c.words[i] >> 8);
      out[2 * i + 1] = static_cast<std::uint8_t>(c.words[i]);
    }
    return out;
  }
  std::deque<Bytes> m_datagrams;
  Bytes m_serialAnswer, m_modbusAnswer;
  const Controller* m_modbusAt = nullptr;
};

}  // namespace kq90test
