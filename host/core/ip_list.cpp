#include "host/core/ip_list.h"

#include <algorithm>
#include <map>

#include "common/core/ini.h"
#include "host/core/host_paths.h"
#include "host/core/link_settings.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace qrv::host {
namespace {

constexpr const char* kSection = "IPList";

bool EnsureFolder(const std::string& path) {
  return platform::MakeDirectories(platform::DirName(path));
}

}  // namespace

std::string HostIPListPath() {
  return platform::JoinPath(platform::DirName(QrvIniPath()), "IPList.ini");
}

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
  for (int i = 1; i <= count && i <= 0xFFFF; ++i) {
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

void CIPListDlg::OnInitDialog() {
  m_entries.clear();
  for (const auto& e : LoadIPList(m_path)) Insert(e);
}

void CIPListDlg::Insert(const std::string& text) {
  m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), text), text);
}

void CIPListDlg::OnAdd() {
  const std::string text = FormatIPv4(ParseIPv4OrZero(m_field));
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

void CIPListDlg::OnBroadcastIP() { m_field = "255.255.255.255"; }

void CIPListDlg::OnSelchangeList(int index) {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  m_selection = index;
  m_field = m_entries[index];
  m_deleteEnabled = true;
}

void CIPListDlg::OnFieldChangedIP(const std::string& text) {
  m_field = text;
  m_addEnabled = true;
}

std::uint32_t CIPListDlg::OnOK() {
  m_saveFailed = !SaveIPList(m_path, m_entries);
  return ParseIPv4OrZero(m_field);
}

}  // namespace qrv::host
