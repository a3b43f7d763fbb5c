// One reply wait of 100 ms on every link kind against a device that answers
// at once, late, never, with a stream of whole replies to other requests,
// or with a reply that trickles in a byte at a time after a plausible head.
// The wait ends at its deadline: a reply begun by then may take what its
// remaining bytes take on the wire (19200 baud, 8N1: 0.52 ms a character)
// plus one gap; replies to other requests extend nothing. The device is a
// thread of the test on a loopback socket or a pseudo-terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "comm/io/manager_protocol.h"
#include "comm/ravlink.h"
#include "support/loopback_listener.h"
#include "support/test_env.h"

namespace {

namespace io = comm::io;
using Bytes = std::vector<std::uint8_t>;
using Clock = std::chrono::steady_clock;

enum class Link { kModbusTcp, kModbusRtu, kModbusAscii, kManagerRtu, kManagerAscii, kManagerSocket };
enum class Device { kAtOnce, kLate, kNever, kForeignStream, kTrickle };

constexpr int kWaitMs = 100;
constexpr int kComPort = 8;
constexpr int kStation = 1;
// Read two holding registers from 0x0010.
const std::uint8_t kReadRequest[4] = {0x00, 0x10, 0x00, 0x02};
// A manager-route read of one word at 0x101 of rack 1, slot 2, station 1.
const std::uint8_t kManagerRequest[15] = {0x01, 0x42, 0x54, 0x00, 0x0A, 0x01, 0x02, 0x00,
                                          0x04, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01};

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

bool Serial(Link l) { return l != Link::kModbusTcp && l != Link::kManagerSocket; }
bool Manager(Link l) { return l == Link::kManagerRtu || l == Link::kManagerAscii || l == Link::kManagerSocket; }

std::string LinkName(Link l) {
  switch (l) {
    case Link::kModbusTcp: return "ModbusTcp";
    case Link::kModbusRtu: return "ModbusRtu";
    case Link::kModbusAscii: return "ModbusAscii";
    case Link::kManagerRtu: return "ManagerFramesRtu";
    case Link::kManagerAscii: return "ManagerFramesAscii";
    case Link::kManagerSocket: return "ManagerSocket";
  }
  return "";
}

std::string DeviceName(Device d) {
  switch (d) {
    case Device::kAtOnce: return "AtOnce";
    case Device::kLate: return "Late";
    case Device::kNever: return "Never";
    case Device::kForeignStream: return "ForeignReplyStream";
    case Device::kTrickle: return "TrickledReply";
  }
  return "";
}

io::ManagerMessage ManagerStatus() {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Status;
  m.status = io::kManagerDelivered;
  return m;
}

io::ManagerMessage ManagerData() {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Data;
  m.status = io::kManagerDelivered;
  m.payload = {0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08};
  return m;
}

// What the device sends on each link. tid: the request's transaction id
// (Modbus TCP only).
struct Script {
  Bytes reply;    // the answer to the request
  Bytes foreign;  // a whole reply to another request
  Bytes head;     // a plausible head claiming a long reply; then zero bytes trickle
  std::uint8_t trickle = 0x00;
  Bytes rest;  // when set, what trickles instead: the rest of the reply
};

Script ScriptFor(Link link, std::uint16_t tid) {
  const std::uint8_t hi = tid >> 8, lo = tid & 0xFF;
  switch (link) {
    case Link::kModbusTcp:
      return {{hi, lo, 0x00, 0x00, 0x00, 0x07, 0x01, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78},
              {static_cast<std::uint8_t>(hi + 1), lo, 0x00, 0x00, 0x00, 0x07, 0x01, 0x03, 0x04, 0x12, 0x34, 0x56,
               0x78},
              {hi, lo, 0x00, 0x00, 0x00, 0xFE, 0x01, 0x03, 0xFA}};
    case Link::kModbusRtu:
      return {{0x01, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78, 0x81, 0x07},
              {0x02, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78, 0xB2, 0x07},  // station 2
              {0x01, 0x03, 0xFA}};
    case Link::kModbusAscii:
      return {Text(":01030412345678E4\r\n"), Text(":02030412345678E3\r\n"), Text(":0103FA"), '0'};
    case Link::kManagerRtu:
      return {{0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x71, 0x82},
              {0x02, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x7E, 0xC6},
              {0x01, 0x42, 0x54, 0x00, 0xFA}};
    case Link::kManagerAscii:
      return {Text(":014254000601020000010857\r\n"), Text(":024254000601020000010856\r\n"), Text(":01425400FA"),
              '0'};
    case Link::kManagerSocket: {
      Script s;
      s.reply = io::EncodeManagerMessage(ManagerData());
      s.foreign = io::EncodeManagerMessage(ManagerStatus());  // "delivered", over and over
      s.head = Bytes(s.reply.begin(), s.reply.begin() + 3);
      s.rest = Bytes(s.reply.begin() + 3, s.reply.end());
      return s;
    }
  }
  return {};
}

// The device: reads the request, then behaves as asked until told to stop.
class ScriptedDevice {
 public:
  ScriptedDevice(int fd, Link link, Device how) : m_fd(fd), m_link(link), m_how(how) {
    m_thread = std::thread([this] { Run(); });
  }
  ~ScriptedDevice() { Stop(); }
  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  bool SawRequest() const { return m_sawRequest; }

 private:
  void Write(const Bytes& b) {
    if (!b.empty() && ::write(m_fd, b.data(), b.size()) < 0) m_stop = true;
  }
  bool Sleep(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
      if (m_stop) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return !m_stop;
  }
  void Run() {
    ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) | O_NONBLOCK);  // a full link never blocks the device
    Bytes request;
    std::uint8_t chunk[512];
    pollfd p{m_fd, POLLIN, 0};
    // The whole request: it arrives at once on loopback and the pty.
    while (!m_stop && request.empty()) {
      if (::poll(&p, 1, 20) <= 0) continue;
      const ssize_t n = ::read(m_fd, chunk, sizeof chunk);
      if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (n <= 0) return;
      request.assign(chunk, chunk + n);
    }
    if (m_stop) return;
    m_sawRequest = true;
    const auto start = Clock::now();
    Sleep(5);
    const std::uint16_t tid = request.size() >= 2 ? static_cast<std::uint16_t>((request[0] << 8) | request[1]) : 0;
    const Script s = ScriptFor(m_link, tid);
    switch (m_how) {
      case Device::kAtOnce: Write(s.reply); break;
      case Device::kLate:
        if (Sleep(3 * kWaitMs)) Write(s.reply);
        break;
      case Device::kNever: break;
      case Device::kForeignStream: {
        // 3 s of replies to other requests back to back, as fast as the
        // link takes them: a reader always finds more.
        Bytes ring;
        for (int i = 0; i < 64; ++i) ring.insert(ring.end(), s.foreign.begin(), s.foreign.end());
        std::size_t at = 0;  // where in a reply the stream stands
        while (Clock::now() < start + std::chrono::seconds(3) && !m_stop) {
          pollfd w{m_fd, POLLOUT, 0};
          if (::poll(&w, 1, 20) <= 0) continue;
          const ssize_t n = ::write(m_fd, ring.data() + at, ring.size() - at);
          if (n > 0) at = (at + static_cast<std::size_t>(n)) % s.foreign.size();
        }
        break;
      }
      case Device::kTrickle:
        Write(s.head);
        // Up to 10 s, a byte each 40 ms.
        for (std::size_t i = 0; i < (s.rest.empty() ? 250 : s.rest.size()) && Sleep(40); ++i) {
          Write(Bytes{s.rest.empty() ? s.trickle : s.rest[i]});
        }
        break;
    }
  }

  int m_fd;
  Link m_link;
  Device m_how;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_sawRequest{false};
  std::thread m_thread;
};

class TalkingDevice : public ::testing::TestWithParam<std::tuple<Link, Device>> {
 protected:
  void SetUp() override {
    m_kind = std::get<0>(GetParam());
    if (Serial(m_kind)) {
      ::setenv(("QRV_COM" + std::to_string(kComPort)).c_str(), m_pty.SlavePath().c_str(), 1);
      const bool ascii = m_kind == Link::kModbusAscii || m_kind == Link::kManagerAscii;
      m_link.SetModbusMode(ascii ? CRavlink::kModbusAscii : CRavlink::kModbusRtu);
      ASSERT_EQ(m_link.OpenSerialEx(kComPort, 19200, 10), kComPort);
      m_handle = kComPort;
      m_deviceFd = m_pty.MasterFd();
    } else {
      m_handle = m_link.OpenSocket(m_link.GetSocketConnNum(), CRavlink::kSocketTcp, 0x7F000001, m_listen.Port(), 0);
      ASSERT_GE(m_handle, 0);
      m_peer = ::accept(m_listen.Fd(), nullptr, nullptr);
      ASSERT_GE(m_peer, 0);
      m_deviceFd = m_peer;
    }
    m_wait = kWaitMs;
  }
  void TearDown() override {
    if (Serial(m_kind)) m_link.CloseSerial(kComPort);
    else m_link.CloseSocket(m_handle);
    if (m_peer >= 0) ::close(m_peer);
    ::unsetenv(("QRV_COM" + std::to_string(kComPort)).c_str());
  }

  // One request and its reply wait: the reply's result, *ms the wall time of the wait.
  int Exchange(long* ms, Bytes* data) {
    std::uint8_t buffer[1500] = {};
    int result = -1;
    const int type = Serial(m_kind) ? 0 : 1;
    if (Manager(m_kind)) {
      EXPECT_EQ(m_link.SendCommMan(m_handle, 3, 0x7F000001, 4000, kManagerRequest, 15), 15);
    } else {
      EXPECT_GT(m_link.Request(type, m_handle, kStation, 3, kReadRequest, 4), 0);
    }
    const auto start = Clock::now();
    if (Manager(m_kind)) {
      int status = 0;
      result = m_link.RecvCommMan(m_handle, &status, buffer, comm::io::ReplyWait::Ms(m_wait));
    } else {
      int length = 0, function = 0;
      result = m_link.Response(type, m_handle, &length, &function, buffer, comm::io::ReplyWait::Ms(m_wait));
    }
    *ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    if (result > 0) data->assign(buffer, buffer + result);
    return result;
  }

  Link m_kind = Link::kModbusTcp;
  commtest::PtyPair m_pty;
  commtest::LoopbackListener m_listen{1};
  CRavlink m_link;
  int m_wait = 0;  // passed with each receive
  int m_handle = -1;
  int m_peer = -1;
  int m_deviceFd = -1;
};

TEST_P(TalkingDevice, TheWaitEndsAtItsDeadline) {
  const auto [link, how] = GetParam();
  // What a wait without a reply gives: the Modbus calls fail; the manager
  // route's receive reports nothing yet (0), or -1 for a reply it refused.
  const int none = !Manager(link) ? -1 : (Serial(link) && how != Device::kLate && how != Device::kNever ? -1 : 0);
  ScriptedDevice device(m_deviceFd, link, how);
  long ms = 0;
  Bytes data;
  const int result = Exchange(&ms, &data);
  device.Stop();
  ASSERT_TRUE(device.SawRequest());
  switch (how) {
    case Device::kAtOnce:
      if (Manager(link)) {
        EXPECT_EQ(data, (Bytes{0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08}));
      }
      else EXPECT_EQ(data, (Bytes{0x12, 0x34, 0x56, 0x78}));
      EXPECT_GT(result, 0);
      EXPECT_LT(ms, 1000);
      break;
    case Device::kLate:
    case Device::kNever:
      EXPECT_EQ(result, none);
      EXPECT_GE(ms, kWaitMs - 5);
      EXPECT_LT(ms, kWaitMs + 400);
      break;
    case Device::kForeignStream:
      // 3 s of replies to other requests: the serial manager frames refuse
      // the first; the others pass them over until the deadline.
      EXPECT_EQ(result, none);
      if (!(Manager(link) && Serial(link))) {  // nor do they end it early
        EXPECT_GE(ms, kWaitMs - 5);
      }
      EXPECT_LT(ms, 1500);
      break;
    case Device::kTrickle:
      // 10 s of bytes 40 ms apart after a head claiming 250 data bytes: the
      // wait, then at most their wire time (about 130 ms; 265 ms in ASCII)
      // and a gap.
      EXPECT_EQ(result, none);
      EXPECT_GE(ms, kWaitMs - 5);
      EXPECT_LT(ms, 1500);
      break;
  }
  // Whatever came late does not answer the next request.
  if (how == Device::kLate) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * kWaitMs));
    ScriptedDevice next(m_deviceFd, link, Device::kAtOnce);
    data.clear();
    EXPECT_GT(Exchange(&ms, &data), 0);
    if (!Manager(link)) {
      EXPECT_EQ(data, (Bytes{0x12, 0x34, 0x56, 0x78}));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    LinksAndDevices, TalkingDevice,
    ::testing::Combine(::testing::Values(Link::kModbusTcp, Link::kModbusRtu, Link::kModbusAscii, Link::kManagerRtu,
                                         Link::kManagerAscii, Link::kManagerSocket),
                       ::testing::Values(Device::kAtOnce, Device::kLate, Device::kNever, Device::kForeignStream,
                                         Device::kTrickle)),
    [](const auto& info) { return LinkName(std::get<0>(info.param)) + "_" + DeviceName(std::get<1>(info.param)); });

}  // namespace
