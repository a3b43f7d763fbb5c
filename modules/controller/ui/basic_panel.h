// The window of the family's "Basic" page: "Network Setup" (name, the
// hidden language, IP configuration, address, netmask, gateway) and
// "Timer Setting" (keep-alive), with the run-state note.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/controller/core/basic_page.h"

namespace ctl {

class CBasicPanel : public fw::ui::SettingsPagePanel {
 public:
  CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  // A module outside the family shows the page with its own timer caption
  // and, when its device has no run state, without the note.
  CBasicPanel(wxWindow* parent, CBasicDlg& page, fw::ui::PropertySheet& sheet,
              const char* timerCaption, bool runStateNote);

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Each control's id and the page's member behind it, read both ways.
  std::vector<qrv::BoundValue> Values();

  CBasicDlg& m_basic;
  const char* m_timerCaption = "Timer Setting";
  bool m_runStateNote = true;
};

}  // namespace ctl
