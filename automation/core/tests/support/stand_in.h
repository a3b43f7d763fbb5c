// A simulator's stand-in for the explorer's tests: a child that waits to be
// ended, in a process group of its own as the drivers start theirs.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qrv::explore {

class StandIn {
 public:
  StandIn() {
    m_pid = fork();
    if (m_pid == 0) {
      setpgid(0, 0);
      for (;;) pause();
    }
  }
  ~StandIn() {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
  StandIn(const StandIn&) = delete;
  StandIn& operator=(const StandIn&) = delete;
  int Pid() const { return m_pid; }
  // Ended by signal; not reaped, as the walk sees a simulator its owner has not waited for.
  void End(int signal) {
    kill(m_pid, signal);
    siginfo_t info{};
    waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOWAIT);
  }

 private:
  pid_t m_pid = -1;
};

}  // namespace qrv::explore
