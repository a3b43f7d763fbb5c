#include "host/core/ip_list.h"

#include <algorithm>

#include "common/core/ip_list_file.h"
#include "host/core/host_paths.h"
#include "host/core/link_settings.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace qrv::host {
namespace {

}  // namespace

std::string HostIPListPath() {
  return platform::JoinPath(platform::DirName(QrvIniPath()), "IPList.ini");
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
