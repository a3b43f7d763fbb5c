// The "IP Setup" dialog: draws CIPListDlg and forwards the user's actions.
#pragma once

#include <wx/dialog.h>
#include <wx/listbox.h>

#include <cstdint>

#include "host/core/ip_list.h"
#include "host/ui/ip_address_ctrl.h"

namespace qrv::host {

class IPListDialog : public wxDialog {
 public:
  IPListDialog(wxWindow* parent, const std::string& listPath);
  // After OK: the address to take as the device address.
  std::uint32_t ChosenAddress() const { return m_chosen; }

 private:
  void Push();
  void OnOK(wxCommandEvent& event);

  CIPListDlg m_model;
  IPAddressCtrl* m_ip = nullptr;
  wxListBox* m_list = nullptr;
  std::uint32_t m_chosen = 0;
  bool m_pushing = false;
};

}  // namespace qrv::host
