// The manager link end to end: port query, frames relayed to a UDP peer and
// to a serial line, replies and statuses back through CRavlink.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "comm/manager_query.h"
#include "comm/ravlink.h"
#include "sim/manager/manager_relay.h"

namespace {

class ManagerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qrvmgr.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_dir = pattern;
    setenv("QRV_MANAGER_SOCKET", (m_dir + "/talvex.sock").c_str(), 1);
    setenv("QRV_MANAGER_REPLY_MS", "1000", 1);
    char name[256] = {};
    ASSERT_EQ(openpty(&m_ptyMaster, &m_ptySlave, name, nullptr, nullptr), 0);
    termios tio{};
    tcgetattr(m_ptyMaster, &tio);
    cfmakeraw(&tio);
    tcsetattr(m_ptyMaster, TCSANOW, &tio);
    m_ptyPath = name;
  }
  void TearDown() override {
    StopManager();
    close(m_ptyMaster);
    close(m_ptySlave);
    std::filesystem::remove_all(m_dir);
  }
  void StartManager() {
    std::string error;
    qrvmanager::Options options;
    std::vector<std::string> args = {"--driver", "3=udp", "--driver", "4=serial:" + m_ptyPath + "@19200",
                                     "--port-file", m_dir + "/port"};
    ASSERT_TRUE(qrvmanager::ParseOptions(args, &options, &error)) << error;
    m_relay = std::make_unique<qrvmanager::ManagerRelay>(options);
    ASSERT_TRUE(m_relay->Start(&error)) << error;
    m_thread = std::thread([this] {
      while (!m_stop) m_relay->RunOnce(20);
    });
  }
  void StopManager() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    m_relay.reset();
  }
  int ConnectManager(CRavlink& link) {
    int port = comm::QueryManagerPort();
    EXPECT_GT(port, 0);
    int conn = link.GetSocketConnNum();
    EXPECT_EQ(link.OpenSocket(conn, CRavlink::kSocketTcp, 0x7F000001, port, 0), conn);
    return conn;
  }

  std::string m_dir;
  int m_ptyMaster = -1, m_ptySlave = -1;
  std::string m_ptyPath;
  std::unique_ptr<qrvmanager::ManagerRelay> m_relay;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

TEST_F(ManagerFixture, NoManagerAnswersMinusOneWithinTheWait) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(comm::QueryManagerPort(100), -1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
}

TEST_F(ManagerFixture, FrameToUdpTargetAndItsReplyBack) {
  StartManager();
  int peer = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(peer, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(peer, reinterpret_cast<sockaddr*>(&a), &len);

  CRavlink link;
  int conn = ConnectManager(link);
  unsigned char request[36] = {0x04, 0x05, 0x00, 0x01};
  ASSERT_EQ(link.SendTalvex(conn, 257, 3, 0x7F000001, ntohs(a.sin_port), request, 36), 36);

  unsigned char got[64];
  sockaddr_in from{};
  socklen_t fromLen = sizeof from;
  ASSERT_EQ(recvfrom(peer, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &fromLen), 36);
  EXPECT_EQ(got[1], 0x05);
  unsigned char reply[100] = {0x04, 0x05, 0x00, 0x01, 0x12};
  sendto(peer, reply, 100, 0, reinterpret_cast<sockaddr*>(&from), fromLen);

  unsigned char buffer[1500] = {};
  int length = 0;
  EXPECT_EQ(link.RecvTalvex(conn, &length, buffer), 100);
  EXPECT_EQ(length, 100);
  EXPECT_EQ(buffer[4], 0x12);
  close(peer);
  link.CloseSocket(conn);
}

TEST_F(ManagerFixture, FrameToSerialDriverDeliveredThenAnswered) {
  StartManager();
  CRavlink link;
  int conn = ConnectManager(link);
  const unsigned char frame[] = {0x01, 0x42, 0x54, 0x00, 0x0A};
  ASSERT_EQ(link.SendCommMan(conn, 4, 0, 0, frame, sizeof frame), 5);
  unsigned char line[16] = {};
  pollfd p{m_ptyMaster, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_EQ(read(m_ptyMaster, line, sizeof line), 5);
  const unsigned char answer[] = {0x01, 0x42, 0x54, 0x00, 0x02, 0xAA, 0xBB};
  ASSERT_EQ(write(m_ptyMaster, answer, sizeof answer), 7);

  // One call passes over "delivered" and returns the frame.
  int status = 0;
  unsigned char buffer[1500] = {};
  link.SetReplyWait(2000);
  const int result = link.RecvCommMan(conn, &status, buffer);
  ASSERT_EQ(result, 7);
  EXPECT_EQ(status, 0x100);
  EXPECT_EQ(buffer[6], 0xBB);
}

TEST_F(ManagerFixture, UnknownDriverAndFarTargetsAreRefused) {
  StartManager();
  CRavlink link;
  int conn = ConnectManager(link);
  const unsigned char frame[] = {1, 2, 3};
  ASSERT_EQ(link.SendCommMan(conn, 99, 0x7F000001, 20006, frame, 3), 3);
  int status = 0;
  unsigned char buffer[1500];
  int result = 0;
  for (int i = 0; i < 50 && result == 0; ++i) result = link.RecvCommMan(conn, &status, buffer);
  EXPECT_LT(result, 0);
  EXPECT_EQ(status, 0x201);

  // Only this machine is reachable through the stand-in: nothing leaves it.
  ASSERT_EQ(link.SendTalvex(conn, 257, 3, 0x0A000001, 20006, frame, 3), 3);
  int length = 0;
  EXPECT_LT(link.RecvTalvex(conn, &length, buffer), 0);
}

}  // namespace
