// The window of the "Analog Input/Output Module" page: the module tree
// 2250, the title 2251, the register table 2252, the read and write lists
// 2253 and 2254 and "Clean Mapping List" 2255. It shows what the page holds
// after every call and forwards the clicks.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq10/core/extensions_page.h"

class wxTreeCtrl;
class wxListCtrl;
class wxStaticText;
class wxTreeEvent;

namespace qrv::grid {
class GridAdapter;
}

namespace kq10::ui {

class CExtensionsPanel : public fw::ui::SettingsPagePanel {
 public:
  CExtensionsPanel(wxWindow* parent, CExtensionsDlg& page, fw::ui::PropertySheet& sheet);
  ~CExtensionsPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  void ShowTree();
  void ShowLists();
  void OnTreeSelection(wxTreeEvent& event);

  CExtensionsDlg& m_page;
  wxTreeCtrl* m_tree = nullptr;
  wxStaticText* m_title = nullptr;
  wxListCtrl* m_read = nullptr;
  wxListCtrl* m_write = nullptr;
  qrv::grid::GridAdapter* m_grid = nullptr;
  int m_treeShown = -1;  // the page's tree generation the tree shows
  // Set while the panel itself changes the tree or goes away: the tree's
  // own selection events are not the user's.
  bool m_quiet = false;
};

}  // namespace kq10::ui
