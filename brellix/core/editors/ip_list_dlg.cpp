#include "brellix/core/editors/ip_list_dlg.h"

#include <algorithm>
#include <map>

#include "common/core/ini/ini.h"
#include "common/core/net/ip_list_file.h"
#include "common/core/net/ipv4_text.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace blx {

namespace {

// n of a key "IPn" as the list writes it (no sign, no leading zero), else 0.
long long IpListKeyIndex(const std::string& lowerKey) {
  if (lowerKey.size() < 3 || lowerKey.size() > 12 || lowerKey.compare(0, 2, "ip") != 0 || lowerKey[2] == '0' ||
      lowerKey.find_first_not_of("0123456789", 2) != std::string::npos) {
    return 0;
  }
  return std::stoll(lowerKey.substr(2));
}

}  // namespace

std::vector<std::string> LoadBrellixIPList(const std::string& path) {
  std::vector<std::string> entries;
  if (!platform::MakeDirectories(platform::DirName(path))) return entries;
  std::map<std::string, std::string> values;
  long long highest = 0;
  for (auto& [name, value] : platform::IniSectionValues(path, "IPList")) {
    const std::string key = platform::ToLowerAscii(name);
    highest = std::max(highest, IpListKeyIndex(key));
    values.emplace(key, std::move(value));
  }
  const auto count = values.find("ipcount");
  // The profile's 32-bit number as an int: a count above 2^31 is negative.
  const long long n = count == values.end() ? 0 : static_cast<std::int32_t>(CIni::ParseUInt32(count->second, 10));
  // Gaps below the highest key give empty entries, at most a list box's worth.
  for (long long i = 1; i <= n && i <= highest && i <= static_cast<long long>(qrv::kMostIpListEntries); ++i) {
    const auto entry = values.find("ip" + std::to_string(i));
    entries.push_back(entry == values.end() ? std::string() : entry->second);
  }
  return entries;
}

void CIPListDlg::OnInitDialog() {
  SetEntries(LoadBrellixIPList(m_path));
  m_nCount = static_cast<int>(Entries().size());
}

bool CIPListDlg::OnOK() {
  m_dwAddress = qrv::ParseIpv4Text(FieldText()).value_or(0);
  OnAdd();
  m_saveFailure = {};
  m_saved = m_saveFailure.Run(m_path, [this] { return qrv::SaveIPList(m_path, Entries()); });
  m_nCount = static_cast<int>(Entries().size());
  return true;
}

bool CIPListDlg::IsEnabled(int id) const {
  if (id == kAdd) return AddEnabled();
  if (id == kDelete) return DeleteEnabled();
  return true;
}

}  // namespace blx
