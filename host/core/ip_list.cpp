/*
 * Fills the address list editor from an INI file, writes the entries back on OK and keeps the
 * outcome of that write for the caller to query.
 */
#include "host/core/ip_list.h"

#include "common/core/net/ip_list_file.h"
#include "host/core/host_paths.h"
#include "host/core/link_settings.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "platform/text_util.h"

namespace qrv::host {

std::string HostIPListPath() {
  return platform::JoinPath(platform::DirName(QrvIniPath()), "IPList.ini");
}

void CIPListDlg::OnInitDialog() { SetEntries(LoadIPList(m_path)); }

void CIPListDlg::OnBroadcastIP() { SetFieldText("255.255.255.255"); }

std::uint32_t CIPListDlg::OnOK() {
  // Cleared first, so that a failure of an earlier OK does not linger. The address is returned
  // even when the save fails.
  m_saveFailure = {};
  m_saveFailed = !m_saveFailure.Run(m_path, [this] { return SaveIPList(m_path, Entries()); });
  return ParseIPv4OrZero(FieldText());
}

}  // namespace qrv::host
