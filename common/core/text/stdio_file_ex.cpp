/*
 * Reads and writes text files line by line with code page conversion. Open gets a descriptor in
 * one of three ways (a replacement file that Close renames into place, the file itself in place,
 * or a read with a size bound) and wraps it in a FILE. For plain files the caller's text is in the
 * locale's page and the file in the page from SetCodePage; for UTF-16 files the page from
 * SetCodePage is the caller's side. A message in m_error stops further reads until the next Open
 * clears it.
 */
#include "common/core/text/stdio_file_ex.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/file_util.h"
#include "platform/write_place.h"
#include "platform/text_util.h"

namespace {

constexpr unsigned kUtf8 = 65001;
constexpr unsigned kUtf16 = 1200;
constexpr std::size_t kMaxUnicodeLine = 4095;
// The most a text file read a line at a time may hold: the grids' table
// files are far smaller; a file that never ends stops here.
constexpr std::size_t kTextReadLimit = std::size_t{4} << 20;

// The result is 0 when -1 is asked for and the locale's character set has no entry in the table.
unsigned Resolve(int codePage) {
  return codePage == -1 ? CStdioFileEx::GetCurrentLocaleCodePage()
                        : static_cast<unsigned>(codePage);
}

// A page that cannot hold a character gets "#" in its place; the Unicode
// pages hold every character, so for them only invalid input fails.
std::optional<std::string> Convert(const std::string& bytes, unsigned from, unsigned to) {
  if (to == kUtf8 || to == kUtf16) return platform::ConvertCodePage(bytes, from, to);
  return platform::ConvertCodePageReplacing(bytes, from, to, "#");
}

// Removes one line end at most: "a\r\n" gives "a", but "a\n\n" gives "a\n".
std::string StripLineEnd(std::string s) {
  if (s.size() >= 2 && s[s.size() - 2] == '\r' && s.back() == '\n') {
    s.resize(s.size() - 2);
  } else if (!s.empty() && (s.back() == '\r' || s.back() == '\n')) {
    s.pop_back();
  }
  return s;
}

std::string U16ToBytes(const std::u16string& text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char16_t c : text) {
    // Low byte first, whatever the byte order of the machine: U+4E2D becomes 2D 4E.
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

}  // namespace

CStdioFileEx::CStdioFileEx(const std::string& path, unsigned flags) {
  std::string error;
  if (!Open(path, flags, &error)) throw std::runtime_error(error);
}

CStdioFileEx::~CStdioFileEx() {
  // Close also puts a newly created file in place, so a writer that gives up must call Abort
  // before the object goes away.
  if (m_file) Close();
}

unsigned CStdioFileEx::ProcessFlags(const std::string& path, unsigned flags) {
  m_isUnicode = false;
  const bool text = (flags & typeBinary) == 0;  // text is the default
  // modeRead is 0 and cannot be tested as a flag, so the low two bits are compared as a number.
  const bool writeOnly = (flags & 3u) == modeWrite;
  if (text && !(flags & modeCreate) && !writeOnly && IsFileUnicode(path)) {
    m_isUnicode = true;
    // The units are read as raw byte pairs, so the file counts as binary from here on, and
    // GetOpenFlags reports it that way.
    flags = (flags & ~typeText) | typeBinary;
  }
  return flags;
}

bool CStdioFileEx::Open(const std::string& path, unsigned flags, std::string* error) {
  // Reopening first closes the earlier file, which also completes a replacement still under way.
  // m_error is cleared after that, so a message from the old file does not block reads of the new
  // one.
  if (m_file) Close();
  m_error.clear();
  m_lineNumber = 0;
  m_path = path;
  // Only the type bits can differ from flags, so the access and create tests below may go on using
  // flags.
  m_openFlags = ProcessFlags(path, flags);

  const unsigned access = flags & 3u;
  const bool create = (flags & modeCreate) != 0;
  const bool truncate = create && !(flags & modeNoTruncate);
  int fd = -1;
  std::string failure;
  if (truncate && access != modeRead) {
    // A new file is written beside its place and renamed over it at Close.
    // The FILE gets a descriptor of its own; the replacement keeps one to
    // sync and rename with.
    if (m_replacement.Begin(path, platform::kKeepOrUmaskMode, &failure)) {
      fd = ::fcntl(m_replacement.Descriptor(), F_DUPFD_CLOEXEC, 0);
      if (fd < 0) failure = "cannot open " + path + ": " + std::strerror(errno);
    }
  } else if (access != modeRead || create) {
    // Written (or made) in place: the file the walk reached, never through a link.
    int oflags = access == modeWrite ? O_WRONLY : access == modeReadWrite ? O_RDWR : O_RDONLY;
    if (create) oflags |= O_CREAT;
    fd = platform::OpenInPlace(path, oflags, 0666, &failure);
  } else {
    fd = platform::OpenFileToRead(path, kTextReadLimit, &failure);
  }
  if (fd < 0) {
    m_replacement.Abandon();
    if (error) *error = failure;
    return false;
  }
  // fdopen never truncates; the temporary file starts empty anyway.
  const char* mode = access == modeRead ? "rb" : access == modeWrite ? "wb" : "r+b";
  m_file = ::fdopen(fd, mode);
  if (!m_file) {
    // The message is built first because Abandon and close may change errno. fdopen has not taken
    // over fd when it fails, so it is closed here by hand.
    const std::string message = "cannot open " + path + ": " + std::strerror(errno);
    m_replacement.Abandon();
    ::close(fd);
    if (error) *error = message;
    return false;
  }
  return true;
}

bool CStdioFileEx::Close() {
  if (!m_file) return true;
  // ferror also reports a write that failed earlier, even when this last flush succeeds.
  bool ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
  // fclose stands to the left of && so that it runs, and releases the FILE, even after a failed
  // flush.
  ok = (std::fclose(m_file) == 0) && ok;
  m_file = nullptr;
  if (m_replacement.Descriptor() >= 0) {
    // Renamed or removed only now: its lock tells other writers that it is
    // no left-over until then.
    std::string error;
    // Commit is tried only when the stream ended without an error; otherwise Abandon below leaves
    // the old file in its place.
    if (ok && !m_replacement.Commit(&error)) {
      ok = false;
      if (m_error.empty()) m_error = error;
    }
    m_replacement.Abandon();
  }
  if (!ok && m_error.empty()) m_error = "cannot write " + m_path;
  return ok;
}

void CStdioFileEx::Abort() {
  if (m_file) std::fclose(m_file);
  m_file = nullptr;
  m_replacement.Abandon();
}

bool CStdioFileEx::Fail(const std::string& message) {
  m_error = message;
  return false;
}

bool CStdioFileEx::ReadUnicodeLine(std::string& line) {
  std::u16string units;
  // A longer line comes back in pieces: with 5000 units before the line feed, one call gives 4095
  // and the next the remaining 905. Each piece adds one to m_lineNumber.
  while (units.size() < kMaxUnicodeLine) {
    const int lo = std::fgetc(m_file);
    if (lo == EOF) break;
    const int hi = std::fgetc(m_file);
    if (hi == EOF) return Fail("line " + std::to_string(m_lineNumber) + ": odd byte at the end");
    // The search for the line end needs whole units, because a byte 0A can also be half of another
    // character, as in U+010A.
    const auto unit = static_cast<char16_t>(lo | (hi << 8));
    units += unit;
    if (unit == u'\n') break;
  }
  // No units and no failure means the end of the file; an empty line still holds its line feed
  // here.
  if (units.empty()) return false;
  auto text = UnicodeToMultiByte(units, m_codePage);
  if (!text) {
    return Fail("line " + std::to_string(m_lineNumber) + " cannot be converted from UTF-16");
  }
  line = StripLineEnd(*text);
  return true;
}

bool CStdioFileEx::ReadString(std::string& line) {
  if (!m_file || HasError()) return false;
  // A file that never ends (its size says nothing) stops at the bound.
  const long at = std::ftell(m_file);
  // ftell gives -1 for a stream without a position; the test for above 0 keeps that from becoming
  // a huge unsigned number.
  if (at > 0 && static_cast<std::size_t>(at) > kTextReadLimit) {
    return Fail(platform::TooLargeToRead(m_path, kTextReadLimit));
  }
  ++m_lineNumber;
  if (m_isUnicode) {
    // The mark is skipped only while the position is 0, so just the first line read pays for it.
    // ProcessFlags has already found it to be FF FE.
    if (std::ftell(m_file) == 0) {
      unsigned char mark[2];
      if (std::fread(mark, 1, 2, m_file) != 2) return false;
    }
    return ReadUnicodeLine(line);
  }
  std::string raw;
  int c;
  while ((c = std::fgetc(m_file)) != EOF) {
    raw += static_cast<char>(c);
    if (c == '\n') break;
    // The check at the top sees only where a line starts, so a single endless line needs this
    // bound of its own.
    if (raw.size() > kTextReadLimit) return Fail(platform::TooLargeToRead(m_path, kTextReadLimit));
  }
  if (std::ferror(m_file)) return Fail("cannot read " + m_path);
  if (raw.empty()) return false;
  const unsigned own = GetCurrentLocaleCodePage();
  const unsigned chosen = Resolve(m_codePage);
  // When the locale's page has no number, or both pages are the same, the bytes pass through
  // unconverted and unchecked.
  if (own != 0 && own != chosen) {
    auto converted = Convert(raw, chosen, own);
    if (!converted) {
      return Fail("line " + std::to_string(m_lineNumber) + " is not valid in code page " +
                  std::to_string(chosen));
    }
    raw = std::move(*converted);
  }
  line = StripLineEnd(std::move(raw));
  return true;
}

bool CStdioFileEx::WriteString(const std::string& text) {
  if (!m_file) return false;
  std::string bytes;
  if (m_openFlags & modeWriteUnicode) {
    auto units = MultiByteToUnicode(text, m_codePage);
    if (!units) return Fail("text is not valid in code page " + std::to_string(Resolve(m_codePage)));
    // The position is 0 only before the first write, so the mark is written once: a first "A"
    // gives FF FE 41 00.
    if (std::ftell(m_file) == 0) bytes = "\xFF\xFE";
    bytes += U16ToBytes(*units);
  } else {
    const unsigned own = GetCurrentLocaleCodePage();
    const unsigned chosen = Resolve(m_codePage);
    if (own != 0 && own != chosen) {
      auto converted = Convert(text, own, chosen);
      if (!converted) return Fail("text cannot be converted to code page " + std::to_string(chosen));
      bytes = std::move(*converted);
    } else {
      bytes = text;
    }
  }
  // fwrite may only fill the buffer, so a full disk can show up as late as Close; its result
  // matters too.
  if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size()) {
    return Fail("cannot write " + m_path);
  }
  return true;
}

std::uint64_t CStdioFileEx::GetCharCount() const {
  if (!m_file) return 0;
  // Text still in the buffer is not part of the size that fstat reports, so it is flushed first.
  std::fflush(m_file);
  struct stat st {};
  if (::fstat(::fileno(m_file), &st) != 0) return 0;
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (!m_isUnicode) return size;
  // Leaves out the two bytes of the mark: a file of 8 bytes holds 3 units.
  return size < 2 ? 0 : (size - 2) / 2;
}

bool CStdioFileEx::IsFileUnicode(const std::string& path) {
  const int fd = platform::OpenFileToRead(path);
  if (fd < 0) return false;
  unsigned char mark[2] = {0, 0};
  ssize_t n;
  // A read interrupted by a signal is tried again.
  while ((n = ::read(fd, mark, 2)) < 0 && errno == EINTR) {
  }
  ::close(fd);
  // A file of fewer than two bytes, like one that cannot be opened, counts as not Unicode.
  return n == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
}

unsigned CStdioFileEx::GetCurrentLocaleCodePage() {
  // nl_langinfo follows setlocale. A program that has not called it runs in the C locale, which
  // glibc names ANSI_X3.4-1968, and the table maps that to 65001.
  const std::string set = platform::ToUpperAscii(nl_langinfo(CODESET));
  struct Entry {
    const char* name;
    unsigned codePage;
  };
  static const Entry kSets[] = {
      {"UTF-8", 65001},      {"ANSI_X3.4-1968", 65001}, {"ISO-8859-1", 28591},
      {"ISO-8859-2", 28592}, {"ISO-8859-5", 28595},     {"ISO-8859-7", 28597},
      {"ISO-8859-9", 28599}, {"ISO-8859-15", 28605},    {"GBK", 936},
      {"GB2312", 936},       {"GB18030", 54936},        {"BIG5", 950},
      {"BIG5-HKSCS", 950},   {"EUC-JP", 20932},         {"EUC-KR", 51949},
      {"SHIFT_JIS", 932},    {"KOI8-R", 20866},         {"KOI8-U", 21866},
      {"CP1251", 1251},      {"CP1252", 1252},          {"TIS-620", 874},
  };
  for (const Entry& e : kSets) {
    if (set == e.name) return e.codePage;
  }
  return 0;
}

std::optional<std::string> CStdioFileEx::UnicodeToMultiByte(const std::u16string& text,
                                                            int codePage) {
  return Convert(U16ToBytes(text), kUtf16, Resolve(codePage));
}

std::optional<std::u16string> CStdioFileEx::MultiByteToUnicode(const std::string& text,
                                                               int codePage) {
  auto bytes = platform::ConvertCodePage(text, Resolve(codePage), kUtf16);
  if (!bytes || bytes->size() % 2 != 0) return std::nullopt;
  std::u16string out;
  out.reserve(bytes->size() / 2);
  for (std::size_t i = 0; i < bytes->size(); i += 2) {
    // Where char is signed, a byte such as 96 would without these casts be sign-extended and spoil
    // the other half of the unit.
    out += static_cast<char16_t>(static_cast<unsigned char>((*bytes)[i]) |
                                 (static_cast<unsigned char>((*bytes)[i + 1]) << 8));
  }
  return out;
}

std::size_t CStdioFileEx::GetMultiByteLength(const std::u16string& text, int codePage) {
  auto bytes = UnicodeToMultiByte(text, codePage);
  // The added NUL makes a successful result at least 1, which leaves 0 free to mean failure.
  return bytes ? bytes->size() + 1 : 0;
}
