/*
 * Lays out the read-only rows of the device overview and fills them with the page's texts. Values
 * travel one way, from the page's members to the controls, and the two methods meet only through
 * the control ids, so a row added in CreateControls needs a matching put in ValuesToControls.
 */
#include "modules/gateway/ui/overview_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace gw::ui {

using OverviewDlg = gw::COverViewDlg;

COverViewPanel::COverViewPanel(wxWindow* parent, gw::COverViewDlg& page,
                               fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_overview(page) {}

void COverViewPanel::CreateControls() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Device Overview");
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 8));
  grid->AddGrowableCol(1);
  // The address box's id comes from the page's layout. ValuesToControls reads it from the same
  // place, so both use the same control.
  const int ipControl = m_overview.Layout().ipControl;
  // The first pair fixes the element type as text and int for the braced ones after it. The unary
  // plus turns the enumerators into plain ints for that.
  for (const auto& [label, id] : {std::pair{"Module", +OverviewDlg::IDC_MODULE}, {"IP Address", ipControl},
                                  {"MAC Address", +OverviewDlg::IDC_MAC},
                                  {"Firmware Version", +OverviewDlg::IDC_FIRMWARE},
                                  {"DI / DO Point", +OverviewDlg::IDC_DIO}}) {
    grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxTextCtrl(group->GetStaticBox(), id, wxString(), wxDefaultPosition,
                             wxSize(200, -1), wxTE_READONLY),
              1, wxEXPAND);
  }
  group->Add(grid, 0, wxEXPAND | wxALL, 10);
  if (m_overview.Layout().hiddenLockStatus) {
    // Present in the dialog, shown by no code.
    auto* label = new wxStaticText(group->GetStaticBox(), wxID_ANY, "Lock Status");
    auto* mark = new wxStaticText(group->GetStaticBox(), OverviewDlg::IDC_LOCK_BITMAP, wxString());
    // Neither text is in a sizer, so they take no room in the layout.
    label->Hide();
    mark->Hide();
  }
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
}

void COverViewPanel::ValuesToControls() {
  auto put = [this](int id, const std::string& text) { Controls().SetText(id, wxString::FromUTF8(text)); };
  put(OverviewDlg::IDC_MODULE, m_overview.m_module);
  put(m_overview.Layout().ipControl, m_overview.m_ip);
  put(OverviewDlg::IDC_MAC, m_overview.m_mac);
  put(OverviewDlg::IDC_FIRMWARE, m_overview.m_firmware);
  put(OverviewDlg::IDC_DIO, m_overview.m_dio);
}

}  // namespace gw::ui
