#include "common/core/net/ip_list_file.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string_view>

#include "common/core/ini/ini.h"
#include "common/core/net/ipv4_text.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace qrv {
namespace {

constexpr const char* kSection = "IPList";
constexpr const char* kCountKey = "IPCount";

bool EnsureFolder(const std::string& path) {
  return platform::MakeDirectories(platform::DirName(path));
}

// n for a key "IPn" (as the list writes it: no sign, no leading zero), else 0.
long long ListIndex(const std::string& key) {
  if (key.size() < 3 || key.size() > 12 || !platform::EqualsNoCase(key.substr(0, 2), "IP") ||
      key[2] == '0' || key.find_first_not_of("0123456789", 2) != std::string::npos)
    return 0;
  return std::stoll(key.substr(2));
}

}  // namespace

std::vector<std::string> LoadIPList(const std::string& path) {
  std::vector<std::string> entries;
  if (!EnsureFolder(path)) return entries;
  // One read of the section; the first key of a name wins, names without case.
  std::map<std::string, std::string> values;
  for (auto& [name, value] : platform::IniSectionValues(path, kSection)) {
    values.emplace(platform::ToLowerAscii(name), std::move(value));
  }
  auto value = [&values](const std::string& key) {
    auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
  const std::string countText = values.count("ipcount") ? value("ipcount") : "0";
  // The profile's 32-bit number rule: a count beyond it saturates to -1.
  const int count = static_cast<int>(CIni::ParseUInt32(countText, 10));
  for (int i = 1; i <= count && i <= static_cast<int>(kMostIpListEntries); ++i) {
    std::string entry = value("ip" + std::to_string(i));
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

bool SaveIPList(const std::string& path, const std::vector<std::string>& entries) {
  if (!EnsureFolder(path)) return false;
  std::vector<std::string> lines{"IPCount=" + std::to_string(entries.size())};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    lines.push_back("IP" + std::to_string(i + 1) + "=" + entries[i]);
  }
  // One rewrite of the whole section, so no stale IPn key survives.
  return platform::IniWriteSection(path, kSection, lines);
}

bool AppendToIPList(const std::string& path, const std::vector<std::uint32_t>& addresses) {
  if (!EnsureFolder(path)) return false;
  long long n = std::strtoll(platform::IniGetString(path, kSection, kCountKey, "0").c_str(),
                             nullptr, 10);
  n = std::clamp(n, 0LL, 0x7FFFFFFFLL);  // room to count on
  if (n == 0 && !platform::IniWriteString(path, kSection, kCountKey, "0")) return false;
  // The addresses already listed, from the keys the file really has: the
  // count is only a number in a file and may claim billions of entries.
  std::vector<std::uint32_t> known;
  for (const std::string& line : platform::IniSectionLines(path, kSection)) {
    const std::string key = platform::Trim(std::string_view(line).substr(0, line.find('=')));
    const long long k = ListIndex(key);
    if (k < 1 || k > n) continue;
    if (const auto ip = ParseIpv4Text(platform::IniGetString(path, kSection, key))) known.push_back(*ip);
  }
  for (const std::uint32_t ip : addresses) {
    if (std::find(known.begin(), known.end(), ip) != known.end()) continue;
    // The first write that fails ends the append: the count still names
    // only what the file holds.
    if (!platform::IniWriteString(path, kSection, "IP" + std::to_string(n + 1), Ipv4Text(ip))) return false;
    ++n;
    known.push_back(ip);
  }
  return platform::IniWriteString(path, kSection, kCountKey, std::to_string(n));
}

}  // namespace qrv
