// Manager-route frames on a serial port (the batch download's link): the
// frame goes out as a Modbus ADU in the line's framing and its reply is
// checked before a byte is used. The test plays the line on a pty master.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "comm/ravlink.h"
#include "support/test_env.h"

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kPort = 7;
// Read one word at 0x101 of rack 1, slot 2, station 1.
const unsigned char kRequest[15] = {0x01, 0x42, 0x54, 0x00, 0x0A, 0x01, 0x02, 0x00,
                                    0x04, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01};

class ManagerSerial : public ::testing::Test {
 protected:
  void Open(int mode) {
    setenv("QRV_COM7", m_pty.SlavePath().c_str(), 1);
    m_link.SetModbusMode(mode);
    ASSERT_EQ(m_link.OpenSerialEx(kPort, 19200, 10), kPort);
    m_wait = 150;
  }
  void TearDown() override {
    m_link.CloseSerial(kPort);
    unsetenv("QRV_COM7");
  }
  Bytes ReadLine(std::size_t want) {
    Bytes got;
    unsigned char chunk[256];
    while (got.size() < want) {
      pollfd p{m_pty.MasterFd(), POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      ssize_t n = read(m_pty.MasterFd(), chunk, sizeof chunk);
      if (n <= 0) break;
      got.insert(got.end(), chunk, chunk + n);
    }
    return got;
  }
  void Answer(const Bytes& bytes) {
    ASSERT_EQ(write(m_pty.MasterFd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }

  commtest::PtyPair m_pty;
  CRavlink m_link;
  int m_wait = 0;  // passed with each receive
};

TEST_F(ManagerSerial, RtuFrameAndCheckedReply) {
  Open(CRavlink::kModbusRtu);
  ASSERT_EQ(m_link.SendCommMan(kPort, 9, 0x7F000001, 4000, kRequest, 15), 15);
  EXPECT_EQ(ReadLine(17), (Bytes{0x01, 0x42, 0x54, 0x00, 0x0A, 0x01, 0x02, 0x00, 0x04, 0x00, 0x00, 0x01, 0x01,
                                 0x00, 0x01, 0xB0, 0x68}));
  Answer({0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x71, 0x82});
  unsigned char buffer[1500] = {};
  int status = 0;
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), 11);
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(Bytes(buffer, buffer + 11), (Bytes{0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08}));
}

TEST_F(ManagerSerial, AsciiFrameAndCheckedReply) {
  Open(CRavlink::kModbusAscii);
  ASSERT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, kRequest, 15), 15);
  const std::string wire = ":014254000A0102000400000101000155\r\n";
  EXPECT_EQ(ReadLine(wire.size()), Bytes(wire.begin(), wire.end()));
  const std::string reply = ":014254000601020000010857\r\n";
  Answer(Bytes(reply.begin(), reply.end()));
  unsigned char buffer[1500] = {};
  int status = 0;
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), 11);
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(buffer[10], 0x08);
}

// Every reply that does not answer the frame gives -1 and leaves the buffer alone.
TEST_F(ManagerSerial, BadRepliesGiveFailureAndNoData) {
  Open(CRavlink::kModbusRtu);
  const Bytes cases[] = {
      {0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x71, 0x83},  // CRC
      {0x02, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x7E, 0xC6},  // other station
      {0x01, 0x43, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x20, 0x47},  // not this tag
      {0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02},                                      // cut short
      {0x01, 0x42, 0x54, 0xFF, 0xFF, 0x00},                                            // count too large
  };
  for (const Bytes& reply : cases) {
    ASSERT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, kRequest, 15), 15);
    ReadLine(17);
    Answer(reply);
    unsigned char buffer[1500] = {0xEE};
    int status = 7;
    EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), -1) << reply.size();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(buffer[0], 0xEE);
  }
}

TEST_F(ManagerSerial, SilenceGivesZeroWithinTheReplyWait) {
  Open(CRavlink::kModbusRtu);
  int status = 7;
  unsigned char buffer[1500];
  // Without a frame sent there is nothing to wait for.
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), -1);
  ASSERT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, kRequest, 15), 15);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), 0);
  EXPECT_EQ(status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

// A module that answers after the first wait: the frame still waits for its
// reply, so the next receive (the exchange polls AutoRetry times) waits
// again and takes it. Once taken, nothing more is waited for.
TEST_F(ManagerSerial, EachReceiveWaitsAgainForALateReply) {
  Open(CRavlink::kModbusRtu);
  m_wait = 200;
  ASSERT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, kRequest, 15), 15);
  ReadLine(17);
  // The module answers 50 ms into the second wait: counted from the end of
  // the first, not from the start, so that a busy machine's late thread
  // still lands inside the second wait.
  std::atomic<bool> firstWaitOver{false};
  std::thread module([this, &firstWaitOver] {
    while (!firstWaitOver) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Answer({0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x71, 0x82});
  });
  unsigned char buffer[1500] = {};
  int status = 7;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  firstWaitOver = true;
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), 11);
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(buffer[10], 0x08);
  module.join();
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), -1);
}

// A reply on its way when the wait is up (its first bytes well inside, the
// rest 15 ms after) is read whole, not cut at the deadline. The wait is long
// enough that a loaded machine still sends the first bytes in time.
TEST_F(ManagerSerial, AReplyOnItsWayAtTheDeadlineFinishes) {
  Open(CRavlink::kModbusRtu);
  m_wait = 200;
  ASSERT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, kRequest, 15), 15);
  ReadLine(17);
  std::thread module([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Answer({0x01, 0x42, 0x54, 0x00, 0x06});
    std::this_thread::sleep_for(std::chrono::milliseconds(175));
    Answer({0x01, 0x02, 0x00, 0x00, 0x01, 0x08, 0x71, 0x82});
  });
  unsigned char buffer[1500] = {};
  int status = 0;
  EXPECT_EQ(m_link.RecvCommMan(kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), 11);
  EXPECT_EQ(status, 0x100);
  module.join();
}

TEST_F(ManagerSerial, FramesOutsideTheLimitsAreNotSent) {
  Open(CRavlink::kModbusRtu);
  unsigned char big[1501] = {0x01, 0x42, 0x53};
  EXPECT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, kRequest, 4), -1);
  EXPECT_EQ(m_link.SendCommMan(kPort, 0, 0, 0, big, 1501), -1);
  EXPECT_EQ(m_link.SendCommMan(kPort + 1, 0, 0, 0, kRequest, 15), -1);  // no such link
}

// The wait passed also paces Response and ResponseKestoCR.
TEST_F(ManagerSerial, ModbusRepliesUseTheReplyWait) {
  Open(CRavlink::kModbusRtu);
  m_wait = 60;
  const unsigned char data[] = {0x00, 0x12, 0x00, 0x02};
  for (int round = 0; round < 2; ++round) {
    const auto start = std::chrono::steady_clock::now();
    int length = 0, function = 0, status = 0;
    unsigned char buffer[512];
    if (round == 0) {
      ASSERT_GT(m_link.Request(0, kPort, 1, 0x67, data, 4), 0);
      EXPECT_EQ(m_link.Response(0, kPort, &length, &function, buffer, comm::io::ReplyWait::Ms(m_wait)), -1);
    } else {
      ASSERT_GT(m_link.RequestKestoCR(0, kPort, 1, 1, 35, 100, 117, 1, nullptr), 0);
      EXPECT_EQ(m_link.ResponseKestoCR(0, kPort, &status, buffer, comm::io::ReplyWait::Ms(m_wait)), -1);
    }
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(55));
    EXPECT_LT(waited, std::chrono::milliseconds(600));
  }
}

}  // namespace
