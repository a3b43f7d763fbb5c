// Code-page conversion through iconv. Code pages are Windows numbers
// (0 = the ANSI page, taken as 1252; 65001 UTF-8; 1200 UTF-16LE; 936, 950 ...).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// iconv name for a code page, or empty when unknown.
std::string CodePageName(unsigned codePage);

// Converts bytes between code pages; nullopt when a byte sequence cannot be
// converted (nothing is dropped silently).
std::optional<std::string> ConvertCodePage(const std::string& bytes, unsigned fromCodePage,
                                           unsigned toCodePage);

}  // namespace platform
