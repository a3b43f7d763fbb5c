// Small text helpers with the rules the platform's own functions follow.
#pragma once

#include <string>
#include <string_view>

namespace platform {

bool EqualsNoCase(std::string_view a, std::string_view b);
int CompareNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);
// Removes blanks, tabs, CR and LF at both ends.
std::string Trim(std::string_view s);
// printf-style formatting in the C locale.
std::string FormatC(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace platform
