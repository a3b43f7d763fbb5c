// The host's IPList.ini and CIPListDlg's behaviour over it, toolkit-free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

class CIPListDlg {
 public:
  explicit CIPListDlg(std::string path) : m_path(std::move(path)) {}

  void OnInitDialog();
  void OnAdd();
  void OnDelete();
  void OnBroadcastIP();
  void OnSelchangeList(int index);
  void OnFieldChangedIP(const std::string& text);
  // Saves the list and returns the address to take (host order, blank = 0).
  std::uint32_t OnOK();

  // The list box's entries, kept in text order like a sorted list box.
  const std::vector<std::string>& Entries() const { return m_entries; }
  int Selection() const { return m_selection; }
  const std::string& FieldText() const { return m_field; }
  bool AddEnabled() const { return m_addEnabled; }
  bool DeleteEnabled() const { return m_deleteEnabled; }
  bool SaveFailed() const { return m_saveFailed; }

 private:
  void Insert(const std::string& text);

  std::string m_path;
  std::vector<std::string> m_entries;
  int m_selection = -1;
  std::string m_field;  // "" is the blank field
  bool m_addEnabled = true;
  bool m_deleteEnabled = true;
  bool m_saveFailed = false;
};

}  // namespace qrv::host
