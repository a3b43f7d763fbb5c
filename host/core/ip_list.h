// The host's IPList.ini and CIPListDlg's behaviour over it, toolkit-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/net/ip_list_editor.h"
#include "common/core/text/write_failure.h"

namespace qrv::host {

// The host's copy, beside QRV.ini.
std::string HostIPListPath();

// Control ids of the "IP Setup" dialog.
enum IPListControl : int {
  IDC_IPLIST_ADDRESS = 11200,
  IDC_IPLIST_LIST = 11201,
  IDC_IPLIST_BROADCAST = 11202,
  IDC_IPLIST_ADD = 11203,
  IDC_IPLIST_DELETE = 11204,
};

class CIPListDlg : public IpListEditor {
 public:
  explicit CIPListDlg(std::string path) : m_path(std::move(path)) {}

  void OnInitDialog();
  void OnBroadcastIP();
  // Saves the list and returns the address to take (host order, blank = 0).
  std::uint32_t OnOK();

  // OK could not write the file; SaveFailure says which and why.
  bool SaveFailed() const { return m_saveFailed; }
  const WriteFailures& SaveFailure() const { return m_saveFailure; }

 private:
  std::string m_path;
  bool m_saveFailed = false;
  WriteFailures m_saveFailure;
};

}  // namespace qrv::host
