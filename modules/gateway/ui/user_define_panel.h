// The window of the "User Define" page: per port the destination address
// and port, the listen port and the frame rule with its hex characters.
#pragma once

#include <array>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/user_define_page.h"

class wxCheckBox;
class wxChoice;
class wxTextCtrl;
namespace qrv {
class IPAddressCtrl;
}

namespace gw::ui {

class CUserDefPanel : public fw::ui::SettingsPagePanel {
 public:
  CUserDefPanel(wxWindow* parent, CUserDefDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  struct PortWindows {
    qrv::IPAddressCtrl* destIp = nullptr;
    wxTextCtrl *destPort = nullptr, *listenPort = nullptr, *fixLength = nullptr;
    wxCheckBox *fix = nullptr, *start = nullptr, *stop = nullptr;
    wxChoice *startCount = nullptr, *stopCount = nullptr;
    std::array<wxTextCtrl*, 3> startChars{}, stopChars{};
  };
  wxSizer* BuildPort(int port, const wxString& title);
  wxTextCtrl* NumberEdit(wxWindow* parent, int id, int maxLength);
  wxTextCtrl* HexEdit(wxWindow* parent, int id);
  wxChoice* CountChoice(wxWindow* parent, int id);
  void Clicked(int port, void (CUserDefDlg::*handler)(int));

  CUserDefDlg& m_userDef;
  std::array<PortWindows, 2> m_w;
  bool m_loading = false;
};

}  // namespace gw::ui
