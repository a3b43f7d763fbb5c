#pragma once
// The small line format of profiles and block tables: "[section args]"
// headers, one entry per line, "#" or ";" starts a comment line.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace simcommon {

struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ConfigLine {
    int number = 0;
    std::string text;   // trimmed
    std::string key;    // left of '=', trimmed and lower-case; empty without '='
    std::string value;  // right of '=', trimmed
};

struct ConfigSection {
    int number = 0;
    std::vector<std::string> header;  // "[type 0x0405 KQ-40]" -> {"type","0x0405","KQ-40"}
    std::vector<ConfigLine> lines;
};

// Throws ConfigError with the line number on a malformed header.
std::vector<ConfigSection> parseConfigText(const std::string& text);
std::string readTextFile(const std::string& path);  // throws ConfigError

std::vector<std::string> splitWords(const std::string& text, const std::string& separators = " \t");
std::string trim(const std::string& s);
std::string lowerCase(std::string s);

// Numbers accept decimal or 0x-hex and must fit the given maximum.
std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t max);
std::uint64_t requireNumber(const std::string& text, std::uint64_t max, const std::string& what);

std::optional<std::vector<std::uint8_t>> parseHexBytes(const std::string& text);  // "0a 0B ff" or "0a0bff"
std::string toHex(const std::uint8_t* data, std::size_t len);
std::optional<std::uint32_t> parseIpv4(const std::string& text);  // host order
std::optional<std::vector<std::uint8_t>> parseMac(const std::string& text);
std::string formatMac(const std::uint8_t* mac);

} // namespace simcommon
