#include "platform/file_replacement.h"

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
#include <cstdint>
#include <cstring>

#include "platform/file_util.h"

namespace platform {

namespace {

// The entry name in folder still is the file open as fd.
bool SameFile(int fd, int folder, const std::string& name) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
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
void RemoveStaleTemps(int folder, const std::string& prefix) {
  const int listFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return;  // a folder we may not list: nothing of ours to find
  DIR* dir = ::fdopendir(listFd);
  if (!dir) {
    ::close(listFd);
    return;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string name = e->d_name;
    if (!IsTempNameOf(name, prefix)) continue;
    const int fd = ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat held {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() && TryLockExclusive(fd) &&
        SameFile(fd, folder, name)) {
      ::unlinkat(folder, name.c_str(), 0);
    }
    ::close(fd);
  }
  ::closedir(dir);
}

}  // namespace

bool FileReplacement::Begin(const std::string& path, unsigned mode, std::string* error) {
  Abandon();
  m_path = path;
  auto place = WritePlace::Open(path, error);
  if (!place) return false;
  return BeginAt(std::move(*place), mode, -1, error);
}

bool FileReplacement::Begin(WritePlace place, unsigned mode, int current, std::string* error) {
  Abandon();
  m_path = place.FilePath();
  return BeginAt(std::move(place), mode, current, error);
}

bool FileReplacement::BeginAt(WritePlace place, unsigned mode, int current, std::string* error) {
  m_place.emplace(std::move(place));
  if (CreateTemp(mode, current, error)) return true;
  m_place.reset();
  return false;
}

bool FileReplacement::CreateTemp(unsigned mode, int current, std::string* error) {
  const int folder = m_place->Folder();
  const std::string prefix = "." + m_place->Name() + kTempMark;
  RemoveStaleTemps(folder, prefix);
  // The file now at the name, never one a link there names: its mode is
  // kept, and a file the user may not change stays as it is, as an editor
  // leaves a read-only file (the rename would replace it all the same).
  const int now = current >= 0 ? current : m_place->OpenFile(O_PATH);
  struct stat st {};
  const bool seen = now >= 0 && ::fstat(now, &st) == 0;
  const int seenErr = errno;
  if (now >= 0 && now != current) ::close(now);
  if (seen && S_ISLNK(st.st_mode)) {
    if (error) *error = "cannot save " + m_path + ": " + m_place->FilePath() + " became a symbolic link";
    errno = ELOOP;
    return false;
  }
  if (!seen && seenErr != ENOENT) {
    if (error) *error = "cannot save " + m_path + ": " + std::strerror(seenErr);
    errno = seenErr;
    return false;
  }
  if (seen && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    return Refuse(NotAFileReason(st.st_mode), EINVAL, error);
  }
  if (seen && S_ISREG(st.st_mode) && !MayChange(st)) {
    return Refuse(ReadOnlyRefusal(), EACCES, error);
  }
  // The file is created no wider than it ends up: a secret is never readable
  // by others, not even between the open and the chmod.
  mode_t createMode = 0666;
  bool setMode = false;
  mode_t finalMode = 0;
  if (mode != kKeepOrUmaskMode) {
    finalMode = static_cast<mode_t>(mode & 07777);
    setMode = true;
  } else if (seen && S_ISREG(st.st_mode)) {
    finalMode = st.st_mode & 07777;
    setMode = true;
  }
  if (setMode) createMode = finalMode & 0777;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = prefix + "." + RandomSuffix();
    const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, createMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    // Another writer of this user may have taken the new file for a stale
    // one between the open and the lock (and removed it, or is about to);
    // then another name is tried.
    if (!TryLockExclusive(fd) || !SameFile(fd, folder, name)) {
      if (SameFile(fd, folder, name)) ::unlinkat(folder, name.c_str(), 0);
      ::close(fd);
      errno = EEXIST;
      continue;
    }
    m_fd = fd;
    m_tempName = name;
    if (setMode && ::fchmod(fd, finalMode) != 0) {
      const int saved = errno;
      Abandon();
      errno = saved;
      break;
    }
    return true;
  }
  const int err = errno;
  if (error) {
    *error = "cannot save " + m_path + ": no temporary file can be created in the folder " + m_place->FolderPath() +
             ": " + std::strerror(err);
  }
  errno = err;
  return false;
}

std::string FileReplacement::TempPath() const {
  return m_place && !m_tempName.empty() ? JoinPath(m_place->FolderPath(), m_tempName) : std::string();
}

std::string FileReplacement::TargetPath() const { return m_place ? m_place->FilePath() : m_path; }

bool FileReplacement::Refuse(const std::string& why, int err, std::string* error) {
  if (error) *error = "cannot save " + m_path + ": " + why;
  NoteWriteRefusal(why);
  errno = err;
  return false;
}

bool FileReplacement::Fail(const char* what, std::string* error) {
  const int err = errno;
  if (error) *error = std::string(what) + " " + m_path + ": " + std::strerror(err);
  Abandon();
  errno = err;
  return false;
}

bool FileReplacement::Write(const void* data, std::size_t size, std::string* error) {
  if (m_fd < 0) {
    errno = EBADF;
    return Fail("cannot write", error);
  }
  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t left = size;
  while (left > 0) {
    const ssize_t n = ::write(m_fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail("cannot write", error);
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool FileReplacement::Commit(std::string* error) {
  if (m_fd < 0) {
    errno = EBADF;
    return Fail("cannot replace", error);
  }
  if (::fsync(m_fd) != 0) return Fail("cannot sync", error);
  const int folder = m_place->Folder();
  if (::renameat(folder, m_tempName.c_str(), folder, m_place->Name().c_str()) != 0) {
    return Fail("cannot replace", error);
  }
  // The rename is an entry of the folder: synced too, or a crash may bring
  // back the old name's file. A folder this user may not read cannot be
  // opened to sync; the file is whole either way.
  const int held = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (held >= 0) {
    const bool synced = ::fsync(held) == 0;
    const int err = errno;
    ::close(held);
    if (!synced && err != EINVAL) {
      errno = err;
      return Fail("cannot sync the folder of", error);
    }
  }
  // Written and synced before the rename: closing cannot lose it.
  ::close(m_fd);
  m_fd = -1;
  m_tempName.clear();
  m_place.reset();
  return true;
}

void FileReplacement::Abandon() {
  // The temporary file goes while its lock is still held, so no other
  // writer's file can be hit.
  if (m_fd >= 0) {
    if (m_place && SameFile(m_fd, m_place->Folder(), m_tempName)) {
      ::unlinkat(m_place->Folder(), m_tempName.c_str(), 0);
    }
    ::close(m_fd);
  }
  m_fd = -1;
  m_tempName.clear();
  m_place.reset();
}

}  // namespace platform
