/*
 * Builds the window for the connection page and leaves the data to the page object. Each grid
 * adapter is bound to one of the page's grid models, so edits go straight into the model, and a
 * refresh only has to redraw the adapters. CreateControls must run before there is anything to
 * draw. Leaving the page drops an edit that is still open.
 */
#include "modules/gateway/kq32/ui/ethernet_ip_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "common/ui/grid_adapter.h"

namespace kq32::ui {

namespace {
constexpr int kTypeLabelId = 1500;
constexpr int kRowHeight = 20;
}

CEthernetIPPanel::CEthernetIPPanel(wxWindow* parent, CEthernetIPDlg& page,
                                   fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_eip(page) {}

void CEthernetIPPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Connection Parameters");
  wxWindow* box = group->GetStaticBox();
  auto message = [this](int id, const std::string& text) { MessageBox(id, text, fw::BoxStyle::Ok); };
  m_grids[0] = new qrv::grid::GridAdapter(box, MyCug4::kStaticId, m_eip.Parameters(), message);
  m_grids[1] = new qrv::grid::GridAdapter(box, MyCug4_1::kStaticId, m_eip.Instances(), message);
  m_grids[2] = new qrv::grid::GridAdapter(box, MyCug4_2::kStaticId, m_eip.Statuses(), message);
  // Same order as m_grids, since the loop pairs the two by index.
  const fw::GridModel* models[3] = {&m_eip.Parameters(), &m_eip.Instances(), &m_eip.Statuses()};
  for (int k = 0; k < 3; ++k) {
    qrv::grid::GridAdapter* grid = m_grids[k];
    grid->SetDefaultRowSize(kRowHeight, true);
    grid->DisableDragColSize();
    grid->DisableDragRowSize();
    // Every column and row in view: the grids do not scroll.
    int width = grid->GetRowLabelSize() + 4;
    for (int c = 0; c < models[k]->Columns(); ++c) width += models[k]->ColumnWidth(c);
    // Uses the fixed row height set above: four rows take the label height + 4 * 20 + 4 pixels.
    grid->SetMinSize(wxSize(width, grid->GetColLabelSize() + models[k]->Rows() * kRowHeight + 4));
    group->Add(grid, 0, wxALL, 4);
  }
  // The status instances travel with the connections but are not shown.
  m_grids[2]->Hide();
  auto* type = new wxBoxSizer(wxHORIZONTAL);
  type->Add(new wxStaticText(box, wxID_ANY, "Type"));
  type->Add(new wxStaticText(box, kTypeLabelId, ""), 0, wxLEFT, 6);
  group->Add(type, 0, wxALL, 4);
  group->Hide(type);
  top->Add(group, 0, wxALL, 8);
  SetSizer(top);
  // An editor left open would outlive the switch to another page. Skip lets other handlers see the
  // event too.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) {
      m_eip.Parameters().CancelEdit();
      m_eip.Instances().CancelEdit();
    }
    event.Skip();
  });
}

void CEthernetIPPanel::ValuesToControls() {
  // The pointers are null until CreateControls has run, so an earlier call does nothing.
  for (qrv::grid::GridAdapter* grid : m_grids)
    if (grid) grid->Redraw();
}

}  // namespace kq32::ui
