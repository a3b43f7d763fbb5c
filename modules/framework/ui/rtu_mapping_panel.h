// The window of the "RTU Mapping" page: the enable box, the timeout and
// update cycle, per area a start edit with its up-down control and a
// coloured read-only end field, and the grid of the units.
#pragma once

#include <array>

#include "modules/framework/core/pages/rtu_mapping_page.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/core/protocol/shared_names.h"

class wxCheckBox;
class wxSpinButton;
class wxTextCtrl;
namespace qrv {
class CColorEdit;
}

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace fw::ui {

class CRTUPanel : public SettingsPagePanel {
 public:
  CRTUPanel(wxWindow* parent, fw::CRTUDlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  void BindHandlers();
  void ShowEnd(int area);
  void ShowStart(int area);

  fw::CRTUDlg& m_rtu;
  wxCheckBox* m_enable = nullptr;
  wxTextCtrl* m_timeout = nullptr;
  wxTextCtrl* m_cycle = nullptr;
  std::array<wxTextCtrl*, 4> m_start{};
  std::array<wxSpinButton*, 4> m_spin{};
  std::array<qrv::CColorEdit*, 4> m_end{};
  GridAdapter* m_grid = nullptr;
  bool m_checkingStart = false;  // a message box moves the focus again
  bool m_spinning = false;       // an up-down control's move is under way
};

}  // namespace fw::ui
