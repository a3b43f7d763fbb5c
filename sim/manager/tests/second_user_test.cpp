// Another local user against the manager: cannot relay through it, cannot
// play the manager for this user, cannot take its folder first. The other
// user is a child process that switches to uid 65534; that needs root,
// which the test runs have inside their namespace.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "comm/io/manager_protocol.h"
#include "comm/manager_query.h"
#include "comm/ravlink.h"
#include "sim/manager/manager_relay.h"

namespace {

constexpr uid_t kOther = 65534;

bool BecomeOther() { return setgroups(0, nullptr) == 0 && setgid(kOther) == 0 && setuid(kOther) == 0; }

// Runs body as the other user in a child process; its exit code (0 passes).
int AsOtherUser(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(BecomeOther() ? body() : 99);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

int Listen(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un a{};
  a.sun_family = AF_UNIX;
  std::strcpy(a.sun_path, path.c_str());
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd, 4) != 0) return -1;
  return fd;
}

class SecondUser : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "switching to a second user needs root";
    char pattern[] = "/tmp/qrvuser.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_dir = pattern;
    ASSERT_EQ(chmod(m_dir.c_str(), 0711), 0);  // the other user may pass through, not look
  }
  void TearDown() override {
    if (m_dir.empty()) return;
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    m_relay.reset();
    std::filesystem::remove_all(m_dir);
    unsetenv("QRV_MANAGER_SOCKET");
  }
  void StartManager(const std::string& socketPath) {
    qrvmanager::Options options;
    options.socketPath = socketPath;
    options.drivers[3].kind = qrvmanager::DriverRoute::Kind::Udp;
    m_relay = std::make_unique<qrvmanager::ManagerRelay>(options);
    std::string error;
    ASSERT_TRUE(m_relay->Start(&error)) << error;
    m_thread = std::thread([this] {
      while (!m_stop) m_relay->RunOnce(20);
    });
  }

  std::string m_dir;
  std::unique_ptr<qrvmanager::ManagerRelay> m_relay;
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

TEST_F(SecondUser, CannotReachTheManager) {
  const std::string socketPath = m_dir + "/run/talvex.sock";
  setenv("QRV_MANAGER_SOCKET", socketPath.c_str(), 1);
  // Forked before the manager's thread exists, so the child holds no lock of it.
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(go[1]);
    char byte;
    if (read(go[0], &byte, 1) != 1 || !BecomeOther()) _exit(99);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strcpy(a.sun_path, socketPath.c_str());
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) _exit(1);  // the relay let us in
    if (errno != EACCES) _exit(2);
    if (comm::QueryManagerPort(200) != -1) _exit(3);
    CRavlink link;
    if (link.OpenSocket(1, CRavlink::kSocketTcp, 0x7F000001, 61000 + getppid() % 4000, 0) > 0) _exit(4);
    _exit(0);
  }
  close(go[0]);
  StartManager(socketPath);
  ASSERT_GT(comm::QueryManagerPort(), 0);  // the owner gets through
  ASSERT_EQ(write(go[1], "g", 1), 1);
  close(go[1]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SecondUser, CannotPlayTheManagerOrTakeItsFolderFirst) {
  // The other user makes the folder first, as it could in /tmp, and listens in it.
  ASSERT_EQ(chmod(m_dir.c_str(), 01777), 0);
  const std::string taken = m_dir + "/taken";
  ASSERT_EQ(AsOtherUser([&] {
              if (mkdir(taken.c_str(), 0777) != 0 || chmod(taken.c_str(), 0777) != 0) return 1;
              return 0;
            }),
            0);
  const std::string fake = taken + "/talvex.sock";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t impostor = fork();
  if (impostor == 0) {
    close(ready[0]);
    if (!BecomeOther()) _exit(99);
    const int listener = Listen(fake);
    chmod(fake.c_str(), 0777);
    if (write(ready[1], "r", 1) != 1 || listener < 0) _exit(1);
    // Answers every port query with a port of its own choice.
    for (;;) {
      const int c = accept(listener, nullptr, nullptr);
      if (c < 0) _exit(0);
      std::uint8_t query[8];
      if (recv(c, query, sizeof query, MSG_WAITALL) == 8) {
        const auto reply = comm::io::EncodePortReply(40000);
        send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
      }
      close(c);
    }
  }
  close(ready[1]);
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);

  setenv("QRV_MANAGER_SOCKET", fake.c_str(), 1);
  EXPECT_EQ(comm::QueryManagerPort(300), -1) << "a manager of another user is not spoken to";

  // This user's manager refuses the folder the other user made.
  qrvmanager::Options options;
  options.socketPath = taken + "/mine.sock";
  qrvmanager::ManagerRelay relay(options);
  std::string error;
  EXPECT_FALSE(relay.Start(&error));
  EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;

  kill(impostor, SIGKILL);
  waitpid(impostor, nullptr, 0);
}

}  // namespace
