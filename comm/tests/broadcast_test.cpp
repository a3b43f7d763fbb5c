// A broadcast search leaves from the chosen adapter and its replies arrive.
// Runs only inside the test network namespace, where 255.255.255.255 is
// routed to loopback; elsewhere a broadcast would leave this machine.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "comm/ravlink.h"

namespace {

TEST(Broadcast, RepliesToABroadcastArrive) {
  if (!std::getenv("QRV_TEST_NETNS")) GTEST_SKIP() << "needs the private network namespace";
  int device = socket(AF_INET, SOCK_DGRAM, 0);
  int on = 1;
  setsockopt(device, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(bind(device, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  getsockname(device, reinterpret_cast<sockaddr*>(&a), &len);
  setenv("QRV_CONFIG_PORT", std::to_string(ntohs(a.sin_port)).c_str(), 1);

  CRavlink link;
  link.SetHostIPAddr(htonl(INADDR_LOOPBACK));  // the adapter the broadcast leaves from
  int conn = link.GetSocketConnNum();
  ASSERT_EQ(link.OpenSocket(conn, CRavlink::kSocketUdp, 0xFFFFFFFF, 20006, 0), conn);
  unsigned char search[36] = {0x04, 0x05, 0x00, 0x01};
  ASSERT_EQ(link.SendData(1, conn, search, 36), 36);

  unsigned char got[64];
  sockaddr_in from{};
  socklen_t fromLen = sizeof from;
  pollfd p{device, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 2000), 1);
  ASSERT_EQ(recvfrom(device, got, sizeof got, 0, reinterpret_cast<sockaddr*>(&from), &fromLen), 36);
  // Two devices answer: one to the sender, one to the broadcast address.
  unsigned char reply[100] = {0x04, 0x05};
  sendto(device, reply, 100, 0, reinterpret_cast<sockaddr*>(&from), fromLen);
  sockaddr_in all = from;
  all.sin_addr.s_addr = htonl(INADDR_BROADCAST);
  sendto(device, reply, 100, 0, reinterpret_cast<sockaddr*>(&all), sizeof all);

  unsigned char buffer[256];
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(link.ReadSelect(conn, 1000), 1) << i;
    EXPECT_EQ(link.RecvData(1, conn, buffer, sizeof buffer), 100);
  }
  link.CloseSocket(conn);
  close(device);
  unsetenv("QRV_CONFIG_PORT");
}

}  // namespace
