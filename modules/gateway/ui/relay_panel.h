// The window of the "Slave Mode" page: the relay grid in its group box,
// with the clipboard keys and the Cut/Copy/Paste menu of the table.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/gateway/core/relay_page.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace qrv::grid {
class GridAdapter;
}  // namespace qrv::grid

namespace gw::ui {

class CRelayPanel : public fw::ui::SettingsPagePanel {
 public:
  CRelayPanel(wxWindow* parent, CRelayDlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  enum MenuCommand : int { kCmdCut = 1000, kCmdCopy = 2000, kCmdPaste = 3000 };
  void OnGridKey(wxKeyEvent& event);
  // The grid's menu at a point of the panel (the pointer's without one).
  bool OnContextMenu(const wxPoint& at = wxDefaultPosition);
  void Cut();
  void Copy();
  void Paste();
  void SelectedCells(int& left, int& top, int& right, int& bottom) const;

  CRelayDlg& m_relay;
  fw::ui::GridAdapter* m_grid = nullptr;
};

}  // namespace gw::ui
