/*
 * Converts device text between code page bytes and UTF-8, and decides which bytes an edited field
 * gives back. Decoding and counting try the whole text first and go character by character only
 * when that fails, while encoding is all or nothing. TakeTypedText builds on the encoder and
 * reports a fault, which the last two functions turn into a string id or an English message. The
 * code page in the atomic is only stored here: the conversions take theirs as an argument.
 */
#include "common/core/text/device_text.h"

#include <algorithm>
#include <atomic>

#include "platform/codepage.h"

namespace qrv {
namespace {

constexpr unsigned kUtf8 = 65001;
constexpr std::size_t kLongestCharacter = 4;  // bytes of one character in any page we use

std::atomic<unsigned> g_codePage{1252};

// The length of the UTF-8 sequence that starts with lead (1 for a stray byte).
std::size_t Utf8Length(unsigned char lead) {
  // Bytes that cannot start a sequence (80 to C1, F5 to FF) must give 1, so that a caller still
  // moves on. E4 gives 3, while F5 passes the E0 test below but fails its upper bound and gives 1.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

std::string Replace(std::string text, std::string_view placeholder, const std::string& value) {
  const auto at = text.find(placeholder);
  // Only the first placeholder is filled; without one the text comes back as it was.
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

unsigned AnsiCodePageOf(unsigned languageId) {
  return languageId == 1028 ? 950 : languageId == 2052 ? 936 : 1252;
}

unsigned DeviceCodePage() { return g_codePage.load(); }

void SetDeviceCodePage(unsigned codePage) { g_codePage.store(codePage); }

std::string DecodeDeviceText(std::string_view bytes, unsigned codePage) {
  if (auto whole = platform::ConvertCodePage(std::string(bytes), codePage, kUtf8)) return *whole;
  // Character by character: the shortest run that decodes is one
  // character; a byte that starts none shows as the replacement character.
  std::string text;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::optional<std::string> one;
    std::size_t length = 1;
    // Lengths are tried from 1 upwards and never past the end of the bytes, so a two-byte
    // character is taken at length 2 once length 1 has failed. Both branches below move at
    // forward, which ends the outer loop even on bytes that never decode.
    for (; length <= kLongestCharacter && at + length <= bytes.size(); ++length) {
      one = platform::ConvertCodePage(std::string(bytes.substr(at, length)), codePage, kUtf8);
      if (one) break;
    }
    if (one) {
      text += *one;
      at += length;
    } else {
      text += "\xEF\xBF\xBD";
      ++at;
    }
  }
  return text;
}

std::optional<std::string> EncodeDeviceText(std::string_view text, unsigned codePage) {
  return platform::ConvertCodePage(std::string(text), kUtf8, codePage);
}

std::size_t DeviceTextBytes(std::string_view text, unsigned codePage) {
  if (auto whole = EncodeDeviceText(text, codePage)) return whole->size();
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length =
        std::min(Utf8Length(static_cast<unsigned char>(text[at])), text.size() - at);
    const auto one = EncodeDeviceText(text.substr(at, length), codePage);
    // In page 1252 a text of é and 中 fails as a whole, then counts 1 for é and 1 for the character
    // without a place, 2 in all.
    count += one ? one->size() : 1;
    at += length;
  }
  return count;
}

TextFault TakeTypedText(const std::string& typed, const std::string& shownText,
                        const std::string& originalBytes, std::size_t maxBytes,
                        unsigned codePage, std::string& bytes) {
  // Left as shown: the device's own bytes, even those no page decodes or a
  // field the device filled beyond what may be typed.
  if (typed == shownText) {
    bytes = originalBytes;
    return TextFault::None;
  }
  auto encoded = EncodeDeviceText(typed, codePage);
  if (!encoded) return TextFault::NotInCodePage;
  // The limit is in encoded bytes, not characters: two Chinese characters take 4 bytes in page
  // 936, so a field of 3 refuses them.
  if (encoded->size() > maxBytes) return TextFault::TooLong;
  bytes = std::move(*encoded);
  return TextFault::None;
}

int TextFaultStringId(TextFault fault) {
  switch (fault) {
    case TextFault::NotInCodePage: return IDS_TEXT_NOT_IN_CODE_PAGE;
    case TextFault::TooLong: return IDS_TEXT_TOO_LONG;
    case TextFault::None: break;
  }
  return 0;
}

std::string TextFaultMessage(TextFault fault, const std::string& field, std::size_t maxBytes) {
  switch (fault) {
    case TextFault::NotInCodePage:
      return Replace("\"%s\" holds a character that the language's code page cannot store. "
                     "Nothing was written.",
                     "%s", field);
    case TextFault::TooLong:
      return Replace(Replace("\"%s\" is too long: it may take at most %d bytes. Nothing was "
                             "written.",
                             "%s", field),
                     "%d", std::to_string(maxBytes));
    case TextFault::None: break;
  }
  return {};
}

}  // namespace qrv
