#include "platform/process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

bool StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                  std::string* error) {
  if (argv.empty() || argv[0].empty()) {
    if (error) *error = "no program given";
    return false;
  }
  // Everything the child needs is prepared before fork: after it only
  // async-signal-safe calls are made.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  const char* dir = workDir.empty() ? nullptr : workDir.c_str();

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot start ") + argv[0] + ": " + std::strerror(errno);
    return false;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    const int err = errno;
    ::close(report[0]);
    ::close(report[1]);
    if (error) *error = std::string("cannot start ") + argv[0] + ": " + std::strerror(err);
    return false;
  }
  if (child == 0) {
    // The middle process exits at once so the program is not our child and
    // leaves no zombie; the grandchild reports a failed exec through the pipe.
    ::close(report[0]);
    ::setsid();
    const pid_t grandchild = ::fork();
    if (grandchild != 0) ::_exit(grandchild < 0 ? 127 : 0);
    int err = 0;
    if (dir && ::chdir(dir) != 0) {
      err = errno;
    } else {
      ::execvp(args[0], args.data());
      err = errno;
    }
    ssize_t ignored = ::write(report[1], &err, sizeof err);
    (void)ignored;
    ::_exit(127);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof err)) {
    if (error) *error = std::string("cannot start ") + argv[0] + ": " + std::strerror(err);
    return false;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (error) *error = std::string("cannot start ") + argv[0];
    return false;
  }
  return true;
}

bool OpenWithDesktop(const std::string& target, std::string* error) {
  const char* opener = std::getenv("QRV_OPENER");
  const std::string program = (opener && *opener) ? opener : "xdg-open";
  // A target that begins with '-' would be taken for an option of the opener.
  const std::string arg = (!target.empty() && target[0] == '-') ? "./" + target : target;
  return StartProcess({program, arg}, "", error);
}

}  // namespace platform
