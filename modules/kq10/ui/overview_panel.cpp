/*
 * Builds a read-only view of the overview data and copies the page object's values into it.
 * CreateControls lays out two framed groups and gives each value control an id from OverviewDlg.
 * ValuesToControls later finds the controls by those same ids, so the ids are the only link
 * between the two methods. Data flows one way, from m_overview to the window, and nothing typed is
 * read back.
 */
#include "modules/kq10/ui/overview_panel.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/color_controls.h"
#include "common/ui/colour_ref.h"

namespace kq10::ui {

using OverviewDlg = kq10::COverViewDlg;

COverViewPanel::COverViewPanel(wxWindow* parent, COverViewDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_overview(page) {}

void COverViewPanel::CreateControls() {
  // The grids have two columns, so one call fills one row: the label, then its control. Both are
  // children of the static box, not of the panel, because they sit inside its frame.
  auto field = [](wxWindow* box, wxFlexGridSizer* grid, const wxString& label, wxWindow* control) {
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 1, wxEXPAND);
  };
  auto text = [](wxWindow* box, int id) {
    return new wxTextCtrl(box, id, wxString(), wxDefaultPosition, wxSize(220, -1), wxTE_READONLY);
  };
  auto* device = new wxStaticBoxSizer(wxVERTICAL, this, "Device Overview");
  wxWindow* dbox = device->GetStaticBox();
  auto* dgrid = new wxFlexGridSizer(2, wxSize(12, 6));
  field(dbox, dgrid, "Module", text(dbox, OverviewDlg::IDC_MODULE));
  field(dbox, dgrid, "IP Address", text(dbox, OverviewDlg::IDC_IP));
  field(dbox, dgrid, "MAC Address", text(dbox, OverviewDlg::IDC_MAC));
  field(dbox, dgrid, "Firmware Version", text(dbox, OverviewDlg::IDC_FIRMWARE));
  device->Add(dgrid, 0, wxALL, 8);

  auto* right = new wxStaticBoxSizer(wxVERTICAL, this, "Right-side Module Information");
  wxWindow* rbox = right->GetStaticBox();
  auto* rgrid = new wxFlexGridSizer(2, wxSize(12, 4));
  field(rbox, rgrid, "DI / DO Point", new qrv::CColorStatic(rbox, OverviewDlg::IDC_DIO, wxString()));
  field(rbox, rgrid, "Number of Analog Input/Output Module", text(rbox, OverviewDlg::IDC_ANALOG_COUNT));
  static const char* const kOrdinals[] = {"1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  // The slot boxes take consecutive ids, and ValuesToControls counts through the same range: i = 2
  // is labelled "3rd", has id IDC_FIRST_SLOT + 2 and shows m_slots[2]. kOrdinals has eight names,
  // so kExtensionSlots must not exceed 8.
  for (int i = 0; i < kExtensionSlots; ++i)
    field(rbox, rgrid, wxString(kOrdinals[i]) + " Analog Input/Output Module",
          text(rbox, OverviewDlg::IDC_FIRST_SLOT + i));
  right->Add(rgrid, 0, wxALL, 8);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(device, 0, wxEXPAND | wxALL, 8);
  top->Add(right, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);
}

void COverViewPanel::ValuesToControls() {
  const qrv::ControlBinder& c = Controls();
  // The page keeps its strings in UTF-8, so they are converted here before they reach a control.
  auto put = [&c](int id, const std::string& value) { c.SetText(id, wxString::FromUTF8(value)); };
  put(OverviewDlg::IDC_MODULE, m_overview.m_module);
  put(OverviewDlg::IDC_IP, m_overview.m_ip);
  put(OverviewDlg::IDC_MAC, m_overview.m_mac);
  put(OverviewDlg::IDC_FIRMWARE, m_overview.m_firmware);
  put(OverviewDlg::IDC_ANALOG_COUNT, m_overview.m_analogCount);
  for (int i = 0; i < kExtensionSlots; ++i) put(OverviewDlg::IDC_FIRST_SLOT + i, m_overview.m_slots[i]);
  // The point counts need a colour besides their text, so this control is fetched by type, and
  // nothing is set if it is not found.
  if (auto* dio = c.Find<qrv::CColorStatic>(OverviewDlg::IDC_DIO)) {
    dio->SetLabel(wxString::FromUTF8(m_overview.m_dio));
    dio->SetTextColor(qrv::ToWxColour(m_overview.m_dioColour));
  }
}

}  // namespace kq10::ui
