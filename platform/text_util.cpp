/*
 * Compares, folds, trims and formats text without regard to the user's locale. Case folding
 * touches the ASCII letters alone, so the bytes of UTF-8 characters pass unchanged and must match
 * exactly. Formatting goes through one shared C locale object that is switched in for the calling
 * thread and back out before the return.
 */
#include "platform/text_util.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace platform {

namespace {
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// One C locale object for the whole process, made on first use.
locale_t CLocale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc;
}
}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

// Orders by unsigned bytes, so those from 0x80 up come after ASCII; on a common start the shorter
// text is first: "ab" against "ABC" gives -1.
int CompareNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  for (std::size_t i = 0; i < n; ++i) {
    const auto ca = static_cast<unsigned char>(LowerAscii(a[i]));
    const auto cb = static_cast<unsigned char>(LowerAscii(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

std::string ToUpperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string ToLowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

std::string Trim(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::string(s.substr(b, e - b));
}

std::string FormatC(const char* fmt, ...) {
  // uselocale switches only this thread, so other threads keep the user's locale.
  locale_t old = uselocale(CLocale());
  va_list ap;
  va_start(ap, fmt);
  // The measuring call uses up ap, so the second call needs its own copy.
  va_list ap2;
  va_copy(ap2, ap);
  const int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  std::string out;
  if (n > 0) {
    // One byte more for the terminating zero, cut off again below: "%d" with 123 gives n = 3, a
    // buffer of 4 and a text of 3. An empty or failed result leaves out empty.
    out.resize(static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), fmt, ap2);
    out.resize(static_cast<std::size_t>(n));
  }
  va_end(ap2);
  uselocale(old);
  return out;
}

}  // namespace platform
