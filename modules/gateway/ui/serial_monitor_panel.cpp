/*
 * Puts the serial master and slave tables on one page, each in its own box that shares the height
 * equally. MakeGrid ties an adapter to a model owned by the page, so no values are copied here: a
 * refresh only redraws the grids, and hiding the page cancels edits in both models.
 */
#include "modules/gateway/ui/serial_monitor_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/grid_adapter.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace gw::ui {

CMonitorPanel::CMonitorPanel(wxWindow* parent, CMonitorDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_monitor(page) {}

fw::ui::GridAdapter* CMonitorPanel::MakeGrid(wxWindow* parent, int id, fw::GridModel& model,
                                             int rowHeight) {
  // The adapter's messages are shown through the panel's own MessageBox.
  auto* grid = new fw::ui::GridAdapter(parent, id, model, [this](int stringId, const std::string& text) {
    MessageBox(stringId, text, fw::BoxStyle::Ok);
  });
  grid->SetDefaultRowSize(rowHeight, true);
  // Fixed column widths keep the master's columns under the separate heading labels, which would
  // not follow a drag.
  grid->DisableDragColSize();
  grid->DisableDragRowSize();
  return grid;
}

void CMonitorPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* master = new wxStaticBoxSizer(wxVERTICAL, this, "Serial Master Mode");
  wxWindow* box = master->GetStaticBox();
  // The heading row over each pair of columns.
  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  // The spacer is as wide as the grid's row headings, so the first label starts over the first
  // column.
  groups->AddSpacer(MyCug2::kSideWidth);
  for (int g = 0; g < 2; ++g) {
    // Each label spans two columns, and wxST_NO_AUTORESIZE keeps that width whatever the length of
    // its text.
    auto* label = new wxStaticText(box, wxID_ANY, m_monitor.MasterGrid().Group(g).text,
                                   wxDefaultPosition, wxSize(2 * MyCug2::kColumnWidth, -1),
                                   wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE | wxBORDER_SIMPLE);
    groups->Add(label);
  }
  master->Add(groups, 0, wxLEFT | wxTOP, 4);
  m_master = MakeGrid(box, CMonitorDlg::IDC_MASTER_GRID, m_monitor.MasterGrid(), MyCug2::kRowHeight);
  // Four columns are the two groups of two above, so a change in the number of groups must be made
  // here too.
  m_master->SetMinSize(wxSize(MyCug2::kSideWidth + 4 * MyCug2::kColumnWidth + 20, 200));
  master->Add(m_master, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  top->Add(master, 1, wxEXPAND | wxALL, 6);

  auto* slave = new wxStaticBoxSizer(wxVERTICAL, this, "Serial Slave Mode");
  m_slave = MakeGrid(slave->GetStaticBox(), CMonitorDlg::IDC_SLAVE_GRID, m_monitor.SlaveGrid(),
                     MyCug3::kRowHeight);
  m_slave->SetMinSize(wxSize(300, 160));
  slave->Add(m_slave, 1, wxEXPAND | wxALL, 4);
  top->Add(slave, 1, wxEXPAND | wxALL, 6);
  SetSizer(top);

  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) {
      m_monitor.MasterGrid().CancelEdit();
      m_monitor.SlaveGrid().CancelEdit();
    }
    event.Skip();
  });
}

void CMonitorPanel::ValuesToControls() {
  // Both pointers are null until CreateControls has run, and a refresh before that does nothing.
  if (m_master) m_master->Redraw();
  if (m_slave) m_slave->Redraw();
}

}  // namespace gw::ui
