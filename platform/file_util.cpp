#include "platform/file_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>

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

// Never blocks: a lock another process holds is its business, not a reason
// to wait.
bool TryLockExclusive(int fd) {
  int result;
  while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

constexpr char kTempMark[] = ".tmp";
constexpr std::size_t kSuffixLength = 6;
constexpr char kSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six characters nobody can guess: in a folder that others may write, a
// name known in advance could be taken (and held) before the save.
std::string RandomSuffix() {
  std::uint8_t bytes[kSuffixLength];
  std::size_t got = 0;
  while (got < sizeof bytes) {
    const ssize_t n = ::getrandom(bytes + got, sizeof bytes - got, GRND_NONBLOCK);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got < sizeof bytes) {
    // No entropy yet (early boot): the clock and the process still differ
    // between writers; O_EXCL keeps even a guessed name safe, only not free.
    std::uint64_t mix = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                        (static_cast<std::uint64_t>(::getpid()) << 32);
    for (auto& b : bytes) {
      mix = mix * 6364136223846793005ULL + 1442695040888963407ULL;
      b = static_cast<std::uint8_t>(mix >> 56);
    }
  }
  std::string suffix;
  for (std::uint8_t b : bytes) suffix += kSuffixChars[b % (sizeof kSuffixChars - 1)];
  return suffix;
}

// ".<name>.tmp.XXXXXX" (and ".<name>.tmp", the one name older versions used).
bool IsTempNameOf(const std::string& entry, const std::string& prefix) {
  if (entry.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = entry.substr(prefix.size());
  if (rest.empty()) return true;
  if (rest.size() != kSuffixLength + 1 || rest[0] != '.') return false;
  return std::all_of(rest.begin() + 1, rest.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// A writer holds its lock until its file is renamed or removed, so an
// unlocked temporary file of this user has been left behind by a writer
// that died. Files of other users and locked files stay; nothing waits.
void RemoveStaleTemps(const std::string& folder, const std::string& prefix) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (!IsTempNameOf(name, prefix)) continue;
    const std::string temp = JoinPath(folder, name);
    struct stat st {};
    if (::lstat(temp.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) continue;
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held {};
    if (TryLockExclusive(fd) && ::fstat(fd, &held) == 0 && held.st_uid == ::geteuid() && SameFile(fd, temp)) {
      ::unlink(temp.c_str());
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

int CreateTempBeside(const std::string& path, unsigned mode, std::string* tempPath) {
  const std::string folder = DirName(path);
  const std::string prefix = "." + BaseName(path) + kTempMark;
  RemoveStaleTemps(folder, prefix);
  // The file is created no wider than it ends up: a secret is never readable
  // by others, not even between the open and the chmod.
  mode_t createMode = 0666;
  bool setMode = false;
  mode_t finalMode = 0;
  struct stat st {};
  if (mode != kKeepOrUmaskMode) {
    finalMode = static_cast<mode_t>(mode & 07777);
    setMode = true;
  } else if (::stat(path.c_str(), &st) == 0) {
    finalMode = st.st_mode & 07777;
    setMode = true;
  }
  if (setMode) createMode = finalMode & 0777;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temp = JoinPath(folder, prefix + "." + RandomSuffix());
    const int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return -1;
    }
    // Another writer of this user may have taken the new file for a stale
    // one between the open and the lock (and removed it, or is about to);
    // then another name is tried.
    if (!TryLockExclusive(fd) || !SameFile(fd, temp)) {
      if (SameFile(fd, temp)) ::unlink(temp.c_str());
      ::close(fd);
      continue;
    }
    if (setMode && ::fchmod(fd, finalMode) != 0) {
      const int saved = errno;
      ::unlink(temp.c_str());
      ::close(fd);
      errno = saved;
      return -1;
    }
    *tempPath = temp;
    return fd;
  }
  errno = EEXIST;
  return -1;
}

bool MayFollowLink(const std::string& path, std::string* error) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
  // Root could do anything anyway; its links (system folders) are trusted.
  if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
  struct stat folder {};
  if (::stat(DirName(path).c_str(), &folder) == 0 && folder.st_uid == ::geteuid() &&
      (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
    return true;  // only this user can have put it there
  }
  if (error) {
    *error = "refusing to write through " + path +
             ": a symbolic link of another user in a folder that others may write";
  }
  return false;
}

std::optional<std::string> WriteTarget(const std::string& path, std::string* error) {
  if (path.empty()) return path;
  // The parts still to walk, last first; done holds no link and no "..".
  std::vector<std::string> todo;
  auto push = [&todo](const std::string& p) {
    std::vector<std::string> parts;
    std::size_t pos = 0;
    while (pos <= p.size()) {
      const std::size_t slash = std::min(p.find('/', pos), p.size());
      if (slash > pos) parts.push_back(p.substr(pos, slash - pos));
      pos = slash + 1;
    }
    todo.insert(todo.end(), parts.rbegin(), parts.rend());
  };
  std::string done = "/";
  if (path.front() != '/') {
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd)) return path;
    done = cwd;
  }
  push(path);
  int links = 0;
  while (!todo.empty()) {
    const std::string part = todo.back();
    todo.pop_back();
    if (part == ".") continue;
    if (part == "..") {
      done = DirName(done);
      continue;
    }
    const std::string next = JoinPath(done, part);
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) return path;  // not there yet: made by the write
    if (!S_ISLNK(st.st_mode)) {
      done = next;
      continue;
    }
    if (!MayFollowLink(next, error)) return std::nullopt;
    char target[PATH_MAX];
    const ssize_t n = ::readlink(next.c_str(), target, sizeof target - 1);
    if (n <= 0 || ++links > 40) return path;  // the write itself reports the loop
    target[n] = '\0';
    if (target[0] == '/') done = "/";
    push(target);
  }
  return done;
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error, unsigned mode) {
  if (!WriteTarget(path, error)) return false;  // the links on the way, the last one too
  std::string temp;
  const int fd = CreateTempBeside(path, mode, &temp);
  if (fd < 0) {
    if (error) {
      *error = "cannot save " + path + ": no temporary file can be created in the folder " + DirName(path) +
               ": " + std::strerror(errno);
    }
    return false;
  }
  // The temporary file goes while its lock is still held, so no other
  // writer's file can be hit.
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
