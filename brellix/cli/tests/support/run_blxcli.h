// blxcli run for a test: from the build's program folder (QRV_BIN_DIR),
// on the test's own program folder, its standard output kept in a file; as
// another user, from a copy in the test's folder when the build's folder is
// closed to that user.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/tests/second_user.h"

namespace blxtest {

// A line on the standard error from the child before it has become blxcli.
inline void Say(const std::string& what, int error) {
  const char* why = std::strerror(error);
  if (::write(2, what.data(), what.size()) < 0 || ::write(2, why, std::strlen(why)) < 0 || ::write(2, "\n", 1) < 0)
    return;
}

// How a run is made: by default as this user, without a time limit, the
// standard error left as it is.
struct RunOptions {
  int limitMs = 0;            // > 0: killed after this long (the result is then -1)
  int asUser = -1;            // >= 0: run as that uid and gid (needs root)
  std::string errorFile;      // not empty: the standard error goes there
};

// The whole of a file the test wrote ("" when there is none).
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether uid may run exe: every folder above it must be open to that user,
// which a checkout in root's home folder, or in a folder of mktemp -d, is not.
inline bool UserMayRun(const std::string& exe, uid_t uid) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const bool may = ::setgroups(0, nullptr) == 0 && ::setgid(uid) == 0 && ::setuid(uid) == 0 &&
                     ::access(exe.c_str(), X_OK) == 0;
    ::_exit(may ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program as uid can run it: exe itself when it may, else a copy in
// <folder>/.blxcli-<uid>/ (the test's folder, open to others), with the
// libraries of its own folder that it loads (found there: $ORIGIN). "" when
// no copy can be made.
inline std::string ProgramForUser(const std::string& exe, uid_t uid, const std::string& folder) {
  if (UserMayRun(exe, uid)) return exe;
  namespace fs = std::filesystem;
  const fs::path bin = fs::path(exe).parent_path();
  const fs::path copy = fs::path(folder) / (".blxcli-" + std::to_string(uid));
  std::error_code ec;
  fs::create_directories(copy, ec);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec, ec);
  std::vector<fs::path> files{exe};
  if (FILE* list = ::popen(("ldd '" + exe + "' 2>/dev/null").c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, list)) {
      const char* arrow = std::strstr(line, "=> ");
      if (!arrow) continue;
      std::string path(arrow + 3);
      path = path.substr(0, path.find(' '));
      if (fs::path(path).parent_path() == bin) files.emplace_back(path);
    }
    ::pclose(list);
  }
  for (const fs::path& f : files) {
    fs::copy_file(f, copy / f.filename(), fs::copy_options::overwrite_existing, ec);
    if (ec) return {};
  }
  const std::string copied = (copy / fs::path(exe).filename()).string();
  return UserMayRun(copied, uid) ? copied : std::string();
}

// Runs "blxcli --program-folder folder args..." with its standard output
// in the file out, read back into *output. The exit code, or -1 when the
// program did not exit by itself.
inline int RunBlxcli(const std::string& folder, const std::vector<std::string>& args,
                     const std::string& out, std::string* output, const RunOptions& options = {}) {
  const char* bin = std::getenv("QRV_BIN_DIR");
  std::string exe = std::string(bin ? bin : ".") + "/blxcli";
  if (options.asUser >= 0) {
    const std::string runnable = ProgramForUser(exe, static_cast<uid_t>(options.asUser), folder);
    if (!runnable.empty()) exe = runnable;
  }
  std::vector<std::string> all{exe, "--program-folder", folder};
  all.insert(all.end(), args.begin(), args.end());
  // What the child says when it cannot become blxcli, made before the fork.
  const std::string as = options.asUser >= 0 ? " as user " + std::to_string(options.asUser) : "";
  const std::string cannotBecome = "run_blxcli: cannot become the user" + as + ": ";
  const std::string cannotRun = "run_blxcli: cannot run " + exe + as + ": ";
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The files are opened before a change of user, so they stay the test's.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    if (!options.errorFile.empty()) ::dup2(::open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
    if (options.asUser >= 0) {
      const auto id = static_cast<uid_t>(options.asUser);
      if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) {
        Say(cannotBecome, errno);
        ::_exit(126);
      }
    }
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(exe.c_str(), argv.data());
    // As another user every folder above the build must be open to others.
    Say(cannotRun, errno);
    ::_exit(127);
  }
  int code = -1;
  if (options.limitMs > 0) {
    code = qrvtest::WaitWithin(pid, options.limitMs);
  } else {
    int status = 0;
    ::waitpid(pid, &status, 0);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream in(out);
  output->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return code < 0 ? -1 : code;
}

}  // namespace blxtest
