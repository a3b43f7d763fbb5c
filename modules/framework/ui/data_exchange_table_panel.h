// The window of the "Data Exchange" table page: enable box, enable
// condition, the grid in its group, Import and Export, and the fixed note.
#pragma once

#include "modules/framework/core/data_exchange_table_page.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/table_file_dialogs.h"

class wxCheckBox;
class wxChoice;

namespace fw::ui {

class GridAdapter;

class CDataExch1Panel : public SettingsPagePanel {
 public:
  CDataExch1Panel(wxWindow* parent, fw::CDataExch1Dlg& page, PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  fw::CDataExch1Dlg& m_table;
  TableFileDialogs m_files{this};
  wxCheckBox* m_enable = nullptr;
  wxChoice* m_condition = nullptr;
  GridAdapter* m_grid = nullptr;
};

}  // namespace fw::ui
