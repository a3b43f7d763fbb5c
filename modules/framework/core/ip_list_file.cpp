// IPList.ini in the module's Config folder: every device address ever found
// is appended once; nothing is removed.
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "modules/framework/core/module_document_core.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"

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

}  // namespace

void ModuleDocumentCore::AddFoundIPsToList() {
  if (!platform::MakeDirectories(m_s.ipListFolder)) return;
  const std::string path = platform::JoinPath(m_s.ipListFolder, "IPList.ini");
  int n = std::atoi(platform::IniGetString(path, kSection, kCountKey, "0").c_str());
  if (n < 0) n = 0;
  if (n == 0) platform::IniWriteString(path, kSection, kCountKey, "0");
  for (int i = 0; i < m_nodes.Count(); ++i) {
    const std::uint32_t ip = m_nodes[i].IpAddress();
    bool listed = false;
    for (int k = 1; k <= n && !listed; ++k) {
      std::uint32_t known;
      listed = ParseDotted(platform::IniGetString(path, kSection, "IP" + std::to_string(k)),
                           known) &&
               known == ip;
    }
    if (!listed) {
      ++n;
      platform::IniWriteString(path, kSection, "IP" + std::to_string(n), Dotted(ip));
    }
  }
  platform::IniWriteString(path, kSection, kCountKey, std::to_string(n));
}

}  // namespace fw
