// The window of the "SNMP" page: the "Enable SNMP" check box and, in group
// "Content", a community edit and an access list per row; rows 3 and 4
// exist but stay hidden.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq40/core/snmp_page.h"

namespace kq40 {

class CSNMPPanel : public fw::ui::SettingsPagePanel {
 public:
  CSNMPPanel(wxWindow* parent, CSNMPDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;
  std::string FieldLabel(int controlId) const override;

 private:
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();
  // Community k's edit lost the focus to another control of the sheet.
  void OnCommunityLeft(int k);

  CSNMPDlg& m_snmp;
};

}  // namespace kq40
