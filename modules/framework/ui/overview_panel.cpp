/*
 * Lays out the device's identity as labelled read-only fields and fills them by control id from
 * the strings of the page object. CreateControls has to run before ValuesToControls, which
 * addresses the fields by the ids given there.
 */
#include "modules/framework/ui/overview_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

#include "common/ui/labelled_row.h"

namespace fw::ui {

// The same page goes to the base as a general settings page and into m_overview with its own type,
// for its string members. It is held by reference, so it must outlive this panel.
COverViewPanel::COverViewPanel(wxWindow* parent, fw::COverViewDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_overview(page) {}

void COverViewPanel::CreateControls() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Device Overview");
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 8));
  grid->AddGrowableCol(1);
  // Returns label and field together, so that a caller can hide both.
  auto row = [&](const char* label, int id) {
    auto* edit = new wxTextCtrl(group->GetStaticBox(), id, wxString(), wxDefaultPosition,
                                wxSize(200, -1), wxTE_READONLY);
    auto* text = qrv::ui::AddLabelledRow(group->GetStaticBox(), grid, label, edit, 1);
    return std::pair{text, edit};
  };
  row("Module", fw::COverViewDlg::IDC_MODULE);
  row("IP Address", fw::COverViewDlg::IDC_IP);
  row("MAC Address", fw::COverViewDlg::IDC_MAC);
  row("Firmware Version", fw::COverViewDlg::IDC_FIRMWARE);
  // Kept hidden in this module, as its dialog has them.
  auto lock = new wxStaticText(group->GetStaticBox(), wxID_ANY, "Lock Status");
  auto padlock = new wxStaticBitmap(group->GetStaticBox(), fw::COverViewDlg::IDC_LOCK_STATUS,
                                    wxNullBitmap);
  // Neither control joins the grid, so without Hide they would show unplaced over the group.
  lock->Hide();
  padlock->Hide();
  auto [rtcLabel, rtc] = row("PLC RTC", fw::COverViewDlg::IDC_PLC_RTC);
  rtcLabel->Hide();
  rtc->Hide();
  group->Add(grid, 0, wxEXPAND | wxALL, 10);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxEXPAND | wxALL, 10);
  SetSizer(top);
}

// The hidden controls get no value here.
void COverViewPanel::ValuesToControls() {
  auto put = [this](int id, const std::string& text) { Controls().SetText(id, wxString::FromUTF8(text)); };
  put(fw::COverViewDlg::IDC_MODULE, m_overview.m_module);
  put(fw::COverViewDlg::IDC_IP, m_overview.m_ip);
  put(fw::COverViewDlg::IDC_MAC, m_overview.m_mac);
  put(fw::COverViewDlg::IDC_FIRMWARE, m_overview.m_firmware);
}

}  // namespace fw::ui
