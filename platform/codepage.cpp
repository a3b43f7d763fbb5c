/*
 * Translates Windows code-page numbers into iconv names and converts whole strings between them.
 * Both converters check the two names through CodePageName, open a descriptor for this one call
 * and hand it to Run, which loops until the input is used up. The result is all or nothing: on
 * failure the partial output is discarded. The replacing variant opens a second descriptor that
 * decodes the same source page, which lets Run tell a character the target lacks from broken
 * input.
 */
#include "platform/codepage.h"

#include <cerrno>
#include <iconv.h>

namespace platform {

namespace {

// Closes the descriptor on every path out.
class Iconv {
 public:
  Iconv(const std::string& to, const std::string& from)
      : m_cd(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (Ok()) iconv_close(m_cd);
  }
  // A copy would close the same descriptor twice.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  // iconv_open reports failure as -1, not as null.
  bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return m_cd; }

 private:
  iconv_t m_cd;
};

std::string KnownName(unsigned codePage) {
  switch (codePage) {
    case 0: return "CP1252";
    case 65001: return "UTF-8";
    // Naming the byte order keeps iconv from writing a byte order mark, which plain "UTF-16" may
    // add.
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 12000: return "UTF-32LE";
    case 12001: return "UTF-32BE";
    case 20127: return "ASCII";
    case 936: return "GBK";
    case 950: return "BIG5";
    case 54936: return "GB18030";
    case 20936: return "GB2312";
    case 51949: return "EUC-KR";
    case 20932: return "EUC-JP";
    case 65000: return "UTF-7";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    default: break;
  }
  // 28592 gives ISO-8859-2 and 28605 gives ISO-8859-15.
  if (codePage >= 28591 && codePage <= 28606) {
    return "ISO-8859-" + std::to_string(codePage - 28590);
  }
  // Only a guess at a name, as CP1251 for 1251; CodePageName finds out whether iconv knows it.
  return "CP" + std::to_string(codePage);
}

// Runs the whole input through cd. With a replacement, characters that the
// target cannot hold become that text; invalid input always fails.
std::optional<std::string> Run(iconv_t cd, const std::string& in, const std::string* replacement,
                               iconv_t toUcs4) {
  std::string out;
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();
  char buf[4096];
  for (;;) {
    char* dst = buf;
    std::size_t dstLeft = sizeof buf;
    // iconv moves src and srcLeft past what it converted, so each round resumes where the last one
    // stopped, and after an error src stands at the offending character.
    const std::size_t r = srcLeft == 0 ? iconv(cd, nullptr, nullptr, &dst, &dstLeft)
                                       : iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    if (r != static_cast<std::size_t>(-1)) {
      if (srcLeft == 0) {
        // Flush any shift state, then done.
        dst = buf;
        dstLeft = sizeof buf;
        iconv(cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        return out;
      }
      continue;
    }
    // The buffer is full; its content is already in out, so the next round starts with an empty
    // one.
    if (errno == E2BIG) continue;
    if (errno == EILSEQ && replacement != nullptr) {
      // Either the input is invalid or the target lacks the character:
      // decode one character to tell which.
      char ucs[4];
      char* u = ucs;
      std::size_t uLeft = sizeof ucs;
      char* s2 = src;
      std::size_t s2Left = srcLeft;
      // This descriptor serves every replacement in the run, so state left by the previous
      // character is reset first.
      iconv(toUcs4, nullptr, nullptr, nullptr, nullptr);
      const std::size_t r2 = iconv(toUcs4, &s2, &s2Left, &u, &uLeft);
      // The buffer holds exactly one UCS-4 character, so E2BIG only means that more input follows.
      // For UTF-8 "A€B" going to 28591, A is converted, the euro sign decodes here and its three
      // bytes are skipped, giving "A#B" with "#" as replacement.
      if (u - ucs == 4 && (r2 != static_cast<std::size_t>(-1) || errno == E2BIG)) {
        // Appended as raw bytes without conversion, so the caller must supply it in the target's
        // encoding.
        out += *replacement;
        src = s2;
        srcLeft = s2Left;
        continue;
      }
    }
    return std::nullopt;  // EILSEQ, or EINVAL: an incomplete sequence at the end
  }
}

}  // namespace

std::string CodePageName(unsigned codePage) {
  const std::string name = KnownName(codePage);
  // Opening a descriptor is the test of whether the installed iconv supports the page.
  Iconv probe("UTF-8", name);
  return probe.Ok() ? name : std::string();
}

std::optional<std::string> ConvertCodePage(const std::string& bytes, unsigned fromCodePage,
                                           unsigned toCodePage) {
  const std::string from = CodePageName(fromCodePage);
  const std::string to = CodePageName(toCodePage);
  if (from.empty() || to.empty()) return std::nullopt;
  Iconv cd(to, from);
  if (!cd.Ok()) return std::nullopt;
  // Without a replacement, the first character the target lacks ends the conversion with nullopt.
  return Run(cd.Get(), bytes, nullptr, nullptr);
}

std::optional<std::string> ConvertCodePageReplacing(const std::string& bytes,
                                                    unsigned fromCodePage, unsigned toCodePage,
                                                    const std::string& replacement) {
  const std::string from = CodePageName(fromCodePage);
  const std::string to = CodePageName(toCodePage);
  if (from.empty() || to.empty()) return std::nullopt;
  Iconv cd(to, from);
  // Must decode from the same source page, since Run starts it at the byte where cd stopped.
  Iconv toUcs4("UCS-4LE", from);
  if (!cd.Ok() || !toUcs4.Ok()) return std::nullopt;
  return Run(cd.Get(), bytes, &replacement, toUcs4.Get());
}

}  // namespace platform
