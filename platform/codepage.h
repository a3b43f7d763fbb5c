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

// Like ConvertCodePage, but a character that the target page cannot hold
// becomes replacement (Windows' default character, "#" by custom). Input
// that is not valid in the source page still fails.
std::optional<std::string> ConvertCodePageReplacing(const std::string& bytes,
                                                    unsigned fromCodePage, unsigned toCodePage,
                                                    const std::string& replacement = "#");

}  // namespace platform
