#include "brellix/core/editors/ip_list_dlg.h"

#include <algorithm>
#include <map>

#include "common/core/ini.h"
#include "common/core/ip_list_file.h"
#include "common/core/ipv4_text.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace blx {

namespace {

constexpr long long kIpListMostEntries = 0xFFFF;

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
  for (long long i = 1; i <= n && i <= highest && i <= kIpListMostEntries; ++i) {
    const auto entry = values.find("ip" + std::to_string(i));
    entries.push_back(entry == values.end() ? std::string() : entry->second);
  }
  return entries;
}

void CIPListDlg::OnInitDialog() {
  m_entries.clear();
  for (const std::string& e : LoadBrellixIPList(m_path)) Insert(e);
  m_nCount = static_cast<int>(m_entries.size());
}

void CIPListDlg::Insert(const std::string& text) {
  // A sorted list box: text order, a new equal text after the old ones.
  m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), text), text);
}

void CIPListDlg::OnAdd() {
  const std::string text = qrv::Ipv4Text(qrv::ParseIpv4Text(m_field).value_or(0));
  if (text == "0.0.0.0") return;
  if (std::find(m_entries.begin(), m_entries.end(), text) != m_entries.end()) return;
  Insert(text);
  m_selection = -1;
}

void CIPListDlg::OnDelete() {
  if (m_selection < 0 || m_selection >= static_cast<int>(m_entries.size())) return;
  m_entries.erase(m_entries.begin() + m_selection);
  m_selection = -1;
  if (m_entries.empty()) m_deleteEnabled = false;
}

void CIPListDlg::OnSelchangeList(int index) {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  m_selection = index;
  m_field = m_entries[static_cast<std::size_t>(index)];
  m_deleteEnabled = true;
}

void CIPListDlg::OnFieldChangedIP(const std::string& text) {
  m_field = text;
  m_addEnabled = true;
}

bool CIPListDlg::OnOK() {
  m_dwAddress = qrv::ParseIpv4Text(m_field).value_or(0);
  OnAdd();
  m_saved = qrv::SaveIPList(m_path, m_entries);
  m_nCount = static_cast<int>(m_entries.size());
  return true;
}

bool CIPListDlg::IsEnabled(int id) const {
  if (id == kAdd) return m_addEnabled;
  if (id == kDelete) return m_deleteEnabled;
  return true;
}

}  // namespace blx
