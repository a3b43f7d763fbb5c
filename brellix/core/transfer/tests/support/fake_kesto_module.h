// A BLX module behind a Kesto controller, as the controller route sees it:
// control registers 1, 11-19, 116-118 and the data window from 120 running
// the window frames on a data, a text and a group-list area. Every request,
// wait and sleep goes into one timeline; tamper lets a test spoil a reply.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "brellix/core/link_ports.h"
#include "brellix/core/services.h"
#include "brellix/core/transfer/controller_link.h"

namespace blxtest {

using Bytes = std::vector<std::uint8_t>;

class FakeKestoModule : public blx::ControllerLink, public blx::LinkPorts {
 public:
  struct Call {
    int function = 0, station = 0, position = 0, reg = 0, count = 0;
    Bytes data;
  };
  struct Reply {
    bool silent = false;
    int status = 1;
    Bytes payload;
  };

  std::map<std::uint32_t, std::uint8_t> data, text, groups;  // by byte address
  int pollsUntilDone = 1;  // polls of 117 that read 1 before it reads 2
  bool neverDone = false;
  Bytes firmware = {0x01, 0x05};
  Bytes status = Bytes(18, 0);
  std::vector<Call> requests;
  std::vector<std::string> timeline;  // "36/117", "35/120x40", "select 20", "sleep 40", "close-socket 1"
  std::function<void(const Call&, Reply&)> tamper;

  Bytes Area(const std::map<std::uint32_t, std::uint8_t>& area, std::uint32_t from, std::size_t n) const {
    Bytes out(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
      auto it = area.find(from + static_cast<std::uint32_t>(i));
      if (it != area.end()) out[i] = it->second;
    }
    return out;
  }
  void Preload(std::map<std::uint32_t, std::uint8_t>& area, std::uint32_t from, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) area[from + static_cast<std::uint32_t>(i)] = bytes[i];
  }
  // The window frames written, in order.
  std::vector<Bytes> Frames() const {
    std::vector<Bytes> out;
    for (const Call& r : requests)
      if (r.function == 36 && r.reg == 120) out.push_back(r.data);
    return out;
  }

  int RequestKestoCR(int, int, int station, int, int function, int position, int reg, int count,
                     const std::uint8_t* bytes) override {
    Call r{function, station, position, reg, count, {}};
    if (function == 36 && bytes) r.data.assign(bytes, bytes + 2 * count);
    requests.push_back(r);
    timeline.push_back(std::to_string(function) + "/" + std::to_string(reg) +
                       (function == 35 ? "x" + std::to_string(count) : ""));
    m_reply = Reply{};
    if (function == 36) Write(r);
    if (function == 35) Read(r);
    if (tamper) tamper(r, m_reply);
    return 0;
  }
  int ReadSelect(int, int ms) override {
    timeline.push_back("select " + std::to_string(ms));
    return selectFindsReply ? 1 : 0;
  }
  // The reply wait the route passed with each receive.
  std::vector<int> replyWaits;
  bool selectFindsReply = true;  // what ReadSelect reports
  int ResponseKestoCR(int, int, int* st, std::uint8_t* buffer, comm::io::ReplyWait replyWait) override {
    replyWaits.push_back(replyWait.LengthMs(0));
    if (m_reply.silent) {
      *st = 0;
      return -1;
    }
    *st = m_reply.status;
    std::copy(m_reply.payload.begin(), m_reply.payload.end(), buffer);
    return static_cast<int>(m_reply.payload.size());
  }
  void CloseSerial(int port) override { timeline.push_back("close-serial " + std::to_string(port)); }
  void CloseSocket(int conn) override { timeline.push_back("close-socket " + std::to_string(conn)); }

  // The controller's own Modbus answers: probe (function 0x67) words A, B
  // (empty: silent) and the extension list by its start register.
  Bytes probe = {0x00, 0x01, 0x00, 0x22};
  std::map<unsigned, Bytes> moduleLists;
  int openResult = 1;  // what OpenLink gives, -1 for a link that does not open
  int Request(int, int handle, int station, int function, const std::uint8_t* d, int length) override {
    Bytes bytes(d, d + length);
    timeline.push_back("modbus " + std::to_string(function) + " @" + std::to_string(station) + "/" +
                       std::to_string(handle) + (length >= 2 ? " " + std::to_string(U16(bytes, 0)) : ""));
    m_modbus = function == 0x67 ? probe : function == 3 && moduleLists.count(U16(bytes, 0)) ? moduleLists[U16(bytes, 0)] : Bytes{};
    m_function = function;
    return 0;
  }
  int Response(int, int, int* length, int* function, std::uint8_t* buffer, comm::io::ReplyWait replyWait) override {
    replyWaits.push_back(replyWait.LengthMs(0));
    if (m_modbus.empty()) return -1;
    std::copy(m_modbus.begin(), m_modbus.end(), buffer);
    *length = static_cast<int>(m_modbus.size());
    *function = m_function;
    return *length;
  }
  // The document's link opening: "open 0" serial, "open 1" TCP.
  int OpenSerial(int port, int, int, int) override {
    timeline.push_back("open 0");
    return openResult < 0 ? -1 : port;
  }
  int OpenTcp(std::uint32_t, int) override {
    timeline.push_back("open 1");
    return openResult;
  }

 private:
  static unsigned U16(const Bytes& b, std::size_t at) { return b.size() < at + 2 ? 0 : b[at] << 8 | b[at + 1]; }
  static unsigned U32(const Bytes& b, std::size_t at) { return U16(b, at) << 16 | U16(b, at + 2); }

  void Write(const Call& r) {
    if (r.reg == 120) m_window = r.data;
    if (r.reg == 117) m_state = 0;
    if (r.reg == 116 && U16(r.data, 0) == 1) Run();
  }
  void Read(const Call& r) {
    if (r.reg == 117) {
      if (m_state == 1 && !neverDone && --m_pollsLeft < 0) m_state = 2;
      m_reply.payload = {0, static_cast<std::uint8_t>(m_state)};
    } else if (r.reg == 120) {
      m_reply.payload = m_answer;
      m_reply.payload.resize(2 * static_cast<std::size_t>(r.count), 0);
    } else if (r.reg == 1) {
      m_reply.payload = firmware;
    } else if (r.reg == 11) {
      m_reply.payload = status;
    }
  }
  // Acts on the frame in the window and prepares its answer.
  void Run() {
    const Bytes& f = m_window;
    m_state = 1;
    m_pollsLeft = pollsUntilDone;
    const std::uint8_t code = f.size() > 1 ? f[1] : 0;
    m_answer = {0, code};
    switch (code) {
      case 0x10:
      case 0x69:
        Preload(code == 0x10 ? data : text, 2 * U16(f, 2), Bytes(f.begin() + 7, f.begin() + 7 + f[6]));
        break;
      case 0x03:
      case 0x67: {
        const Bytes d = Area(code == 0x03 ? data : text, 2 * U16(f, 2), 2 * U16(f, 4));
        m_answer.push_back(static_cast<std::uint8_t>(d.size()));
        m_answer.insert(m_answer.end(), d.begin(), d.end());
        break;
      }
      case 0x6B:
        Preload(groups, 2 * U32(f, 4), Bytes(f.begin() + 10, f.begin() + 10 + (U16(f, 2) - 6)));
        break;
      case 0x6A: {
        const Bytes d = Area(groups, 2 * U32(f, 4), 2 * U16(f, 8));
        m_answer.insert(m_answer.end(), {0, 0, 0, static_cast<std::uint8_t>(d.size())});
        m_answer.insert(m_answer.end(), d.begin(), d.end());
        break;
      }
      default:
        break;
    }
  }

  Bytes m_window, m_answer, m_modbus;
  int m_function = 0;
  int m_state = 0;
  int m_pollsLeft = 0;
  Reply m_reply;
};

// Sleeps go into the module's timeline, so waits and sleeps keep their order.
class TimelineClock : public blx::Clock {
 public:
  explicit TimelineClock(FakeKestoModule& module) : m_module(module) {}
  void Sleep(int ms) override { m_module.timeline.push_back("sleep " + std::to_string(ms)); }
  std::int64_t NowMs() override { return 0; }
  std::tm LocalTime() override { return {}; }

 private:
  FakeKestoModule& m_module;
};

}  // namespace blxtest
