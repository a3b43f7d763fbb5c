#include "platform/file_util.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
void SetError(std::string* error, const std::string& what, const std::string& path) {
  if (error) *error = what + " " + path + ": " + std::strerror(errno);
}
}  // namespace

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::string* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, "cannot open", path);
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read", path);
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

namespace {

bool SameFile(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
         open.st_ino == named.st_ino;
}

int LockExclusive(int fd) {
  int result;
  while ((result = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  return result;
}

// A file of the temporary name that no writer holds any more (its writer
// died before the rename) is removed; one that a writer holds is waited for.
// Either way the name is free afterwards, or taken by another writer again.
void ClearTempName(const std::string& temp) {
  const int other = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (other < 0) {
    if (errno == ELOOP) ::unlink(temp.c_str());  // a link in its place is no file of ours
    return;
  }
  // A writer keeps its lock until its file is renamed or removed, so a file
  // still under the name once the lock is ours has been left behind.
  if (LockExclusive(other) == 0 && SameFile(other, temp)) ::unlink(temp.c_str());
  ::close(other);
}

}  // namespace

std::string TempPathFor(const std::string& path) {
  return JoinPath(DirName(path), "." + BaseName(path) + ".tmp");
}

int CreateTempBeside(const std::string& path, unsigned mode, std::string* tempPath) {
  const std::string temp = TempPathFor(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // 0666 lets the kernel apply the umask to a new file.
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
      if (errno != EEXIST) return -1;
      ClearTempName(temp);
      continue;
    }
    // Another writer may have taken the new file for a stale one between
    // the open and the lock; then the name is tried again.
    if (LockExclusive(fd) != 0 || !SameFile(fd, temp)) {
      ::close(fd);
      continue;
    }
    struct stat st {};
    int changed = 0;
    if (mode != kKeepOrUmaskMode) {
      changed = ::fchmod(fd, static_cast<mode_t>(mode));
    } else if (::stat(path.c_str(), &st) == 0) {
      changed = ::fchmod(fd, st.st_mode & 07777);
    }
    if (changed != 0) {
      const int saved = errno;
      ::unlink(temp.c_str());
      ::close(fd);
      errno = saved;
      return -1;
    }
    *tempPath = temp;
    return fd;
  }
  errno = EBUSY;
  return -1;
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error, unsigned mode) {
  std::string temp;
  const int fd = CreateTempBeside(path, mode, &temp);
  if (fd < 0) {
    SetError(error, "cannot create a temporary file for", path);
    return false;
  }
  // The temporary file goes while its lock is still held, so no other
  // writer's file of the same name can be hit.
  auto fail = [&](const char* what) {
    SetError(error, what, path);
    ::unlink(temp.c_str());
    ::close(fd);
    return false;
  };
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("cannot write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("cannot sync");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot replace");
  // Written and synced before the rename: closing cannot lose it.
  ::close(fd);
  return true;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (DirectoryExists(path)) return true;
  const std::string parent = DirName(path);
  if (parent != path && !parent.empty() && !DirectoryExists(parent)) {
    if (!MakeDirectories(parent)) return false;
  }
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST && DirectoryExists(path);
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  std::string left = a;
  while (left.size() > 1 && left.back() == '/') left.pop_back();
  std::size_t skip = 0;
  while (skip < b.size() && b[skip] == '/') ++skip;
  if (left != "/") left += '/';
  left.append(b, skip, std::string::npos);
  return left;
}

std::string DirName(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const auto slash = p.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return p.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  const auto slash = p.rfind('/');
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace platform
