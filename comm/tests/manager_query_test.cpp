// The manager's port is asked for at each link opened through it, on the
// window's thread, and waits a tenth of a second at most. A manager that
// takes no connections any more (stopped, hung) once its queue of
// connections is full held that ask with no end: the connect to its socket
// waited for room in the queue. It counts as no manager at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "comm/manager_query.h"
#include "support/test_env.h"

namespace {

TEST(ManagerPortQuery, AManagerWhoseQueueOfConnectionsIsFullCountsAsNone) {
  commtest::TempDir folder;
  const std::string path = folder.Path() + "/talvex.sock";
  ::setenv("QRV_MANAGER_SOCKET", path.c_str(), 1);
  // A manager that listens and never takes a connection.
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);
  // Its queue filled by earlier asks.
  std::vector<int> queued;
  for (int i = 0; i < 64; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      break;
    }
    queued.push_back(fd);
  }
  ASSERT_FALSE(queued.empty());

  std::atomic<bool> answered{false};
  int port = 0;
  std::thread asker([&] {
    port = comm::QueryManagerPort(100);
    answered = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (!answered && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool answeredInTime = answered;
  // A connect still waiting ends with the listener.
  ::close(listener);
  asker.join();
  for (int fd : queued) ::close(fd);
  ::unsetenv("QRV_MANAGER_SOCKET");

  EXPECT_TRUE(answeredInTime);
  EXPECT_EQ(port, -1);
}

}  // namespace
