/*
 * Builds the Gateway page as a tab control with one tab for the serial line settings and two for
 * device mapping. The serial tab copies its controls into the page object before it calls the
 * page's handler, so the handler works on what the user has just entered. The mapping tabs come
 * ready-made from DeviceMonitorTab, and hiding the whole page calls OnKillActive on the gateway
 * page object.
 */
#include "modules/kq10/ui/gateway_panel.h"

#include <algorithm>
#include <cstdlib>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/ui/spin_buddy.h"
#include "common/ui/tab_sheet.h"
#include "modules/framework/ui/device_monitor_panel.h"
#include "modules/kq10/core/kq10_strings.h"
#include "common/ui/field_leave.h"

namespace kq10::ui {

using Com = kq10::CComSetupDlg;

// The page is held by reference and its members are read and written directly, so it must outlive
// the panel.
CComSetupPanel::CComSetupPanel(wxWindow* parent, CComSetupDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_com(page) {}

void CComSetupPanel::CreateControls() {
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Communication Parameter");
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
  // The layout helpers capture locals by reference and are used only inside CreateControls. The
  // event handlers further down outlive it and therefore capture only this.
  auto row = [&](const char* label, wxWindow* control) {
    grid->Add(new wxStaticText(box, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control);
  };
  auto choice = [&](int id, std::initializer_list<const char*> items) {
    auto* c = new wxChoice(box, id);
    for (const char* item : items) c->Append(item);
    return c;
  };
  row("COM2 Mode (RS-485)",
      choice(Com::IDC_MODE, {"Virtual COM", "Modbus RTU Master", "Modbus ASCII Master"}));
  // The entries follow kBaudRates in order, so a position in this list is also a position in that
  // table.
  auto* baud = new wxChoice(box, Com::IDC_BAUDRATE);
  for (int rate : Com::kBaudRates) baud->Append(wxString::Format("%d", rate));
  row("Baudrate", baud);
  row("Parity", choice(Com::IDC_PARITY, {"None", "Odd", "Even"}));
  row("Data Length", choice(Com::IDC_DATA_LENGTH, {"7", "8"}));
  row("Stop Bits", choice(Com::IDC_STOP_BITS, {"1", "2"}));
  auto* station = new wxBoxSizer(wxHORIZONTAL);
  station->Add(new wxTextCtrl(box, Com::IDC_STATION, "", wxDefaultPosition, wxSize(60, -1), 0,
                              wxTextValidator(wxFILTER_DIGITS)));
  auto* spin = new wxSpinButton(box, Com::IDC_STATION_SPIN);
  // The arrows stop at the ends of kStationRange, but the edit beside them takes any digits; what
  // is typed is left to the page's handlers.
  spin->SetRange(Com::kStationRange.min, Com::kStationRange.max);
  station->Add(spin);
  grid->Add(new wxStaticText(box, wxID_ANY, "Station Address"), 0, wxALIGN_CENTER_VERTICAL);
  grid->Add(station);
  group->Add(grid, 0, wxALL, 8);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(group, 0, wxEXPAND | wxALL, 8);
  SetSizer(top);

  // The controls sit inside the static box, and their command events climb to the panel, where
  // they are caught by id.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    ControlsToValues();
    m_com.OnStationChanged();
  }, Com::IDC_STATION);
  // Baudrate, data length, parity and stop bits share one handler, as the page treats them
  // together as the line settings. The mode has its own.
  for (int id : {Com::IDC_BAUDRATE, Com::IDC_DATA_LENGTH, Com::IDC_PARITY, Com::IDC_STOP_BITS}) {
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      ControlsToValues();
      m_com.OnLineChanged();
    }, id);
  }
  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    ControlsToValues();
    m_com.OnSelchangeMode();
  }, Com::IDC_MODE);
  // The pairing needs both controls, so it comes after the layout has created them.
  if (auto* edit = Controls().Find<wxTextCtrl>(Com::IDC_STATION))
    if (auto* stationSpin = Controls().Find<wxSpinButton>(Com::IDC_STATION_SPIN))
      qrv::PairSpinWithEdit(*stationSpin, *edit);
  if (wxWindow* edit = FindWindow(Com::IDC_STATION)) {
    qrv::BindLeaveCheck(*edit, [this] {
      ControlsToValues();
      m_com.OnKillfocusStation();
    });
  }
}

// The station is typed digits, moved as text beside the table.
std::vector<qrv::BoundValue> CComSetupPanel::Values() {
  CComSetupDlg& m = m_com;
  // The pointers lead straight into the page's members, so Put and Take work on the same table. A
  // further choice control needs a line here to be moved in either direction.
  return {{Com::IDC_MODE, &m.m_mode},
          {Com::IDC_BAUDRATE, &m.m_baud},
          {Com::IDC_PARITY, &m.m_parity},
          {Com::IDC_DATA_LENGTH, &m.m_dataLength},
          {Com::IDC_STOP_BITS, &m.m_stopBits}};
}

void CComSetupPanel::ValuesToControls() {
  const qrv::ControlBinder& c = Controls();
  c.Put(Values());
  c.SetText(Com::IDC_STATION, wxString::FromUTF8(m_com.m_station));
  // The spin button needs a number within its range, while the edit shows the station text as it
  // is. An empty text reads as 0 and is then clamped like any other number.
  if (auto* spin = c.Find<wxSpinButton>(Com::IDC_STATION_SPIN))
    spin->SetValue(std::clamp(std::atoi(m_com.m_station.c_str()), Com::kStationRange.min,
                              Com::kStationRange.max));
}

// Copies without checking and returns true in every case. The station stays text, so a half-typed
// or empty entry reaches the page unchanged.
bool CComSetupPanel::ControlsToValues() {
  const qrv::ControlBinder& c = Controls();
  c.Take(Values());
  if (auto* edit = c.Find<wxTextCtrl>(Com::IDC_STATION))
    m_com.m_station = edit->GetValue().utf8_string();
  return true;
}

CGatewayPanel::CGatewayPanel(wxWindow* parent, CGatewayDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_gateway(page), m_sheet(sheet) {}

void CGatewayPanel::CreateControls() {
  auto* tabs = new qrv::CTabSheet(this, CGatewayDlg::IDC_TAB);
  // The tab's window is made by this callback, which is given the parent to use. The controls are
  // created before OnInitDialog, so the page starts with its window built.
  tabs->AddPage(Kq10String(IDS_TAB_COM_SETUP), [this](wxWindow* parent) -> wxWindow* {
    auto* panel = new CComSetupPanel(parent, m_gateway.ComSetup(), m_sheet);
    panel->CreateControls();
    m_gateway.ComSetup().OnInitDialog();
    return panel;
  }, CComSetupDlg::kDialogId);
  // Hiding a mapping tab stops its monitor; the table's edits stay.
  CBitDeviceDlg& bit = m_gateway.BitDevice();
  CWordDeviceDlg& word = m_gateway.WordDevice();
  tabs->AddPage(Kq10String(IDS_TAB_BIT_DEVICE),
                fw::ui::DeviceMonitorTab(bit, bit.AddressGrid(), bit.ValueGrid(), m_sheet), CBitDeviceDlg::IDD);
  tabs->AddPage(Kq10String(IDS_TAB_WORD_DEVICE),
                fw::ui::DeviceMonitorTab(word, word.AddressGrid(), word.ValueGrid(), m_sheet), CWordDeviceDlg::IDD);
  tabs->Show();
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(tabs, 1, wxEXPAND | wxALL, 4);
  SetSizer(top);
  // Leaving the Gateway page stops the tabs' monitors.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    // Only hiding stops the monitors; showing the page again starts nothing here. Skip lets other
    // handlers see the event too.
    if (!event.IsShown()) m_gateway.OnKillActive();
    event.Skip();
  });
}

}  // namespace kq10::ui
