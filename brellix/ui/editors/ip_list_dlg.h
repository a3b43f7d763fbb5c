// "IP List" (137) on the screen over its presenter; ShowIPList is what the
// "IP List" button of "Communication Setting" runs.
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <string>

#include "brellix/core/editors/ip_list_dlg.h"

class wxListBox;
namespace qrv {
class IPAddressCtrl;
}

namespace blxui {

class IpListWindow : public wxDialog {
 public:
  // The presenter is opened here.
  IpListWindow(wxWindow* parent, blx::CIPListDlg& presenter);
  void PressAdd();
  void PressDelete();
  void ChooseRow(int row);
  bool PressOk();

 private:
  void ShowPresenter();

  blx::CIPListDlg& m_presenter;
  qrv::IPAddressCtrl* m_address = nullptr;
  wxListBox* m_list = nullptr;
};

// Runs the list on the file; true with the chosen address after OK.
bool ShowIPList(wxWindow* parent, const std::string& path, std::uint32_t& address);

}  // namespace blxui
