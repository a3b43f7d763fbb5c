// The window of the "Data Exchange" table page: enable box, enable
// condition, the grid in its group, Import and Export, and the fixed note.
#pragma once

#include "modules/framework/core/data_exchange_table_page.h"
#include "modules/framework/ui/settings_page_panel.h"

class wxCheckBox;
class wxChoice;

namespace fw::ui {

class GridAdapter;

class CDataExch1Panel : public SettingsPagePanel, public fw::TableFileSite {
 public:
  CDataExch1Panel(wxWindow* parent, fw::CDataExch1Dlg& page, PropertySheet& sheet);
  void CreateControls() override;

  // TableFileSite.
  std::optional<std::string> AskSavePath(const std::string& filter,
                                         const std::string& extension) override;
  std::optional<std::string> AskOpenPath(const std::string& filter,
                                         const std::string& extension) override;
  bool AskOverwrite(const std::string& text) override;
  void ShowFileError(const std::string& path, const std::string& reason) override;

 protected:
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  fw::CDataExch1Dlg& m_table;
  wxCheckBox* m_enable = nullptr;
  wxChoice* m_condition = nullptr;
  GridAdapter* m_grid = nullptr;
};

}  // namespace fw::ui
