// The window of KQ-40's "Basic" page: module name and language, IP settings,
// the "Time Server Setup" group and the "Protocol Select" group. It moves
// values, checks the edits' ranges with the standard messages, forwards
// each change and shows, hides and enables as the page says.
#pragma once

#include <map>
#include <vector>

#include "modules/kq40/core/basic_page.h"
#include "modules/framework/ui/settings_page_panel.h"

class wxStaticBox;

namespace kq40 {

class CBasicPanel : public fw::ui::SettingsPagePanel {
 public:
  CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BindHandlers();
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();
  // A combo or check box that switches other controls: its value in, the
  // handler, then the new states out.
  void Switched(void (CBasicDlg::*handler)());
  void ApplyShown();
  bool TakeInt(int id, fw::IntRange range, int& value);

  CBasicDlg& m_basic;
  std::map<int, wxWindow*> m_labels;  // control id -> its label
  wxStaticBox* m_timeServerGroup = nullptr;
  wxStaticBox* m_protocolGroup = nullptr;
};

}  // namespace kq40
