// IPList.ini as the host's IP Setup dialog and a module's search read it:
// any file gives a bounded list, and a module's found addresses all end up
// listed once the module has updated the file.
#include <arpa/inet.h>

#include <set>
#include <string>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "common/core/net/ip_list_file.h"
#include "host/core/ip_list.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace {

// The addresses of the keys IP1..IPCount, each key read once.
std::set<std::uint32_t> Listed(const std::string& path) {
  std::set<std::uint32_t> ips;
  const long long count =
      std::strtoll(platform::IniGetString(path, "IPList", "IPCount").c_str(), nullptr, 10);
  for (const std::string& line : platform::IniSectionLines(path, "IPList")) {
    const std::string key = platform::Trim(std::string_view(line).substr(0, line.find('=')));
    if (key.size() < 3 || key.size() > 12 || !platform::EqualsNoCase(key.substr(0, 2), "IP") ||
        key[2] == '0' || key.find_first_not_of("0123456789", 2) != std::string::npos)
      continue;
    const long long k = std::stoll(key.substr(2));
    in_addr a{};
    const std::string text = platform::IniGetString(path, "IPList", key);
    if (k >= 1 && k <= count && inet_pton(AF_INET, text.c_str(), &a) == 1)
      ips.insert(ntohl(a.s_addr));
  }
  return ips;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The host's list.
  const std::string hostPath = fuzz::WriteTempFile("IPList.ini", data, size);
  const long count =
      std::strtol(platform::IniGetString(hostPath, "IPList", "IPCount").c_str(), nullptr, 10);
  const std::vector<std::string> entries = qrv::LoadIPList(hostPath);
  FUZZ_CHECK(entries.size() <= static_cast<std::size_t>(count < 0 ? 0 : count));
  for (const auto& e : entries) FUZZ_CHECK(!e.empty());

  // A module's list: the same bytes in its Config folder, then a search's finds.
  const std::string folder = fuzz::TempFolder() + "/Config";
  platform::MakeDirectories(folder);
  const std::string modulePath = fuzz::WriteTempFile("Config/IPList.ini", data, size);
  fuzz::FakeDocument& d = fuzz::SharedDocument();
  d.AddNode(1, 0x7F000002);
  d.AddNode(2, 0xC0A80105);
  d.doc->AddFoundIPsToList();
  const std::set<std::uint32_t> listed = Listed(modulePath);
  FUZZ_CHECK(listed.count(0x7F000002) == 1 && listed.count(0xC0A80105) == 1);
  return 0;
}
