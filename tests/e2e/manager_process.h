// qrvmanager run for a test: a UDP driver as id 3, its socket in the test's
// private folder (QRV_MANAGER_SOCKET points at it while it runs).
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/manager_query.h"

extern char** environ;

namespace e2e {

class ManagerProcess {
 public:
  explicit ManagerProcess(const std::filesystem::path& folder) {
    const std::string socket = (folder / "m.sock").string();
    const std::string exe = std::string(std::getenv("QRV_BIN_DIR")) + "/qrvmanager";
    std::vector<std::string> args = {exe, "--socket", socket, "--driver", "3=udp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    EXPECT_EQ(posix_spawn(&m_pid, exe.c_str(), &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    setenv("QRV_MANAGER_SOCKET", socket.c_str(), 1);
  }
  ~ManagerProcess() {
    if (m_pid > 0) {
      kill(m_pid, SIGTERM);
      waitpid(m_pid, nullptr, 0);
    }
    unsetenv("QRV_MANAGER_SOCKET");
  }
  ManagerProcess(const ManagerProcess&) = delete;
  ManagerProcess& operator=(const ManagerProcess&) = delete;

  // The relay number the running manager answers, or -1.
  int Port() {
    for (int i = 0; i < 100; ++i) {
      const int port = comm::QueryManagerPort(100);
      if (port > 0) return port;
      usleep(20000);
    }
    return -1;
  }

 private:
  pid_t m_pid = -1;
};

}  // namespace e2e
