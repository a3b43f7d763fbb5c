#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/file_replacement.h"
#include "platform/file_util.h"
#include "platform/ini_document.h"
#include "platform/private_folder.h"
#include "platform/text_util.h"
#include "platform/write_place.h"

namespace platform {

// Named, not anonymous: IniWriteBatch's state (declared in the header) is
// built on the batch types here.
namespace ini_file_detail {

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
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;  // the cause a user is told
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    NoteWriteRefusal(NotAFileReason(st.st_mode));
    errno = EINVAL;
    return false;
  }
  if (static_cast<std::uint64_t>(st.st_size) > kFileReadLimit) {
    NoteWriteRefusal(TooLargeReason(kFileReadLimit));
    errno = EFBIG;
    return false;
  }
  text.clear();
  if (ReadOpenFile(fd, path, kFileReadLimit, text)) return true;
  if (errno == EFBIG) NoteWriteRefusal(TooLargeReason(kFileReadLimit));
  return false;
}

// The document of path as the IniWriteBatch of this thread has changed
// it, or null.
std::shared_ptr<IniDocument> BatchedDocument(const std::string& path);

// The document a reader looks at: empty when the file is missing or cannot
// be read, as the platform's readers answer then. Within a session, a file
// that is still the one parsed is not parsed again.
Document ReadDocument(const std::string& path) {
  // A batch's file reads as the batch has changed it.
  if (auto doc = BatchedDocument(path)) return doc;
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
// same files: each read-change-rewrite holds an exclusive advisory lock, so
// no writer builds on a copy another one is replacing. The lock is a file in
// this user's own runtime folder, named by the written file's place (its
// folder's device and inode, and a hash of its name: every rewrite renames
// a new file into place, so the file's own inode changes): another user
// can neither take nor hold it, as anyone who may read a folder could hold a
// lock on the folder itself. Our writers hold it for milliseconds; one held
// beyond the limit is a writer stopped in a debugger, and the rewrite goes
// ahead without it (still whole, by the rename).
std::string WriteLockFolder() {
  if (const char* dir = std::getenv("QRV_RUNTIME_DIR"); dir && *dir) return JoinPath(dir, "quorvin-ini-locks");
  if (const char* dir = std::getenv("XDG_RUNTIME_DIR"); dir && *dir) return JoinPath(dir, "quorvin-ini-locks");
  return "/tmp/quorvin-ini-locks-" + std::to_string(::geteuid());
}

std::uint64_t NameHash(const std::string& name) {
  std::uint64_t h = 14695981039346656037ULL;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ULL;
  return h;
}

class FileWriteLock {
 public:
  FileWriteLock(int heldFolder, const std::string& name) {
    struct stat folder {};
    const std::string locks = WriteLockFolder();
    std::string problem;
    // Without a folder of this user's own there is no lock nobody else can
    // hold: the rewrite goes ahead without one, as after the limit.
    if (::fstat(heldFolder, &folder) != 0 || !EnsurePrivateFolder(locks, &problem)) return;
    char key[80];
    std::snprintf(key, sizeof key, "%llx-%llx-%016llx.lock", static_cast<unsigned long long>(folder.st_dev),
                  static_cast<unsigned long long>(folder.st_ino), static_cast<unsigned long long>(NameHash(name)));
    m_fd = ::open(JoinPath(locks, key).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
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
  ~FileWriteLock() {
    if (m_fd >= 0) ::close(m_fd);  // closing releases the lock
  }
  FileWriteLock(const FileWriteLock&) = delete;
  FileWriteLock& operator=(const FileWriteLock&) = delete;

 private:
  int m_fd = -1;
};

// A file an IniWriteBatch has read: held as a rewrite holds it (its place,
// its lock, the file read) until the batch writes it once.
struct BatchedFile {
  std::string path;
  std::optional<WritePlace> place;
  std::unique_ptr<FileWriteLock> lock;
  int current = -1;
  std::shared_ptr<IniDocument> doc;
  bool changed = false;

  BatchedFile() = default;
  BatchedFile(const BatchedFile&) = delete;
  BatchedFile& operator=(const BatchedFile&) = delete;
  ~BatchedFile() {
    if (current >= 0) ::close(current);
  }
};

struct BatchState {
  std::vector<std::unique_ptr<BatchedFile>> files;  // in the order first written

  BatchedFile* Find(const std::string& path) {
    for (auto& f : files) {
      if (f->path == path) return f.get();
    }
    return nullptr;
  }
};
thread_local BatchState* t_batch = nullptr;

std::shared_ptr<IniDocument> BatchedDocument(const std::string& path) {
  if (!t_batch) return nullptr;
  BatchedFile* f = t_batch->Find(path);
  return f ? f->doc : nullptr;
}

enum class Edit { kNone, kChanged };

// err takes the cause of a failure at once: the clean-up after it (the
// lock, the folder, the temporary file) may change errno.
// The file at path held for a rewrite: its place walked, its lock taken,
// the file read and parsed. Null with err when it cannot be; *noFolder when
// the folder on the way is missing (so no file is there either).
std::unique_ptr<BatchedFile> HoldFile(const std::string& path, int& err, bool* noFolder) {
  *noFolder = false;
  auto place = WritePlace::Open(path);
  if (!place) {
    err = errno;
    *noFolder = err == ENOENT || err == ENOTDIR;
    return nullptr;
  }
  auto held = std::make_unique<BatchedFile>();
  held->path = path;
  held->lock = std::make_unique<FileWriteLock>(place->Folder(), place->Name());
  held->current = place->OpenFile(O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (held->current < 0 && errno != ENOENT) {
    err = errno;
    return nullptr;
  }
  std::string text;
  if (held->current >= 0 && !ReadHeldFile(held->current, path, text)) {
    err = errno;
    return nullptr;
  }
  held->doc = std::make_shared<IniDocument>();
  held->doc->Parse(text);
  held->place.emplace(std::move(*place));
  return held;
}

// Writes the held file's document over it, once.
bool ReplaceHeld(BatchedFile& held, int& err) {
  const std::string text = held.doc->Serialize();
  FileReplacement replacement;
  const bool ok = replacement.Begin(std::move(*held.place), kKeepOrUmaskMode, held.current) &&
                  replacement.Write(text.data(), text.size()) && replacement.Commit();
  held.place.reset();
  if (!ok) err = errno;
  return ok;
}

template <typename EditFn>
bool RewriteHeld(const std::string& path, EditFn edit, int& err) {
  BatchedFile* held = t_batch ? t_batch->Find(path) : nullptr;
  std::unique_ptr<BatchedFile> own;
  if (!held) {
    bool noFolder = false;
    own = HoldFile(path, err, &noFolder);
    if (!own) {
      // A folder that is not there holds no file: only an edit that changes
      // nothing succeeds (deleting from a missing file).
      if (!noFolder) return false;
      IniDocument empty;
      return edit(empty) == Edit::kNone;
    }
    held = own.get();
    if (t_batch) t_batch->files.push_back(std::move(own));
  }
  if (edit(*held->doc) != Edit::kChanged) return true;
  t_session.files.erase(path);
  if (t_batch) {
    held->changed = true;  // written once, when the batch is
    return true;
  }
  return ReplaceHeld(*held, err);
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

}  // namespace ini_file_detail

using namespace ini_file_detail;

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

struct IniWriteBatch::State : BatchState {};

IniWriteBatch::IniWriteBatch() {
  if (t_batch) return;  // an outer batch gathers these writes too
  m_state = new State;
  t_batch = m_state;
}

IniWriteBatch::~IniWriteBatch() {
  Commit();
  if (m_state && t_batch == m_state) t_batch = nullptr;
  delete m_state;
}

bool IniWriteBatch::Commit(std::string* failedPath) {
  if (!m_state) return true;
  auto files = std::move(m_state->files);
  m_state->files.clear();
  for (auto& f : files) {
    if (!f->changed) continue;
    int err = 0;
    if (!ReplaceHeld(*f, err)) {
      if (failedPath) *failedPath = f->path;
      errno = err;
      return false;
    }
  }
  return true;
}

}  // namespace platform
