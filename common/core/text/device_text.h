// Texts of devices and files are bytes in the ANSI code page of the
// program's language, as the tool writes them on a Windows of that language
// (English 1252, Traditional Chinese 950, Simplified Chinese 936); the
// windows show them as Unicode. What the user did not change goes back as
// the bytes it came from, whatever they hold. A typed character that the
// code page cannot hold, or a text longer than its field in bytes, is
// refused: nothing is ever dropped or replaced silently.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace qrv {

// 1028 -> 950, 2052 -> 936, every other language -> 1252.
unsigned AnsiCodePageOf(unsigned languageId);

// The code page of this library's device and file texts: 1252 until the
// program (or module) sets the one of its language.
unsigned DeviceCodePage();
void SetDeviceCodePage(unsigned codePage);

// Bytes as UTF-8 to show; a byte the code page does not define shows as
// U+FFFD (and the bytes stay as they were while the text is not edited).
std::string DecodeDeviceText(std::string_view bytes, unsigned codePage);
// UTF-8 as the code page's bytes; nullopt when a character has no place in
// it (or the text is not UTF-8).
std::optional<std::string> EncodeDeviceText(std::string_view text, unsigned codePage);
// How many bytes the text takes; a character the page cannot hold counts
// as one, like the default character it would otherwise become.
std::size_t DeviceTextBytes(std::string_view text, unsigned codePage);

inline constexpr std::size_t kNoByteLimit = std::numeric_limits<std::size_t>::max();

enum class TextFault { None, NotInCodePage, TooLong };

// The bytes of a field's text as it stands now. shownText is what the field
// was given to show (the decoding of originalBytes): unchanged, the
// original bytes come back as they were; else the typed text is encoded and
// must fit maxBytes. bytes is set only when no fault comes back.
TextFault TakeTypedText(const std::string& typed, const std::string& shownText,
                        const std::string& originalBytes, std::size_t maxBytes,
                        unsigned codePage, std::string& bytes);

// Our string ids of the refusals; a field's label fills the %s.
enum DeviceTextStringId : int {
  IDS_TEXT_NOT_IN_CODE_PAGE = 2161,
  IDS_TEXT_TOO_LONG = 2162,
};
// The message that names the field (its label as the window shows it).
std::string TextFaultMessage(TextFault fault, const std::string& field, std::size_t maxBytes);
int TextFaultStringId(TextFault fault);

}  // namespace qrv
