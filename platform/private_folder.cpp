/*
 * Checks that a folder belongs to the effective user alone, and creates it when missing. Creation
 * ends in the same check as a folder that was already there, so success has one meaning for both.
 * The first failing test sets the message.
 */
#include "platform/private_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_util.h"

namespace platform {

bool IsPrivateFolder(const std::string& path, std::string* error) {
  struct stat st {};
  auto fail = [&](const std::string& why) {
    if (error) *error = "the folder " + path + " " + why;
    return false;
  };
  // lstat looks at the link itself; stat would follow it and the next test could not see it.
  if (::lstat(path.c_str(), &st) != 0) return fail(std::string("cannot be used: ") + std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return fail("is a symbolic link; it must be a folder of your own");
  if (!S_ISDIR(st.st_mode)) return fail("is not a folder");
  if (st.st_uid != ::geteuid()) {
    return fail("belongs to another user (uid " + std::to_string(st.st_uid) +
                "); remove it or set XDG_RUNTIME_DIR to a folder of your own");
  }
  // Mode 0750 leaves 050 here and is refused; 0700 leaves 0.
  if ((st.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
    return fail(std::string("can be reached by other users (mode ") + mode + "); make it 0700");
  }
  return true;
}

bool EnsurePrivateFolder(const std::string& path, std::string* error) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    MakeDirectories(DirName(path));
    // EEXIST is no failure: another process may have created it since lstat, and the check below
    // judges the result.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
      if (error) *error = "cannot create the folder " + path + ": " + std::strerror(errno);
      return false;
    }
  }
  return IsPrivateFolder(path, error);
}

}  // namespace platform
