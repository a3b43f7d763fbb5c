#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/file_replacement.h"
#include "platform/file_util.h"
#include "platform/ini_document.h"
#include "platform/text_util.h"
#include "platform/write_place.h"

namespace platform {

namespace {

using Document = std::shared_ptr<const IniDocument>;

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool ValidSection(const std::string& s) {
  return !HasLineBreak(s) && s.find(']') == std::string::npos;
}

bool ValidKey(const std::string& k) {
  if (HasLineBreak(k) || k.find('=') != std::string::npos) return false;
  const std::string t = Trim(k);
  return t.empty() || (t.front() != '[' && t.front() != ';');
}

// Which file a parse was made of: a rewrite (a new file renamed into place)
// or a change in place gives another identity.
struct FileIdentity {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  timespec ctime{};

  explicit FileIdentity(const struct stat& st)
      : dev(st.st_dev), ino(st.st_ino), size(st.st_size), mtime(st.st_mtim), ctime(st.st_ctim) {}
  bool operator==(const FileIdentity& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};

struct CachedParse {
  FileIdentity identity;
  Document doc;
};

// The parses a thread's IniReadSession keeps, by path as given.
struct SessionCache {
  int depth = 0;
  std::unordered_map<std::string, CachedParse> files;
};
thread_local SessionCache t_session;

// The whole of an open file, which a rewrite opened at the name it holds;
// false when it is no regular file or too large to be ours.
bool ReadHeldFile(int fd, const std::string& path, std::string& text) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;  // the cause a user is told
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > kFileReadLimit) {
    errno = EFBIG;
    return false;
  }
  text.clear();
  return ReadOpenFile(fd, path, kFileReadLimit, text);
}

// The document a reader looks at: empty when the file is missing or cannot
// be read, as the platform's readers answer then. Within a session, a file
// that is still the one parsed is not parsed again.
Document ReadDocument(const std::string& path) {
  const bool session = t_session.depth > 0;
  if (session) {
    struct stat st {};
    const auto it = t_session.files.find(path);
    if (it != t_session.files.end()) {
      if (::stat(path.c_str(), &st) == 0 && it->second.identity == FileIdentity(st)) return it->second.doc;
      t_session.files.erase(it);
    }
  }
  auto doc = std::make_shared<IniDocument>();
  const int fd = OpenFileToRead(path);
  if (fd < 0) return doc;
  std::string text;
  struct stat st {};
  const bool read = ReadOpenFile(fd, path, kFileReadLimit, text) && ::fstat(fd, &st) == 0;
  ::close(fd);
  if (!read) return doc;
  doc->Parse(text);
  if (session) {
    doc->BuildIndex();
    t_session.files.insert_or_assign(path, CachedParse{FileIdentity(st), doc});
  }
  return doc;
}

std::atomic<long> g_lockLimitMs{5000};

// Several programs (up to 32 copies, and the modules inside them) change the
// same files: each read-change-rewrite holds an exclusive advisory lock on
// the file's folder, so no writer builds on a copy another one is replacing.
// The folder, not the file, because every rewrite renames a new file into place.
// Anyone who may read the folder can lock it too, and our writers hold it
// for milliseconds: a lock held beyond the limit is no writer of ours, and
// the rewrite goes ahead without it (still whole, by the rename).
class FolderWriteLock {
 public:
  explicit FolderWriteLock(int heldFolder) : m_fd(::openat(heldFolder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (m_fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(g_lockLimitMs.load());
    auto pause = std::chrono::milliseconds(1);
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
        ::close(m_fd);
        m_fd = -1;
        return;
      }
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
  }
  ~FolderWriteLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  FolderWriteLock(const FolderWriteLock&) = delete;
  FolderWriteLock& operator=(const FolderWriteLock&) = delete;

 private:
  int m_fd;
};

enum class Edit { kNone, kChanged };

// err takes the cause of a failure at once: the clean-up after it (the
// lock, the folder, the temporary file) may change errno.
template <typename EditFn>
bool RewriteHeld(const std::string& path, EditFn edit, int& err) {
  const auto failed = [&err] {
    err = errno;
    return false;
  };
  auto place = WritePlace::Open(path);
  if (!place) {
    // A folder that is not there holds no file: only an edit that changes
    // nothing succeeds (deleting from a missing file).
    const int cause = errno;
    if (cause != ENOENT && cause != ENOTDIR) return failed();
    IniDocument empty;
    if (edit(empty) == Edit::kNone) return true;
    err = cause;  // a change with no folder to hold its file
    return false;
  }
  FolderWriteLock lock(place->Folder());
  const int current = place->OpenFile(O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (current < 0 && errno != ENOENT) return failed();
  IniDocument doc;
  std::string text;
  const bool read = current < 0 || ReadHeldFile(current, path, text);
  if (!read) err = errno;
  if (read) doc.Parse(text);
  bool ok = read;
  if (ok && edit(doc) == Edit::kChanged) {
    t_session.files.erase(path);
    text = doc.Serialize();
    FileReplacement replacement;
    ok = replacement.Begin(std::move(*place), kKeepOrUmaskMode, current) &&
         replacement.Write(text.data(), text.size()) && replacement.Commit();
    if (!ok) err = errno;
  }
  if (current >= 0) ::close(current);
  return ok;
}

// Read, change and rewrite one file, all of it on the file the link rule
// let the walk reach: the folder is held, the file read is the one at the
// name (never through a link that took it since), the rewrite keeps that
// file's mode and is renamed in the same folder. A file that cannot be read
// is never replaced. edit returns whether anything changed. A failure
// leaves its cause in errno.
template <typename EditFn>
bool Rewrite(const std::string& path, EditFn edit) {
  int err = 0;
  const bool ok = RewriteHeld(path, edit, err);
  if (!ok) errno = err;
  return ok;
}

}  // namespace

IniReadSession::IniReadSession() { ++t_session.depth; }

IniReadSession::~IniReadSession() {
  if (--t_session.depth == 0) t_session.files.clear();
}

void SetIniWriteLockLimit(std::chrono::milliseconds limit) { g_lockLimitMs = static_cast<long>(limit.count()); }

std::optional<std::string> IniRead(const std::string& path, const std::string& section,
                                   const std::string& key) {
  const Document doc = ReadDocument(path);
  const std::size_t h = doc->FindSection(section);
  if (h == IniDocument::npos) return std::nullopt;
  const std::size_t k = doc->FindKey(h, key);
  if (k == IniDocument::npos) return std::nullopt;
  return IniDocument::ValueOf(doc->Lines()[k]);
}

std::string IniGetString(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& def) {
  auto v = IniRead(path, section, key);
  return v ? *v : def;
}

bool IniWriteString(const std::string& path, const std::string& section, const std::string& key,
                    const std::string& value) {
  return IniWriteStrings(path, section, {{key, value}});
}

bool IniWriteStrings(const std::string& path, const std::string& section,
                     const std::vector<std::pair<std::string, std::string>>& values,
                     const std::vector<std::string>& removeKeys) {
  if (!ValidSection(section)) return false;
  for (const auto& [key, value] : values) {
    if (!ValidKey(key) || HasLineBreak(value)) return false;
  }
  return Rewrite(path, [&](IniDocument& doc) {
    const std::size_t h = doc.EnsureSection(section);
    for (const auto& [key, value] : values) doc.SetKey(h, key, value);
    for (const auto& key : removeKeys) {
      const std::size_t k = doc.FindKey(h, key);
      if (k != IniDocument::npos) doc.Erase(k, k + 1);
    }
    return Edit::kChanged;
  });
}

bool IniDeleteKey(const std::string& path, const std::string& section, const std::string& key) {
  return Rewrite(path, [&](IniDocument& doc) {
    const std::size_t h = doc.FindSection(section);
    if (h == IniDocument::npos) return Edit::kNone;
    const std::size_t k = doc.FindKey(h, key);
    if (k == IniDocument::npos) return Edit::kNone;
    doc.Erase(k, k + 1);
    return Edit::kChanged;
  });
}

bool IniDeleteSection(const std::string& path, const std::string& section) {
  return Rewrite(path, [&](IniDocument& doc) {
    const std::size_t h = doc.FindSection(section);
    if (h == IniDocument::npos) return Edit::kNone;
    doc.Erase(h, doc.SectionEnd(h));
    return Edit::kChanged;
  });
}

std::vector<std::string> IniSectionNames(const std::string& path) {
  const Document doc = ReadDocument(path);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (const IniLine& l : doc->Lines()) {
    if (l.kind == IniLineKind::Section && seen.insert(ToLowerAscii(l.name)).second) names.push_back(l.name);
  }
  return names;
}

std::vector<std::string> IniSectionLines(const std::string& path, const std::string& section) {
  const Document doc = ReadDocument(path);
  std::vector<std::string> lines;
  const std::size_t h = doc->FindSection(section);
  if (h == IniDocument::npos) return lines;
  const std::size_t end = doc->SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    const IniLine& l = doc->Lines()[i];
    if (l.kind == IniLineKind::Key || l.kind == IniLineKind::Other) lines.push_back(Trim(l.text));
  }
  return lines;
}

std::vector<std::pair<std::string, std::string>> IniSectionValues(const std::string& path,
                                                                  const std::string& section) {
  const Document doc = ReadDocument(path);
  std::vector<std::pair<std::string, std::string>> values;
  const std::size_t h = doc->FindSection(section);
  if (h == IniDocument::npos) return values;
  const std::size_t end = doc->SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    const IniLine& l = doc->Lines()[i];
    if (l.kind == IniLineKind::Key) values.emplace_back(l.name, IniDocument::ValueOf(l));
  }
  return values;
}

bool IniWriteSection(const std::string& path, const std::string& section,
                     const std::vector<std::string>& lines) {
  if (!ValidSection(section)) return false;
  for (const auto& l : lines) {
    const std::string t = Trim(l);
    if (HasLineBreak(l) || (!t.empty() && t.front() == '[')) return false;
  }
  return Rewrite(path, [&](IniDocument& doc) {
    const std::size_t h = doc.EnsureSection(section);
    const std::size_t end = doc.InsertionPoint(h);
    doc.Erase(h + 1, end);
    std::size_t at = h + 1;
    for (const auto& l : lines) doc.Insert(at++, l);
    return Edit::kChanged;
  });
}

}  // namespace platform
