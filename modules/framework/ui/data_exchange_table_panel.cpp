#include "modules/framework/ui/data_exchange_table_panel.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "modules/framework/ui/grid_adapter.h"

namespace fw::ui {

CDataExch1Panel::CDataExch1Panel(wxWindow* parent, fw::CDataExch1Dlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_table(page) {
  page.SetFileSite(&m_files);
}

void CDataExch1Panel::CreateControls() {
  using Page = fw::CDataExch1Dlg;
  auto* top = new wxBoxSizer(wxVERTICAL);
  m_enable = new wxCheckBox(this, Page::IDC_ENABLE, "Enable Data Exchange");
  auto* condition = new wxBoxSizer(wxHORIZONTAL);
  condition->Add(new wxStaticText(this, wxID_ANY, "Enable Condition"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
  m_condition = new wxChoice(this, Page::IDC_CONDITION);
  for (const char* name : Page::kConditionNames) m_condition->Append(name);
  condition->Add(m_condition);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Data Exchange Setup");
  m_grid = new GridAdapter(group->GetStaticBox(), Page::IDC_GRID, m_table.Grid(),
                           [this](int id, const std::string& text) {
                             MessageBox(id, text, fw::BoxStyle::Ok);
                           });
  m_grid->SetMinSize(wxSize(620, 300));
  group->Add(m_grid, 1, wxEXPAND | wxALL, 4);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, Page::IDC_IMPORT, "Import"), 0, wxRIGHT, 8);
  buttons->Add(new wxButton(this, Page::IDC_EXPORT, "Export"));
  top->Add(m_enable, 0, wxALL, 8);
  top->Add(condition, 0, wxLEFT | wxRIGHT, 8);
  top->Add(group, 1, wxEXPAND | wxALL, 8);
  top->Add(buttons, 0, wxLEFT | wxRIGHT, 8);
  top->Add(new wxStaticText(this, wxID_ANY, Page::kNote), 0, wxALL, 8);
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
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_table.OnImport(); }, Page::IDC_IMPORT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_table.OnExport(); }, Page::IDC_EXPORT);
  // Leaving the page drops an edit in progress.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) m_table.OnKillActive();
    event.Skip();
  });
}

void CDataExch1Panel::ValuesToControls() {
  if (!m_enable) return;
  m_enable->SetValue(m_table.m_enable);
  m_condition->SetSelection(m_table.m_condition);
  m_grid->Redraw();
}

bool CDataExch1Panel::ControlsToValues() {
  if (!m_enable) return true;
  m_table.m_enable = m_enable->GetValue();
  if (m_condition->GetSelection() >= 0) m_table.m_condition = m_condition->GetSelection();
  return true;
}

}  // namespace fw::ui
