/*
 * Turns text from profiles, command lines and similar input into checked values, and formats bytes
 * and addresses back into text. The parse functions report bad input as an empty optional, leaving
 * the caller to word the error, while requireNumber, parseConfigText and readTextFile throw
 * ConfigError. Most parsing goes through trim first, so surrounding blanks and the carriage
 * returns of CRLF files don't matter. The functions share no state and can be called in any order.
 */
#include "sim/common/text_config.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace simcommon {

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // Needed for blank input: substr with npos as its start would throw.
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string lowerCase(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // above 0x7F can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Runs of separators count as one and those at the ends are dropped, so no word is ever empty:
// "a,,b," split at "," gives "a" and "b".
std::vector<std::string> splitWords(const std::string& text, const std::string& separators) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        i = text.find_first_not_of(separators, i);
        if (i == std::string::npos) break;
        auto e = text.find_first_of(separators, i);
        if (e == std::string::npos) e = text.size();
        words.push_back(text.substr(i, e - i));
        i = e;
    }
    return words;
}

// Each entry joins the latest section, so an entry before any header is an error. Sections with
// the same header stay separate, in file order.
std::vector<ConfigSection> parseConfigText(const std::string& text) {
    std::vector<ConfigSection> sections;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = trim(raw);
        // Comments are recognised only at the start of a line; a '#' further on stays part of the
        // entry.
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            // A lone "[" fails here too, its last character being the "[" itself, so the substr
            // below has at least two characters to cut.
            if (line.back() != ']')
                throw ConfigError("line " + std::to_string(number) + ": unterminated section header");
            ConfigSection section;
            section.number = number;
            section.header = splitWords(line.substr(1, line.size() - 2));
            if (section.header.empty())
                throw ConfigError("line " + std::to_string(number) + ": empty section header");
            // Only the first word loses its case; the arguments after it keep theirs.
            section.header[0] = lowerCase(section.header[0]);
            sections.push_back(std::move(section));
            continue;
        }
        if (sections.empty())
            throw ConfigError("line " + std::to_string(number) + ": entry before the first section");
        ConfigLine entry;
        entry.number = number;
        entry.text = line;
        const auto eq = line.find('=');
        // The first '=' splits, so "Name = a=b" gives the key "name" and the value "a=b". Without
        // one the key stays empty and the entry is found in text alone.
        if (eq != std::string::npos) {
            entry.key = lowerCase(trim(line.substr(0, eq)));
            entry.value = trim(line.substr(eq + 1));
        }
        sections.back().lines.push_back(std::move(entry));
    }
    return sections;
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("cannot open " + path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A sign, inner blank or other stray character rejects the whole text. "0x1F" gives 31; a bare
// "0x" is too short for the prefix test, is read as decimal and fails at the x.
std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t max) {
    const std::string t = trim(text);
    if (t.empty()) return std::nullopt;
    int base = 10;
    std::size_t start = 0;
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) {
        base = 16;
        start = 2;
    }
    std::uint64_t value = 0;
    for (std::size_t i = start; i < t.size(); ++i) {
        const int c = std::tolower(static_cast<unsigned char>(t[i]));
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so long input stops early: "70000" with a maximum of 65535
        // passes 7000 and fails at the last digit.
        if (value > max) return std::nullopt;
    }
    return value;
}

std::uint64_t requireNumber(const std::string& text, std::uint64_t max, const std::string& what) {
    auto v = parseNumber(text, max);
    if (!v) throw ConfigError(what + ": \"" + text + "\" is not a number up to " + std::to_string(max));
    return *v;
}

std::optional<std::vector<std::uint8_t>> parseHexBytes(const std::string& text) {
    std::string digits;
    for (char c : text) {
        // Separators are dropped before the digits are paired, so they needn't fall between bytes:
        // "a b" is the single byte 0xAB. Empty text gives an empty vector, not a failure.
        if (c == ' ' || c == ':' || c == '-' || c == '\t') continue;
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        digits.push_back(c);
    }
    if (digits.size() % 2 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::string toHex(const std::uint8_t* data, std::size_t len) {
    std::string out;
    // Room for a space, two digits and the terminator.
    char buf[4];
    for (std::size_t i = 0; i < len; ++i) {
        std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", data[i]);
        out += buf;
    }
    return out;
}

std::optional<std::uint32_t> parseIpv4(const std::string& text) {
    in_addr addr{};
    if (inet_pton(AF_INET, trim(text).c_str(), &addr) != 1) return std::nullopt;
    return ntohl(addr.s_addr);
}

std::optional<std::vector<std::uint8_t>> parseMac(const std::string& text) {
    auto bytes = parseHexBytes(text);
    if (!bytes || bytes->size() != 6) return std::nullopt;
    return bytes;
}

std::string formatMac(const std::uint8_t* mac) {
    // Twelve digits, five colons and the terminator make 18.
    char buf[18];
    std::snprintf(buf, sizeof buf, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return buf;
}

} // namespace simcommon
