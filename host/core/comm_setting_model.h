// CCommSetDlg: the "Communication Setting" dialog's behaviour, toolkit-free.
//
// The model holds each list's entries, selection and enabled state keyed by
// its control id; the wx dialog draws them and forwards the user's changes.
// It edits the frame's LinkSettings only on OK; Cancel puts back what the
// record held when the dialog opened (the IP list may have changed it).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/core/adapter_list.h"
#include "host/core/driver_list.h"
#include "host/core/link_settings.h"

namespace qrv::host {

enum CommSetControl : int {
  IDD_COMM_SETTING = 653,
  IDC_COMM_TYPE = 11100,
  IDC_COM_PORT = 11101,
  IDC_DATA_LEN = 11102,
  IDC_BAUD_RATE = 11103,
  IDC_STOP_BITS = 11104,
  IDC_PARITY = 11105,
  IDC_TRANSFER_MODE = 11106,
  IDC_STATION_ADDR = 11107,
  IDC_IP_ADDRESS = 11108,
  IDC_IP_LIST = 11109,
  IDC_DEFAULT = 11111,
  IDC_DRIVER = 11112,
  IDC_NET_INTERFACE = 11113,
  IDC_INTERFACE_IP = 11114,
};

struct ChoiceList {
  std::vector<std::string> items;
  int selection = -1;  // -1: nothing selected
  bool enabled = true;
  bool visible = true;

  std::string SelectedText() const;
  bool SelectText(const std::string& text);  // false when no entry has it
};

// What the dialog reads from the frame and the system when it opens.
struct CommSetEnvironment {
  std::function<std::vector<NetworkAdapter>()> refreshAdapters;  // the frame's RefreshAdapterList
  std::vector<std::string> comPorts;                             // "COM3", "COM4 (usb-...)"
  CTalvex drivers;
  bool toolStart = false;
  std::uint32_t toolStartRemoteIp = 0;  // Zentlink's remote address after a tool start
};

class CCommSetDlg {
 public:
  CCommSetDlg(LinkSettings& settings, CommSetEnvironment environment);

  void OnInitDialog();
  // User changes of a list; lists without a rule of their own go through OnSelect.
  void OnSelchangeCommType(int index);
  void OnSelchangeTransferMode(int index);
  void OnSelchangeNetInterface(int index);
  void OnSelect(int controlId, int index);
  void OnIPFieldChanged(std::uint32_t hostOrder) { m_ip = hostOrder; }
  void OnDefault();
  // The IP list dialog's OK: its address becomes the record's device address.
  void OnIPListChosen(std::uint32_t hostOrder);
  void RefreshIPFromLinkSettings();
  // True when the dialog may close; the record then holds the new values.
  bool OnOK();
  void OnCancel();

  const ChoiceList& List(int controlId) const;
  std::uint32_t IPAddress() const { return m_ip; }
  const std::string& InterfaceLabel() const { return m_interfaceLabel; }
  bool IsEnabled(int controlId) const;

 private:
  ChoiceList& Mutable(int controlId) { return m_lists[controlId]; }
  void ApplyCommTypeRule(bool setTransferMode);
  void ShowSelectedAdapter();

  LinkSettings& m_settings;
  LinkSettings m_before;
  CommSetEnvironment m_env;
  std::vector<NetworkAdapter> m_adapters;
  std::map<int, ChoiceList> m_lists;
  std::map<int, bool> m_enabled;  // IP field, IP List and Default buttons
  std::uint32_t m_ip = 0;
  std::string m_interfaceLabel = "IP : ";
};

}  // namespace qrv::host
