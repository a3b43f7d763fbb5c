/*
 * Shows the drive's and the card's identity in read-only fields, filled from the page object by
 * ValuesToControls. CreateControls builds the two groups with one helper, and the control ids link
 * each field to its value. Data flows one way: nothing here writes back to the page object.
 */
#include "modules/kq20/ui/overview_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <vector>

#include "common/ui/labelled_row.h"

namespace kq20::ui {

using OverviewDlg = kq20::COverViewDlg;

COverViewPanel::COverViewPanel(wxWindow* parent, COverViewDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_overview(page) {}

void COverViewPanel::CreateControls() {
  // Gathers the grid of each group as the helper makes it, so that the label columns can be
  // aligned once both exist.
  std::vector<wxFlexGridSizer*> grids;
  auto group = [this, &grids](const char* title, std::initializer_list<std::pair<const char*, int>> rows) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    // The static box, not the panel, is the parent of the rows it surrounds, as wxStaticBoxSizer
    // expects.
    wxWindow* parent = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
    grids.push_back(grid);
    for (const auto& [label, id] : rows) {
      grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new wxTextCtrl(parent, id, wxString(), wxDefaultPosition, wxSize(240, -1),
                               wxTE_READONLY));
    }
    box->Add(grid, 0, wxALL, 8);
    return box;
  };
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group("AC Motor Drive", {{"AC Motor Drive", OverviewDlg::IDC_DRIVE},
                                    {"Version", OverviewDlg::IDC_DRIVE_VERSION},
                                    {"Communication Address", OverviewDlg::IDC_COMM_ADDRESS}}),
           0, wxEXPAND | wxALL, 8);
  top->Add(group("Communication Card", {{"Communication Card", OverviewDlg::IDC_CARD},
                                        {"Card Version", OverviewDlg::IDC_CARD_VERSION},
                                        {"IP Address", OverviewDlg::IDC_IP},
                                        {"MAC Address", OverviewDlg::IDC_MAC}}),
           0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  // The drive's and the card's values start at one column.
  qrv::ui::AlignLabelColumns(grids);
  SetSizer(top);
}

// A row added in CreateControls also needs a line here; its field is created with an empty text
// and would stay so otherwise.
void COverViewPanel::ValuesToControls() {
  Controls().SetByteText(OverviewDlg::IDC_DRIVE, m_overview.m_drive);
  Controls().SetByteText(OverviewDlg::IDC_DRIVE_VERSION, m_overview.m_driveVersion);
  Controls().SetByteText(OverviewDlg::IDC_COMM_ADDRESS, m_overview.m_commAddress);
  Controls().SetByteText(OverviewDlg::IDC_CARD, m_overview.m_module);
  Controls().SetByteText(OverviewDlg::IDC_CARD_VERSION, m_overview.m_firmware);
  Controls().SetByteText(OverviewDlg::IDC_IP, m_overview.m_ip);
  Controls().SetByteText(OverviewDlg::IDC_MAC, m_overview.m_mac);
}

}  // namespace kq20::ui
