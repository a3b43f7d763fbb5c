// The window of KQ-20's "Parameter List": the caption, the group tree with
// its four icons, and the parameter list with a check box per row (Data in
// red on yellow).
#pragma once

#include <wx/listctrl.h>
#include <wx/treectrl.h>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/kq20/core/parameter_list_page.h"

namespace kq20::ui {

class CParameterListPanel : public fw::ui::SettingsPagePanel {
 public:
  CParameterListPanel(wxWindow* parent, CParamListDlg& page, fw::ui::PropertySheet& sheet);
  ~CParameterListPanel() override;
  void CreateControls() override;

 protected:
  void ValuesToControls() override;

 private:
  class List;
  void RebuildTree();
  // Each column at least as wide as its heading and its widest cell.
  void FitColumns();

  CParamListDlg& m_list;
  wxTreeCtrl* m_tree = nullptr;
  List* m_rows = nullptr;
  std::vector<wxTreeItemId> m_items;
  std::vector<std::string> m_shownTree;
  bool m_filling = false;
};

}  // namespace kq20::ui
