// The window of a page that switches a device table on: the enable box, the
// enable condition, the table in its group, Import and Export, and an
// optional note below. The pages built this way differ only in their texts
// and in whether the condition may stay unselected.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/grid_adapter.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/ui/table_file_dialogs.h"

namespace fw::ui {

struct EnableTableTexts {
  const char* enable;
  const char* group;
  const char* note = nullptr;  // none: the buttons close the page
  // True: no selection is a value the page keeps (-1); false: no selection
  // leaves the page's condition as it was.
  bool conditionMayBeNone = false;
  // False: the page has no Import and Export buttons.
  bool fileButtons = true;
};

template <class TablePage>
class EnableTablePanel : public SettingsPagePanel {
 public:
  EnableTablePanel(wxWindow* parent, TablePage& page, PropertySheet& sheet,
                   EnableTableTexts texts)
      : SettingsPagePanel(parent, page, sheet), m_table(page), m_texts(texts) {
    page.SetFileSite(&m_files);
  }

  void CreateControls() override {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_enable = new wxCheckBox(this, TablePage::IDC_ENABLE, m_texts.enable);
    auto* condition = new wxBoxSizer(wxHORIZONTAL);
    condition->Add(new wxStaticText(this, wxID_ANY, "Enable Condition"), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    m_condition = new wxChoice(this, TablePage::IDC_CONDITION);
    for (const char* name : TablePage::kConditionNames) m_condition->Append(name);
    condition->Add(m_condition);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, m_texts.group);
    m_grid = new GridAdapter(group->GetStaticBox(), TablePage::IDC_GRID, m_table.Grid(),
                             [this](int id, const std::string& text) {
                               MessageBox(id, text, fw::BoxStyle::Ok);
                             });
    m_grid->SetMinSize(wxSize(620, 300));
    group->Add(m_grid, 1, wxEXPAND | wxALL, 4);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    if (m_texts.fileButtons) {
      buttons->Add(new wxButton(this, TablePage::IDC_IMPORT, "Import"), 0, wxRIGHT, 8);
      buttons->Add(new wxButton(this, TablePage::IDC_EXPORT, "Export"));
    }
    top->Add(m_enable, 0, wxALL, 8);
    top->Add(condition, 0, wxLEFT | wxRIGHT, 8);
    top->Add(group, 1, wxEXPAND | wxALL, 8);
    if (m_texts.note) {
      top->Add(buttons, 0, wxLEFT | wxRIGHT, 8);
      top->Add(new wxStaticText(this, wxID_ANY, m_texts.note), 0, wxALL, 8);
    } else {
      top->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    }
    SetSizer(top);

    m_enable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
      m_table.m_enable = m_enable->GetValue();
      m_table.OnEnableClicked();
      ApplyControlStates();
    });
    m_condition->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_table.m_condition = m_condition->GetSelection();
      m_table.OnConditionChanged();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_table.OnImport(); },
         TablePage::IDC_IMPORT);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_table.OnExport(); },
         TablePage::IDC_EXPORT);
    // Leaving the page (or the sheet closing) drops an edit in progress.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
      if (!event.IsShown()) m_table.OnKillActive();
      event.Skip();
    });
  }

 protected:
  void ValuesToControls() override {
    if (!m_enable) return;
    m_enable->SetValue(m_table.m_enable);
    m_condition->SetSelection(m_table.m_condition);
    m_grid->Redraw();
  }

  bool ControlsToValues() override {
    if (!m_enable) return true;
    m_table.m_enable = m_enable->GetValue();
    if (m_texts.conditionMayBeNone || m_condition->GetSelection() >= 0)
      m_table.m_condition = m_condition->GetSelection();
    return true;
  }

 private:
  TablePage& m_table;
  const EnableTableTexts m_texts;
  TableFileDialogs m_files{this};
  wxCheckBox* m_enable = nullptr;
  wxChoice* m_condition = nullptr;
  GridAdapter* m_grid = nullptr;
};

}  // namespace fw::ui
