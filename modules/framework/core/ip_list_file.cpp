// IPList.ini in the module's Config folder: every device address ever found
// is appended once; nothing is removed.
#include <arpa/inet.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "modules/framework/core/module_document_core.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace fw {

namespace {

constexpr const char* kSection = "IPList";
constexpr const char* kCountKey = "IPCount";

std::string Dotted(std::uint32_t ip) {
  char text[20];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", ip >> 24, (ip >> 16) & 0xFF, (ip >> 8) & 0xFF,
                ip & 0xFF);
  return text;
}

// Host-order address of a dotted text; false when it is none.
bool ParseDotted(const std::string& text, std::uint32_t& ip) {
  in_addr a{};
  if (inet_pton(AF_INET, text.c_str(), &a) != 1) return false;
  ip = ntohl(a.s_addr);
  return true;
}

// n for a key "IPn" (as the list writes it: no sign, no leading zero), else 0.
long long ListIndex(const std::string& key) {
  if (key.size() < 3 || key.size() > 12 || !platform::EqualsNoCase(key.substr(0, 2), "IP") ||
      key[2] == '0' || key.find_first_not_of("0123456789", 2) != std::string::npos)
    return 0;
  return std::stoll(key.substr(2));
}

}  // namespace

void ModuleDocumentCore::AddFoundIPsToList() {
  if (!platform::MakeDirectories(m_s.ipListFolder)) return;
  const std::string path = platform::JoinPath(m_s.ipListFolder, "IPList.ini");
  long long n = std::strtoll(platform::IniGetString(path, kSection, kCountKey, "0").c_str(),
                             nullptr, 10);
  n = std::clamp(n, 0LL, 0x7FFFFFFFLL);  // room to count on
  if (n == 0) platform::IniWriteString(path, kSection, kCountKey, "0");
  // The addresses already listed, from the keys the file really has: the
  // count is only a number in a file and may claim billions of entries.
  std::vector<std::uint32_t> known;
  for (const std::string& line : platform::IniSectionLines(path, kSection)) {
    const std::string key = platform::Trim(std::string_view(line).substr(0, line.find('=')));
    const long long k = ListIndex(key);
    std::uint32_t ip;
    if (k >= 1 && k <= n && ParseDotted(platform::IniGetString(path, kSection, key), ip))
      known.push_back(ip);
  }
  for (int i = 0; i < m_nodes.Count(); ++i) {
    const std::uint32_t ip = m_nodes[i].IpAddress();
    if (std::find(known.begin(), known.end(), ip) != known.end()) continue;
    ++n;
    platform::IniWriteString(path, kSection, "IP" + std::to_string(n), Dotted(ip));
    known.push_back(ip);
  }
  platform::IniWriteString(path, kSection, kCountKey, std::to_string(n));
}

}  // namespace fw
