#include "platform/ini_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_util.h"
#include "platform/text_util.h"

namespace platform {

namespace {

enum class LineKind { Blank, Comment, Section, Key, Other };

struct Line {
  std::string text;  // without its line end
  std::string eol;   // "\r\n", "\n", "\r" or empty for a last line without one
  LineKind kind = LineKind::Other;
  std::string name;  // section or key name, trimmed
};

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

void Classify(Line& line, bool first) {
  std::string_view t(line.text);
  if (first && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  if (t.empty() || t == "\r") {
    line.kind = LineKind::Blank;
  } else if (t.front() == ';') {
    line.kind = LineKind::Comment;
  } else if (t.front() == '[') {
    const auto close = t.find(']');
    if (close == std::string_view::npos) {
      line.kind = LineKind::Other;  // malformed header: kept, never matched
    } else {
      line.kind = LineKind::Section;
      line.name = Trim(t.substr(1, close - 1));
    }
  } else if (const auto eq = t.find('='); eq != std::string_view::npos) {
    line.kind = LineKind::Key;
    line.name = Trim(t.substr(0, eq));
  } else {
    line.kind = LineKind::Other;
  }
}

// The value part of a key line as the platform returns it: blanks trimmed,
// then one surrounding pair of matching quotes removed.
std::string ValueOf(const Line& line) {
  const auto eq = line.text.find('=');
  std::string v = Trim(std::string_view(line.text).substr(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

class IniDocument {
 public:
  // Missing file: an empty document. Unreadable file: false, so that a
  // writer never replaces a file it could not read.
  bool Load(const std::string& path) {
    m_lines.clear();
    std::string error;
    auto bytes = ReadFileBytes(path, &error);
    if (!bytes) {
      struct stat st {};
      return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
    }
    std::string_view s(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    std::size_t pos = 0;
    while (pos < s.size()) {
      std::size_t end = s.find_first_of("\r\n", pos);
      Line line;
      if (end == std::string_view::npos) {
        line.text = std::string(s.substr(pos));
        pos = s.size();
      } else {
        line.text = std::string(s.substr(pos, end - pos));
        if (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') {
          line.eol = "\r\n";
        } else {
          line.eol = std::string(1, s[end]);
        }
        pos = end + line.eol.size();
      }
      Classify(line, m_lines.empty());
      m_lines.push_back(std::move(line));
    }
    return true;
  }

  std::string Serialize() const {
    std::string out;
    for (const Line& l : m_lines) out += l.text + l.eol;
    return out;
  }

  // Index of the first section header of that name, or npos.
  std::size_t FindSection(const std::string& section) const {
    const std::string want = Trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (m_lines[i].kind == LineKind::Section && EqualsNoCase(m_lines[i].name, want)) return i;
    }
    return npos;
  }

  // One past the last line of the section whose header is at index h.
  std::size_t SectionEnd(std::size_t h) const {
    std::size_t i = h + 1;
    while (i < m_lines.size() && m_lines[i].kind != LineKind::Section) ++i;
    return i;
  }

  std::size_t FindKey(std::size_t h, const std::string& key) const {
    const std::string want = Trim(key);
    const std::size_t end = SectionEnd(h);
    for (std::size_t i = h + 1; i < end; ++i) {
      if (m_lines[i].kind == LineKind::Key && EqualsNoCase(m_lines[i].name, want)) return i;
    }
    return npos;
  }

  std::string Eol() const {
    for (const Line& l : m_lines) {
      if (!l.eol.empty()) return l.eol;
    }
    return "\n";
  }

  // Makes sure the line before an insertion at index i ends with a line end.
  void TerminatePrevious(std::size_t i) {
    if (i > 0 && m_lines[i - 1].eol.empty()) m_lines[i - 1].eol = Eol();
  }

  void Insert(std::size_t i, const std::string& text) {
    TerminatePrevious(i);
    Line line;
    line.text = text;
    line.eol = Eol();
    Classify(line, i == 0);
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(line));
  }

  // Index of the header of the section, appended at the end when missing.
  std::size_t EnsureSection(const std::string& section) {
    std::size_t h = FindSection(section);
    if (h != npos) return h;
    h = m_lines.size();
    Insert(h, "[" + section + "]");
    return h;
  }

  // Where a new key goes: after the last non-blank line of the section, so a
  // blank line that separates it from the next section stays in place.
  std::size_t InsertionPoint(std::size_t h) const {
    std::size_t end = SectionEnd(h);
    while (end > h + 1 && m_lines[end - 1].kind == LineKind::Blank) --end;
    return end;
  }

  void Erase(std::size_t from, std::size_t to) {
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(from),
                  m_lines.begin() + static_cast<std::ptrdiff_t>(to));
  }

  std::vector<Line>& Lines() { return m_lines; }
  const std::vector<Line>& Lines() const { return m_lines; }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::vector<Line> m_lines;
};

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

bool ValidSection(const std::string& s) {
  return !HasLineBreak(s) && s.find(']') == std::string::npos;
}

bool ValidKey(const std::string& k) {
  if (HasLineBreak(k) || k.find('=') != std::string::npos) return false;
  const std::string t = Trim(k);
  return t.empty() || (t.front() != '[' && t.front() != ';');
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
  explicit FolderWriteLock(const std::string& target)
      : m_fd(::open(DirName(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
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

// Keeps the file's mode (WriteFileAtomic does). target is the file itself,
// a link resolved (WriteTarget).
bool Save(const std::string& target, const IniDocument& doc) {
  const std::string text = doc.Serialize();
  return WriteFileAtomic(target, text.data(), text.size());
}

void SetKey(IniDocument& doc, std::size_t h, const std::string& key, const std::string& value) {
  const std::size_t k = doc.FindKey(h, key);
  if (k != IniDocument::npos) {
    // Keep the stored spelling of the name; only the value changes.
    Line& line = doc.Lines()[k];
    const auto eq = line.text.find('=');
    std::string head = line.text.substr(0, eq);
    while (!head.empty() && IsSpace(head.back())) head.pop_back();
    line.text = head + "=" + value;
  } else {
    doc.Insert(doc.InsertionPoint(h), Trim(key) + "=" + value);
  }
}

}  // namespace

void SetIniWriteLockLimit(std::chrono::milliseconds limit) { g_lockLimitMs = static_cast<long>(limit.count()); }

std::optional<std::string> IniRead(const std::string& path, const std::string& section,
                                   const std::string& key) {
  IniDocument doc;
  if (!doc.Load(path)) return std::nullopt;
  const std::size_t h = doc.FindSection(section);
  if (h == IniDocument::npos) return std::nullopt;
  const std::size_t k = doc.FindKey(h, key);
  if (k == IniDocument::npos) return std::nullopt;
  return ValueOf(doc.Lines()[k]);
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
  const auto target = WriteTarget(path);
  if (!target) return false;
  FolderWriteLock lock(*target);
  IniDocument doc;
  if (!doc.Load(*target)) return false;
  const std::size_t h = doc.EnsureSection(section);
  for (const auto& [key, value] : values) SetKey(doc, h, key, value);
  for (const auto& key : removeKeys) {
    const std::size_t k = doc.FindKey(h, key);
    if (k != IniDocument::npos) doc.Erase(k, k + 1);
  }
  return Save(*target, doc);
}

bool IniDeleteKey(const std::string& path, const std::string& section, const std::string& key) {
  const auto target = WriteTarget(path);
  if (!target) return false;
  FolderWriteLock lock(*target);
  IniDocument doc;
  if (!doc.Load(*target)) return false;
  const std::size_t h = doc.FindSection(section);
  if (h == IniDocument::npos) return true;
  const std::size_t k = doc.FindKey(h, key);
  if (k == IniDocument::npos) return true;
  doc.Erase(k, k + 1);
  return Save(*target, doc);
}

bool IniDeleteSection(const std::string& path, const std::string& section) {
  const auto target = WriteTarget(path);
  if (!target) return false;
  FolderWriteLock lock(*target);
  IniDocument doc;
  if (!doc.Load(*target)) return false;
  const std::size_t h = doc.FindSection(section);
  if (h == IniDocument::npos) return true;
  doc.Erase(h, doc.SectionEnd(h));
  return Save(*target, doc);
}

std::vector<std::string> IniSectionNames(const std::string& path) {
  IniDocument doc;
  std::vector<std::string> names;
  if (!doc.Load(path)) return names;
  for (const Line& l : doc.Lines()) {
    if (l.kind != LineKind::Section) continue;
    bool seen = false;
    for (const auto& n : names) seen = seen || EqualsNoCase(n, l.name);
    if (!seen) names.push_back(l.name);
  }
  return names;
}

std::vector<std::string> IniSectionLines(const std::string& path, const std::string& section) {
  IniDocument doc;
  std::vector<std::string> lines;
  if (!doc.Load(path)) return lines;
  const std::size_t h = doc.FindSection(section);
  if (h == IniDocument::npos) return lines;
  const std::size_t end = doc.SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    const Line& l = doc.Lines()[i];
    if (l.kind == LineKind::Key || l.kind == LineKind::Other) lines.push_back(Trim(l.text));
  }
  return lines;
}

std::vector<std::pair<std::string, std::string>> IniSectionValues(const std::string& path,
                                                                  const std::string& section) {
  IniDocument doc;
  std::vector<std::pair<std::string, std::string>> values;
  if (!doc.Load(path)) return values;
  const std::size_t h = doc.FindSection(section);
  if (h == IniDocument::npos) return values;
  const std::size_t end = doc.SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    const Line& l = doc.Lines()[i];
    if (l.kind == LineKind::Key) values.emplace_back(l.name, ValueOf(l));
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
  const auto target = WriteTarget(path);
  if (!target) return false;
  FolderWriteLock lock(*target);
  IniDocument doc;
  if (!doc.Load(*target)) return false;
  const std::size_t h = doc.EnsureSection(section);
  const std::size_t end = doc.InsertionPoint(h);
  doc.Erase(h + 1, end);
  std::size_t at = h + 1;
  for (const auto& l : lines) doc.Insert(at++, l);
  return Save(*target, doc);
}

}  // namespace platform
