// The window of the "Static ARP Table" page: the enable check box and eight
// rows of IP address field and MAC address edit. Entering a MAC edit marks
// its row; leaving it has the page check the address.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq40/core/static_arp_page.h"

namespace kq40 {

class CStaticARPPanel : public fw::ui::SettingsPagePanel {
 public:
  CStaticARPPanel(wxWindow* parent, CStaticARPDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  CStaticARPDlg& m_arp;
};

}  // namespace kq40
