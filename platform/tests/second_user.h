// A second local user for tests: a child process that switches to uid
// 65534, which needs root (the test runs have it in their namespace).
#pragma once

#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace qrvtest {

constexpr uid_t kOther = 65534;

inline bool BecomeOther() { return ::setgroups(0, nullptr) == 0 && ::setgid(kOther) == 0 && ::setuid(kOther) == 0; }

// The other user: sets up with body (0 = done), then keeps what it opened
// (and its locks) until Release.
class OtherUser {
 public:
  explicit OtherUser(const std::function<int()>& body) {
    int ready[2], hold[2];
    if (::pipe(ready) != 0 || ::pipe(hold) != 0) return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      ::close(hold[1]);
      const char result = BecomeOther() ? static_cast<char>(body()) : 99;
      if (::write(ready[1], &result, 1) != 1) ::_exit(97);
      char byte;
      while (::read(hold[0], &byte, 1) > 0) {
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(hold[0]);
    m_hold = hold[1];
    char result = 98;
    m_ok = ::read(ready[0], &result, 1) == 1 && result == 0;
    ::close(ready[0]);
  }
  ~OtherUser() { Release(); }
  bool Ready() const { return m_ok; }
  void Release() {
    if (m_pid <= 0) return;
    ::close(m_hold);
    ::waitpid(m_pid, nullptr, 0);
    m_pid = -1;
  }

 private:
  pid_t m_pid = -1;
  int m_hold = -1;
  bool m_ok = false;
};

// The exit code of child, -1 when it had not ended after limitMs (then it
// is killed: a hang shows as a failure), -2 when a signal ended it.
inline int WaitWithin(pid_t child, int limitMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
}

// Runs body in a child of this user; its result as WaitWithin gives it.
inline int RunWithin(int limitMs, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  return WaitWithin(child, limitMs);
}

}  // namespace qrvtest
