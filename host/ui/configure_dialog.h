// "Configure": a tree of check boxes, one per module not yet open, grouped
// by network type. Ticking and clearing boxes edits the chosen-module list;
// the main frame opens what is ticked after OK.
#pragma once

#include <wx/dialog.h>
#include <wx/treectrl.h>

#include <optional>
#include <string>
#include <vector>

#include "host/core/configure_model.h"

namespace qrv::host {

class CConfigureDlg : public wxDialog {
 public:
  CConfigureDlg(wxWindow* parent, const std::vector<ConfigureGroup>& groups,
                ChosenModules& chosen);

  // Ticks or clears the box of a module, as a click would; false when the
  // dialog offers no such module.
  bool SetTicked(const wxString& moduleName, bool ticked);
  wxTreeCtrl* Tree() const { return m_tree; }

  // Test automation: the next dialog ticks these modules and ends with OK
  // as soon as it is shown.
  static void AnswerNextWith(std::vector<std::string> moduleNames);

 private:
  void InitModuleTree(const std::vector<ConfigureGroup>& groups);
  void Toggle(const wxTreeItemId& item);
  void OnItemClick(wxMouseEvent& event);
  void OnKey(wxTreeEvent& event);
  bool IsCheckItem(const wxTreeItemId& item) const;

  wxTreeCtrl* m_tree;
  ChosenModules& m_chosen;
};

}  // namespace qrv::host
