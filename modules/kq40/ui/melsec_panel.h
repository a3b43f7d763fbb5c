// The window of the "MELSEC Protocol" page: enable box, enable condition,
// the mapping table in its group, Import and Export.
#pragma once

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/table_file_dialogs.h"
#include "modules/kq40/core/melsec_page.h"

class wxCheckBox;
class wxChoice;

namespace fw::ui {
class GridAdapter;
}

namespace kq40 {

class CDataExch2Panel : public fw::ui::SettingsPagePanel {
 public:
  CDataExch2Panel(wxWindow* parent, CDataExch2Dlg& page, fw::ui::PropertySheet& sheet);
  void CreateControls() override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  CDataExch2Dlg& m_melsec;
  fw::ui::TableFileDialogs m_files{this};
  wxCheckBox* m_enable = nullptr;
  wxChoice* m_condition = nullptr;
  fw::ui::GridAdapter* m_grid = nullptr;
};

}  // namespace kq40
