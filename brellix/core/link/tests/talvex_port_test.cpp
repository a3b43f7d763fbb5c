// The manager port query: a fresh answer each time, never a stale port.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "brellix/core/link/talvex_port.h"

namespace {

TEST(TalvexPort, EachQueryStartsFromNoPort) {
  int answer = 4711;
  blx::TalvexPortQuery query([&] { return answer; });
  EXPECT_EQ(query.Port(), -1);
  EXPECT_EQ(query.QueryTalvexPort(), 4711);
  answer = -1;  // the manager has gone
  EXPECT_EQ(query.QueryTalvexPort(), -1);
  EXPECT_EQ(query.Port(), -1);
  answer = 70000;  // not a port
  EXPECT_EQ(query.QueryTalvexPort(), -1);
}

// Through the port query socket: a listener that answers 51 4D 01 11 04 C9 port.
TEST(TalvexPort, AsksTheManagerSocket) {
  char folder[] = "/tmp/talvexportXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string path = std::string(folder) + "/talvex.sock";
  setenv("QRV_MANAGER_SOCKET", path.c_str(), 1);
  blx::TalvexPortQuery query;
  EXPECT_EQ(query.QueryTalvexPort(), -1);  // no manager yet

  int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path.c_str());
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(listener, 1), 0);
  std::thread manager([listener] {
    int c = accept(listener, nullptr, nullptr);
    unsigned char query[8];
    if (recv(c, query, sizeof query, MSG_WAITALL) == 8 && query[4] == 0x04 && query[5] == 0xC8) {
      const unsigned char reply[8] = {0x51, 0x4D, 0x01, 0x11, 0x04, 0xC9, 0x23, 0x29};
      send(c, reply, sizeof reply, 0);
    }
    close(c);
  });
  EXPECT_EQ(query.QueryTalvexPort(), 0x2329);
  manager.join();
  close(listener);
  unlink(path.c_str());
  rmdir(folder);
  unsetenv("QRV_MANAGER_SOCKET");
}

}  // namespace
