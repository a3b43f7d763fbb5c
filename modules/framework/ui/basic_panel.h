// The window of the "Basic" page: module name and language, IP settings,
// the "Time Server Setup" group and the "Protocol Select" group. It moves
// values, checks the edits' ranges with the standard messages, forwards
// each change and shows, hides and enables as the page says.
#pragma once

#include <map>

#include "modules/framework/core/pages/basic_page.h"
#include "modules/framework/ui/settings_page_panel.h"

class wxStaticBox;

namespace fw::ui {

class CBasicPanel : public SettingsPagePanel {
 public:
  CBasicPanel(wxWindow* parent, fw::CBasicDlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BindHandlers();
  // A combo or check box that switches other controls: its value in, the
  // handler, then the new states out.
  void Switched(void (fw::CBasicDlg::*handler)());
  void ApplyShown();
  bool TakeInt(int id, IntRange range, int& value);

  fw::CBasicDlg& m_basic;
  std::map<int, wxWindow*> m_labels;  // control id -> its label
  wxStaticBox* m_timeServerGroup = nullptr;
  wxStaticBox* m_protocolGroup = nullptr;
};

}  // namespace fw::ui
