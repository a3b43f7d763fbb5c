/*
 * Reads whole files under a size limit, replaces files through FileReplacement, and takes paths
 * apart or joins them as plain text. A read opens and checks the file first, then counts the bytes
 * again as they arrive, because the size seen at opening may no longer hold. Failures travel as a
 * false or empty result with errno and an optional message, so errno is saved around clean-up
 * calls that could change it. The wording of a refused write is kept apart, per thread, for causes
 * errno cannot express.
 */
#include "platform/file_util.h"

#include "platform/file_replacement.h"
#include "platform/write_place.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {
// Reads errno itself, so it must be called before another system call can change it.
void SetError(std::string* error, const std::string& what, const std::string& path) {
  if (error) *error = what + " " + path + ": " + std::strerror(errno);
}
}  // namespace


namespace {

// The accessor below returns a reference to this string, so its text changes with the next note or
// clear on the same thread.
thread_local std::string t_writeRefusal;

// Expects a mode already known not to be a regular file; one would get the last answer.
const char* NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a file";
  if (S_ISFIFO(mode)) return "it is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a file";
  if (S_ISSOCK(mode)) return "it is a socket, not a file";
  return "it is not a regular file";
}

std::string TooLarge(std::size_t limit) {
  return "it is larger than a file of this kind can be (" + std::to_string(limit) + " bytes at most)";
}

void Refuse(std::string* error, const std::string& path, const std::string& why, int err) {
  if (error) *error = "cannot open " + path + ": " + why;
  // Set last, since building the message may change errno.
  errno = err;
}

}  // namespace

const std::string& LastWriteRefusal() { return t_writeRefusal; }
void NoteWriteRefusal(const std::string& why) { t_writeRefusal = why; }
void ClearWriteRefusal() { t_writeRefusal.clear(); }
std::string NotAFileReason(unsigned mode) { return NotAFile(static_cast<mode_t>(mode)); }
std::string TooLargeReason(std::size_t limit) { return TooLarge(limit); }

std::string TooLargeToRead(const std::string& path, std::size_t limit) {
  return "cannot open " + path + ": " + TooLarge(limit);
}

int OpenFileToRead(const std::string& path, std::size_t limit, std::string* error) {
  // O_NONBLOCK lets the open of a pipe without a writer return at once; it makes no difference to
  // reading a regular file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    SetError(error, "cannot open", path);
    return -1;
  }
  struct stat st {};
  // Asks the descriptor, not the path, so the checks apply to the very file that will be read even
  // if the name is given to another one meanwhile.
  if (::fstat(fd, &st) != 0) {
    SetError(error, "cannot read", path);
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    Refuse(error, path, NotAFile(st.st_mode), S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    return -1;
  }
  // A file of exactly limit bytes is accepted.
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    Refuse(error, path, TooLarge(limit), EFBIG);
    return -1;
  }
  return fd;
}

bool ReadOpenFile(int fd, const std::string& path, std::size_t limit, std::string& text, std::string* error) {
  // Text the caller already had does not count: with 10 bytes present and a limit of 100, a total
  // of 110 passes and 111 is refused.
  const std::size_t start = text.size();
  char chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, "cannot read", path);
      return false;
    }
    if (n == 0) return true;
    // Checked before the append, so text never grows by more than limit. Chunks added before a
    // refusal or a read error stay in it.
    if (text.size() - start + static_cast<std::size_t>(n) > limit) {
      Refuse(error, path, TooLarge(limit), EFBIG);
      return false;
    }
    text.append(chunk, static_cast<std::size_t>(n));
  }
}

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path, std::string* error,
                                                       std::size_t limit) {
  const int fd = OpenFileToRead(path, limit, error);
  if (fd < 0) return std::nullopt;
  std::string text;
  const bool read = ReadOpenFile(fd, path, limit, text, error);
  // Closing may overwrite the errno of a failed read.
  const int err = errno;
  ::close(fd);
  if (!read) {
    errno = err;
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::optional<std::string> WriteTarget(const std::string& path, std::string* error) {
  auto place = WritePlace::Open(path, error);
  if (!place) return std::nullopt;
  return place->FilePath();
}

bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error, unsigned mode) {
  int err = 0;
  bool ok = false;
  {
    FileReplacement replacement;
    // The chain stops at the first failure, so *error keeps that step's message.
    ok = replacement.Begin(path, mode, error) && replacement.Write(data, size, error) && replacement.Commit(error);
    // Taken inside the block, before the destructor of replacement runs.
    if (!ok) err = errno;
  }
  // The clean-up (the folder let go, the temporary file removed) may change
  // errno: the failure keeps its own cause.
  if (!ok) errno = err;
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // stat follows symbolic links: a link to a regular file counts, a dangling one does not. False
  // can also mean that the path could not be reached.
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
  // Creates missing parents from the top down: for "a/b/c" with only "a" present, the call for
  // "a/b" comes first. The recursion ends at an existing folder, or where DirName returns the path
  // itself, as for "/".
  if (parent != path && !parent.empty() && !DirectoryExists(parent)) {
    if (!MakeDirectories(parent)) return false;
  }
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  // Another process may have made the folder since the check above, which counts as success; a
  // file of that name does not.
  return errno == EEXIST && DirectoryExists(path);
}

std::string JoinPath(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  std::string left = a;
  while (left.size() > 1 && left.back() == '/') left.pop_back();
  std::size_t skip = 0;
  while (skip < b.size() && b[skip] == '/') ++skip;
  // "a//" and "/b" give "a/b", and "/" with "b" gives "/b". An absolute b does not replace a, it
  // lands beneath it.
  if (left != "/") left += '/';
  left.append(b, skip, std::string::npos);
  return left;
}

// "a/b/" gives "a", "/x" gives "/", and a bare name or an empty path gives ".", so the result is
// never empty.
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
  // "a/b/" gives "b"; "/" gives an empty string, as nothing follows its slash.
  return slash == std::string::npos ? p : p.substr(slash + 1);
}

}  // namespace platform
