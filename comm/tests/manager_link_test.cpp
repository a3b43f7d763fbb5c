// CRavlink's manager connection against a scripted manager on loopback:
// what goes out, and how several messages that arrive together are handed out.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "comm/io/manager_protocol.h"
#include "comm/io/reply_wait.h"
#include "comm/ravlink.h"
#include "support/loopback_listener.h"
#include "support/test_env.h"

namespace {

namespace io = comm::io;

// A TCP listener on 127.0.0.1 that plays the manager's side of one connection.
class ScriptedManager {
 public:
  ~ScriptedManager() {
    if (m_peer >= 0) close(m_peer);
  }
  int Port() const { return m_listen.Port(); }
  void Accept() { m_peer = accept(m_listen.Fd(), nullptr, nullptr); }

  // The next message the client sent (waits up to a second).
  io::ManagerMessage ReadMessage() {
    io::ManagerMessage m;
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[2048];
    for (;;) {
      std::size_t used = 0;
      if (!bytes.empty() && io::DecodeManagerMessage(bytes.data(), bytes.size(), &m, &used) ==
                                io::ManagerDecode::Complete) {
        return m;
      }
      pollfd p{m_peer, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) return {};
      ssize_t n = recv(m_peer, chunk, sizeof chunk, 0);
      if (n <= 0) return {};
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
  }

  // Writes the messages with one send, so that they arrive together.
  void SendTogether(const std::vector<io::ManagerMessage>& messages) {
    std::vector<std::uint8_t> all;
    for (const auto& m : messages) {
      auto bytes = io::EncodeManagerMessage(m);
      all.insert(all.end(), bytes.begin(), bytes.end());
    }
    ASSERT_EQ(send(m_peer, all.data(), all.size(), 0), static_cast<ssize_t>(all.size()));
    std::this_thread::sleep_for(std::chrono::milliseconds(5));  // let loopback deliver it whole
  }

 private:
  commtest::LoopbackListener m_listen{1};
  int m_peer = -1;
};

io::ManagerMessage Status(std::uint16_t status) {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Status;
  m.status = status;
  return m;
}

io::ManagerMessage Data(std::uint8_t first, std::size_t length) {
  io::ManagerMessage m;
  m.kind = io::ManagerKind::Data;
  m.status = io::kManagerDelivered;
  m.payload.assign(length, 0);
  m.payload[0] = first;
  return m;
}

class ManagerLink : public ::testing::Test {
 protected:
  void SetUp() override {
    m_conn = m_link.GetSocketConnNum();
    ASSERT_EQ(m_link.OpenSocket(m_conn, CRavlink::kSocketTcp, 0x7F000001, m_manager.Port(), 0), m_conn);
    m_manager.Accept();
  }
  void TearDown() override { m_link.CloseSocket(m_conn); }

  ScriptedManager m_manager;
  CRavlink m_link;
  int m_wait = 0;  // passed with each receive
  int m_conn = 0;
};

TEST_F(ManagerLink, SendsTheTargetAsAHostOrderNumber) {
  const unsigned char frame[36] = {0x04, 0x05, 0x00, 0x01};
  ASSERT_EQ(m_link.SendTalvex(m_conn, 257, 7, 0xC0A80105, 20006, frame, 36), 36);
  io::ManagerMessage m = m_manager.ReadMessage();
  EXPECT_EQ(m.kind, io::ManagerKind::Send);
  EXPECT_EQ(m.command, 257);
  EXPECT_EQ(m.driverId, 7);
  EXPECT_EQ(m.address, 0xC0A80105u);  // 192.168.1.5, first octet in the top byte
  EXPECT_EQ(m.port, 20006);
  EXPECT_EQ(m.payload, std::vector<std::uint8_t>(frame, frame + 36));

  ASSERT_EQ(m_link.SendCommMan(m_conn, 9, 0x7F000001, 502, frame, 15), 15);
  m = m_manager.ReadMessage();
  EXPECT_EQ(m.command, 257);
  EXPECT_EQ(m.driverId, 9);
  EXPECT_EQ(m.address, 0x7F000001u);
  EXPECT_EQ(m.payload.size(), 15u);
}

// The search reads replies while ReadSelect reports one waiting; replies that
// one read took off the socket together must not be lost.
TEST_F(ManagerLink, RepliesThatArriveTogetherAreEachReported) {
  m_manager.SendTogether({Status(io::kManagerDelivered), Data(1, 100), Data(2, 100), Data(3, 60)});
  std::vector<int> firsts;
  unsigned char buffer[1500];
  while (m_link.ReadSelect(m_conn, 50) > 0 && firsts.size() < 5) {
    int length = 0;
    const int n = m_link.RecvTalvex(m_conn, &length, buffer);
    if (n <= 0) break;
    EXPECT_EQ(length, n);
    firsts.push_back(buffer[0]);
  }
  EXPECT_EQ(firsts, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(m_link.ReadSelect(m_conn, 0), 0);
}

// One call waits for the frame: "delivered" is passed over, a failure
// status ends the wait with -1, and nothing within the wait gives 0.
TEST_F(ManagerLink, OneCallReturnsTheFrameOrTheFailure) {
  m_wait = 300;
  m_manager.SendTogether({Status(io::kManagerDelivered), Data(0x53, 20), Status(io::kManagerTargetRefused)});
  struct Step {
    int result;
    int status;
  };
  const Step steps[] = {{20, 0x100}, {-1, 0x202}};
  unsigned char buffer[1500] = {};
  for (const Step& step : steps) {
    int status = -7;
    EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, io::ReplyWait::Ms(m_wait)), step.result);
    EXPECT_EQ(status, step.status);
  }
  EXPECT_EQ(buffer[0], 0x53);

  m_manager.SendTogether({Status(io::kManagerDelivered)});
  m_wait = 80;
  const auto start = std::chrono::steady_clock::now();
  int status = -7;
  buffer[0] = 0xEE;
  EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, io::ReplyWait::Ms(m_wait)), 0);
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(buffer[0], 0xEE);  // untouched without a frame
  EXPECT_GE(waited, std::chrono::milliseconds(70));
  EXPECT_LT(waited, std::chrono::milliseconds(1000));
}

// A receive's wait goes with it: the next receive without one waits the
// library's own (QRV_MANAGER_REPLY_MS), and a wait is bounded.
TEST_F(ManagerLink, ReplyWaitGoesWithItsReceiveAndIsBounded) {
  // passed, the receive's own wait, what it waits
  const struct {
    long long passed;
    int own, waits;
  } lengths[] = {{250, 2000, 250}, {-5, 2000, 2000}, {0, 2000, 2000}, {10000000, 2000, 600000},
                 {600001, 2000, 600000}, {1LL << 40, 2000, 600000}};
  for (const auto& c : lengths) {
    SCOPED_TRACE(c.passed);
    if (c.passed == static_cast<int>(c.passed)) {
      EXPECT_EQ(io::ReplyWaitMsOf(static_cast<int>(c.passed), c.own), c.waits);
    }
    EXPECT_EQ(io::ReplyWait::Ms(c.passed).LengthMs(c.own), c.waits);
  }
  EXPECT_EQ(CRavlink::kOwnReplyWait.LengthMs(2000), 2000);
  EXPECT_EQ(io::ReplyWait::Own().LengthMs(2000), 2000);
  const char* before = std::getenv("QRV_MANAGER_REPLY_MS");
  const std::string kept = before ? before : "";
  setenv("QRV_MANAGER_REPLY_MS", "300", 1);
  unsigned char buffer[1500] = {};
  int status = 0;
  for (const int wait : {40, 0}) {
    SCOPED_TRACE(wait);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, wait > 0 ? io::ReplyWait::Ms(wait) : CRavlink::kOwnReplyWait),
              0);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(wait > 0 ? 35 : 290));
    EXPECT_LT(waited, std::chrono::milliseconds(wait > 0 ? 280 : 1500));
  }
  if (before) setenv("QRV_MANAGER_REPLY_MS", kept.c_str(), 1);
  else unsetenv("QRV_MANAGER_REPLY_MS");
}

// A reply that arrives after its exchange gave up must not answer the next frame.
TEST_F(ManagerLink, LateRepliesAreDroppedBeforeTheNextFrame) {
  m_manager.SendTogether({Status(io::kManagerDelivered), Data(0xAA, 30)});
  const unsigned char frame[15] = {0x00, 0x42, 0x54, 0x00, 0x0A};
  ASSERT_EQ(m_link.SendCommMan(m_conn, 1, 0x7F000001, 9000, frame, 15), 15);
  ASSERT_EQ(m_manager.ReadMessage().payload.size(), 15u);
  m_manager.SendTogether({Status(io::kManagerDelivered), Data(0x53, 12)});
  m_wait = 500;
  unsigned char buffer[1500] = {};
  int status = 0;
  EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, io::ReplyWait::Ms(m_wait)), 12);
  EXPECT_EQ(buffer[0], 0x53);
}

// A manager-route frame is answered from where it went: a frame that another
// sender's datagram brought (another address, or the target's address at
// another port) is passed over within the one wait, and the target's is
// taken. A driver without addresses (a serial line) reports none.
TEST_F(ManagerLink, FramesFromAnotherSenderArePassedOver) {
  const unsigned char frame[15] = {0x00, 0x42, 0x54, 0x00, 0x0A};
  const auto from = [](std::uint8_t first, std::uint32_t address, std::uint16_t port) {
    io::ManagerMessage m = Data(first, 11);
    m.address = address;
    m.port = port;
    return m;
  };
  struct Case {
    const char* name;
    io::ManagerMessage stray;
  } cases[] = {
      {"another address", from(0xBE, 0x7F000002, 9000)},
      {"another port", from(0xBE, 0x7F000001, 9001)},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(m_link.SendCommMan(m_conn, 1, 0x7F000001, 9000, frame, 15), 15);
    ASSERT_EQ(m_manager.ReadMessage().payload.size(), 15u);
    m_manager.SendTogether({Status(io::kManagerDelivered), c.stray, from(0x53, 0x7F000001, 9000)});
    m_wait = 500;
    unsigned char buffer[1500] = {};
    int status = 0;
    EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, io::ReplyWait::Ms(m_wait)), 11) << c.name;
    EXPECT_EQ(buffer[0], 0x53) << c.name;
    EXPECT_EQ(status, 0x100) << c.name;
  }
  // Only the stray frame comes: the wait ends at its time with nothing.
  ASSERT_EQ(m_link.SendCommMan(m_conn, 1, 0x7F000001, 9000, frame, 15), 15);
  ASSERT_EQ(m_manager.ReadMessage().payload.size(), 15u);
  m_manager.SendTogether({Status(io::kManagerDelivered), from(0xBE, 0x7F000002, 9000)});
  m_wait = 100;
  unsigned char buffer[1500] = {};
  int status = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, io::ReplyWait::Ms(m_wait)), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
  EXPECT_EQ(buffer[0], 0);
  // A serial driver's frame carries no address.
  ASSERT_EQ(m_link.SendCommMan(m_conn, 1, 0x7F000001, 9000, frame, 15), 15);
  ASSERT_EQ(m_manager.ReadMessage().payload.size(), 15u);
  m_manager.SendTogether({Status(io::kManagerDelivered), from(0x61, 0, 0)});
  EXPECT_EQ(m_link.RecvCommMan(m_conn, &status, buffer, io::ReplyWait::Ms(m_wait)), 11);
  EXPECT_EQ(buffer[0], 0x61);
}

// A serial port and a manager connection with the same number: the
// manager connection takes the frame, as ReadSelect looks there first.
TEST_F(ManagerLink, ManagerConnectionWinsOverASerialPortOfTheSameNumber) {
  commtest::PtyPair pty;
  const std::string var = "QRV_COM" + std::to_string(m_conn);
  setenv(var.c_str(), pty.SlavePath().c_str(), 1);
  ASSERT_EQ(m_link.OpenSerialEx(m_conn, 19200, 10), m_conn);
  const unsigned char frame[15] = {0x00, 0x42, 0x54, 0x00, 0x0A};
  ASSERT_EQ(m_link.SendCommMan(m_conn, 1, 0x7F000001, 9000, frame, 15), 15);
  EXPECT_EQ(m_manager.ReadMessage().payload.size(), 15u);
  pollfd p{pty.MasterFd(), POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 50), 0);  // nothing on the line
  m_link.CloseSerial(m_conn);
  unsetenv(var.c_str());
}

}  // namespace
