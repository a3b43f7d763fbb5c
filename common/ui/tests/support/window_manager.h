// openbox on the test's own display, for the program tests that look at
// how a window manager stacks the program's windows (xprop reads it).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "automation/ui/x_window_stack.h"
#include <thread>

extern char** environ;

namespace qrv::test {

class WindowManager {
 public:
  WindowManager() {
    if (xstack::CommandOutput("command -v openbox xprop").empty()) return;
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
    char name[] = "openbox";
    char* argv[] = {name, nullptr};
    if (posix_spawnp(&m_pid, "openbox", nullptr, &attr, argv, environ) != 0) m_pid = -1;
    posix_spawnattr_destroy(&attr);
    for (int i = 0; i < 50 && m_pid > 0 && !Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ~WindowManager() {
    if (m_pid <= 0) return;
    ::kill(-m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  bool Running() const {
    return m_pid > 0 && xstack::WindowManagerRunning();
  }

 private:
  pid_t m_pid = -1;
};

// A line "<title>|<owner's title>" of the script's "stacking" file.
inline std::string StackedTitle(const std::string& line) { return line.substr(0, line.find('|')); }
inline std::string StackedOwner(const std::string& line) {
  const auto bar = line.find('|');
  return bar == std::string::npos ? "" : line.substr(bar + 1);
}

}  // namespace qrv::test
