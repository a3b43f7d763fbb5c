// blxcli run for a test: from the build's program folder (QRV_BIN_DIR),
// on the test's own program folder, its standard output kept in a file.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace blxtest {

// Runs "blxcli --program-folder folder args..." with its standard output
// in the file out, read back into *output. The exit code, or -1 when the
// program did not exit by itself.
inline int RunBlxcli(const std::string& folder, const std::vector<std::string>& args,
                     const std::string& out, std::string* output) {
  const char* bin = std::getenv("QRV_BIN_DIR");
  const std::string exe = std::string(bin ? bin : ".") + "/blxcli";
  std::vector<std::string> all{exe, "--program-folder", folder};
  all.insert(all.end(), args.begin(), args.end());
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::ifstream in(out);
  output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace blxtest
