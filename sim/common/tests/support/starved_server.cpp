/*
 * Measures how much CPU time a server burns while clients wait that it has no descriptors left to
 * accept. The server runs in a forked child, so the lowered limit doesn't touch the test process,
 * and a pipe carries first its address and then its CPU time back to the parent.
 */
#include "support/starved_server.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace simtest {

namespace {

long CpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // System time counts too, since a loop of failing accepts spends much of its time in the kernel.
  return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000L +
         (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000L;
}

[[noreturn]] void ServeStarved(const StarvedServer& server, int reply) {
  const std::uint16_t address = server.start();
  int open = 0;
  // Counted after start, so the descriptors the server already holds are included.
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
  const rlimit limit{static_cast<rlim_t>(open + 2), static_cast<rlim_t>(open + 2)};
  // The address goes out only once the limit holds, so no client can connect before it.
  if (setrlimit(RLIMIT_NOFILE, &limit) != 0 ||
      write(reply, &address, sizeof address) != sizeof address)
    _exit(1);
  const long before = CpuMs();
  server.serveFor(std::chrono::milliseconds(1000));
  const long cpuMs = CpuMs() - before;
  // _exit skips the test framework's cleanup, which belongs to the parent.
  _exit(write(reply, &cpuMs, sizeof cpuMs) == sizeof cpuMs ? 0 : 2);
}

}  // namespace

void ExpectStarvedServerIdles(const StarvedServer& server) {
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    ServeStarved(server, pipeFds[1]);
  }
  // With this end closed, a child that dies early gives the read below end of file instead of
  // blocking it for good.
  close(pipeFds[1]);
  std::uint16_t address = 0;
  ASSERT_EQ(read(pipeFds[0], &address, sizeof address), static_cast<ssize_t>(sizeof address));
  const std::vector<int> clients = server.connect(address);
  long cpuMs = -1;
  // Blocks until the child has finished serving, which keeps the clients connected throughout.
  EXPECT_EQ(read(pipeFds[0], &cpuMs, sizeof cpuMs), static_cast<ssize_t>(sizeof cpuMs));
  close(pipeFds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_GE(cpuMs, 0);
  EXPECT_LT(cpuMs, 300) << "a second of waiting for descriptors must not keep a core busy";
  for (int fd : clients) close(fd);
}

}  // namespace simtest
