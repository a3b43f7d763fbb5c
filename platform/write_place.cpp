/*
 * Resolves a path to a held folder descriptor and a name in it, and opens files there for writing.
 * The walk keeps a stack of parts still to take; each part is opened relative to the folder held
 * so far, examined through that descriptor, and then becomes the held folder, is replaced by its
 * link target, or ends the walk. OpenInPlace builds on the walk and checks the opened file before
 * it changes anything in it. Failures leave the cause in errno, set again after the message is
 * built, because building it may change errno.
 */
#include "platform/write_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/file_util.h"

namespace platform {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel allows on one lookup

// Closes on scope exit unless released.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : m_fd(fd) {}
  ~Descriptor() { Reset(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  int Release() { return std::exchange(m_fd, -1); }
  // The argument is evaluated before the old descriptor is closed, so a new folder can be opened
  // relative to the one it replaces.
  void Reset(int fd = -1) {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = fd;
  }

 private:
  int m_fd;
};

// O_PATH asks for no read permission on the folder, and the descriptor still serves as the start
// of further lookups.
int OpenFolder(int at, const char* name) {
  return ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The parts of p, pushed so that the first is taken first.
void PushParts(std::vector<std::string>& todo, const std::string& p) {
  // Empty parts are dropped: "a//b/" gives a and b. They go on top of what is already there, so
  // with c waiting, a link target "x/y" leaves c, y, x, and x is taken next.
  std::vector<std::string> parts;
  std::size_t pos = 0;
  while (pos <= p.size()) {
    const std::size_t slash = std::min(p.find('/', pos), p.size());
    if (slash > pos) parts.push_back(p.substr(pos, slash - pos));
    pos = slash + 1;
  }
  todo.insert(todo.end(), parts.rbegin(), parts.rend());
}

void Fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = "cannot save " + path + ": " + why;
}

std::string Cause(int err) { return std::strerror(err); }

}  // namespace

// For another user's link in a folder of ours, mode 0755 passes, while 0775 and 01777 do not.
bool LinkMayBeFollowed(const struct stat& link, const struct stat& folder) {
  // Root could do anything anyway; its links (system folders) are trusted.
  if (link.st_uid == ::geteuid() || link.st_uid == 0) return true;
  // Only this user can have put it into a folder that only this user may write.
  return folder.st_uid == ::geteuid() && (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Looks at the owner's write bit alone: our own file of mode 0444 gives false, one of mode 0644
// true.
bool MayChange(const struct stat& st) {
  return st.st_uid != ::geteuid() || (st.st_mode & S_IWUSR) != 0;
}

std::string LinkRefusal(const std::string& path) {
  return "refusing to write through " + path + ": a symbolic link of another user in a folder that others may write";
}

// Takes over the folder descriptor; the destructor closes it.
WritePlace::WritePlace(int folder, std::string folderPath, std::string name)
    : m_folder(folder), m_folderPath(std::move(folderPath)), m_name(std::move(name)) {}

// The source is left with -1, so that only one of the two objects closes the folder.
WritePlace::WritePlace(WritePlace&& other) noexcept
    : m_folder(std::exchange(other.m_folder, -1)),
      m_folderPath(std::move(other.m_folderPath)),
      m_name(std::move(other.m_name)) {}

WritePlace& WritePlace::operator=(WritePlace&& other) noexcept {
  // Without this test a move onto itself would close the folder and keep its stale number.
  if (this != &other) {
    if (m_folder >= 0) ::close(m_folder);
    m_folder = std::exchange(other.m_folder, -1);
    m_folderPath = std::move(other.m_folderPath);
    m_name = std::move(other.m_name);
  }
  return *this;
}

WritePlace::~WritePlace() {
  if (m_folder >= 0) ::close(m_folder);
}

std::string WritePlace::FilePath() const { return JoinPath(m_folderPath, m_name); }

// No mode is passed on, so flags must not hold O_CREAT.
int WritePlace::OpenFile(int flags) const {
  return ::openat(m_folder, m_name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
}

// For "/a/b/f" with b a link to "x", the stack goes f b a, then f b, then f x; the result is the
// folder /a/x and the name f.
std::optional<WritePlace> WritePlace::Open(const std::string& path, std::string* error) {
  if (path.empty()) {
    errno = ENOENT;
    Fail(error, path, "no file name");
    return std::nullopt;
  }
  // done is the held folder's path for messages: it holds no link and no "..".
  Descriptor folder;
  std::string done;
  auto startAtRoot = [&] {
    folder.Reset(OpenFolder(AT_FDCWD, "/"));
    done = "/";
  };
  if (path.front() == '/') {
    startAtRoot();
  } else {
    folder.Reset(OpenFolder(AT_FDCWD, "."));
    char cwd[PATH_MAX];
    // Used for messages only: the walk goes on from the descriptor even if the current folder has
    // no readable name.
    done = ::getcwd(cwd, sizeof cwd) ? cwd : ".";
  }
  if (folder.Get() < 0) {
    const int err = errno;
    Fail(error, path, "the folder " + done + " cannot be reached: " + Cause(err));
    errno = err;
    return std::nullopt;
  }
  std::vector<std::string> todo;  // last part first
  PushParts(todo, path);
  int links = 0;
  while (!todo.empty()) {
    // A copy, since pop_back destroys the string.
    const std::string part = todo.back();
    todo.pop_back();
    // Taken before a link target is pushed. A link in last place thus puts its target's parts on
    // the stack, and the final one of those becomes the last.
    const bool last = todo.empty();
    if (part == "." || part == "..") {
      if (part == "..") {
        folder.Reset(OpenFolder(folder.Get(), ".."));
        done = DirName(done);
        if (folder.Get() < 0) {
          const int err = errno;
          Fail(error, path, "the folder " + done + " cannot be reached: " + Cause(err));
          errno = err;
          return std::nullopt;
        }
      }
      if (last) {
        errno = EISDIR;
        Fail(error, path, "it names a folder");
        return std::nullopt;
      }
      continue;
    }
    const std::string next = JoinPath(done, part);
    // With O_PATH and O_NOFOLLOW a link is opened itself, not what it points to, so it can be
    // examined first.
    Descriptor entry(::openat(folder.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (entry.Get() < 0) {
      const int err = errno;
      // Only the last name may be missing; a missing folder on the way is a failure.
      if (last && err == ENOENT) return WritePlace(folder.Release(), done, part);  // made by the write
      Fail(error, path, "the folder " + next + " cannot be reached: " + Cause(err));
      errno = err;
      return std::nullopt;
    }
    struct stat st {};
    if (::fstat(entry.Get(), &st) != 0) {
      const int err = errno;
      Fail(error, path, "cannot examine " + next + ": " + Cause(err));
      errno = err;
      return std::nullopt;
    }
    if (S_ISLNK(st.st_mode)) {
      struct stat holder {};
      if (::fstat(folder.Get(), &holder) != 0 || !LinkMayBeFollowed(st, holder)) {
        if (error) *error = LinkRefusal(next);
        NoteWriteRefusal(LinkRefusal(next));
        errno = EPERM;
        return std::nullopt;
      }
      // The link just checked, read through its own descriptor.
      char target[PATH_MAX];
      // The empty name means the descriptor's own link. readlinkat writes no terminating zero,
      // hence the byte kept back.
      const ssize_t n = ::readlinkat(entry.Get(), "", target, sizeof target - 1);
      // The 41st link fails with ELOOP, which also ends a ring of links.
      if (n <= 0 || ++links > kMaxLinks) {
        errno = n < 0 ? errno : ELOOP;
        const int err = errno;
        Fail(error, path, "cannot follow " + next + ": " + Cause(err));
        errno = err;
        return std::nullopt;
      }
      target[n] = '\0';
      // A relative target goes on from the held folder, the one that holds the link.
      if (target[0] == '/') {
        startAtRoot();
        if (folder.Get() < 0) {
          const int err = errno;
          Fail(error, path, "the folder / cannot be reached: " + Cause(err));
          errno = err;
          return std::nullopt;
        }
      }
      PushParts(todo, target);
      continue;
    }
    // An existing last name is returned whatever its kind; its type is for the opener to check.
    if (last) return WritePlace(folder.Release(), done, part);
    if (!S_ISDIR(st.st_mode)) {
      errno = ENOTDIR;
      Fail(error, path, next + " is no folder");
      return std::nullopt;
    }
    // The descriptor just examined becomes the held folder, without a second lookup of its name.
    folder.Reset(entry.Release());
    done = next;
  }
  // Only "/" and the like: no name to write.
  errno = EISDIR;
  // A last link to "/" ends here too, as its target adds no parts.
  Fail(error, path, "it names a folder");
  return std::nullopt;
}

}  // namespace platform

namespace platform {

std::string ReadOnlyRefusal() { return "the file is read-only"; }

int OpenInPlace(const std::string& path, int flags, unsigned mode, std::string* error) {
  auto place = WritePlace::Open(path, error);
  if (!place) return -1;
  // Sets errno last, after the calls that may change it.
  const auto refuse = [&](const std::string& why, int err) {
    if (error) *error = "cannot open " + path + ": " + why;
    NoteWriteRefusal(why);
    errno = err;
    return -1;
  };
  // Emptied only once it is known to be a file that may be changed.
  const int fd = ::openat(place->Folder(), place->Name().c_str(),
                          (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) {
    const int err = errno;
    if (error) *error = "cannot open " + path + ": " + std::strerror(err);
    errno = err;
    return -1;
  }
  struct stat st {};
  const bool writes = (flags & O_ACCMODE) != O_RDONLY;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (writes && !MayChange(st))) {
    const int err = errno;
    ::close(fd);
    // st began as zeros and a real file has type bits in its mode, so 0 means that fstat failed.
    if (st.st_mode == 0) {
      if (error) *error = "cannot open " + path + ": " + std::strerror(err);
      errno = err;
      return -1;
    }
    return S_ISREG(st.st_mode) ? refuse(ReadOnlyRefusal(), EACCES) : refuse(NotAFileReason(st.st_mode), EINVAL);
  }
  // Written as a regular file is: blocking again.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // Emptying comes after the checks, so a refused file keeps its content.
  if ((flags & O_TRUNC) && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    if (error) *error = "cannot open " + path + ": " + std::strerror(err);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace platform
