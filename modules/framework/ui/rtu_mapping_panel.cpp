/*
 * Builds the mapping controls and carries values both ways between them and the CRTUDlg page,
 * which holds the texts, start numbers and end colours. Control events go to the page's handlers;
 * end fields are refreshed through the sink set in the constructor, start edits through ShowStart.
 * One area number, 0 to 3, indexes the label tables, the control arrays and the page's arrays, so
 * their order must stay the same. CreateControls comes first: until it has run, the value
 * transfers return without touching a control.
 */
#include "modules/framework/ui/rtu_mapping_panel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "common/ui/color_controls.h"
#include "common/core/grid/cell_text_checks.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/text_limit.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "common/ui/field_leave.h"

namespace fw::ui {

namespace {

using RtuMappingDlg = fw::CRTUDlg;

constexpr const char* kAreaLabels[4] = {"RX Mapping:", "RY Mapping:", "RCR Read Mapping:",
                                        "RCR Write Mapping:"};
constexpr const char* kStartLabels[4] = {"Start: M", "Start: M", "Start: D", "Start: D"};

}  // namespace

CRTUPanel::CRTUPanel(wxWindow* parent, fw::CRTUDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_rtu(page) {
  // The sink keeps this panel's address, so it must not be called once the panel is gone. A call
  // before CreateControls is harmless, as ShowEnd returns on a null end field.
  page.SetEndFieldSink([this](int area) { ShowEnd(area); });
}

void CRTUPanel::CreateControls() {
  m_enable = new wxCheckBox(this, RtuMappingDlg::IDC_ENABLE, "Enable Remote I/O Mapping");

  auto* comm = new wxStaticBoxSizer(wxVERTICAL, this, "Communication Parameters");
  wxWindow* cbox = comm->GetStaticBox();
  auto* cgrid = new wxFlexGridSizer(3, wxSize(8, 6));
  auto timing = [&](const char* label, int id) {
    cgrid->Add(new wxStaticText(cbox, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(cbox, id, "", wxDefaultPosition, wxSize(70, -1));
    qrv::LimitTextChars(edit, RtuMappingDlg::kTimingMaxChars);
    cgrid->Add(edit);
    cgrid->Add(new wxStaticText(cbox, wxID_ANY, "ms"), 0, wxALIGN_CENTER_VERTICAL);
    return edit;
  };
  m_timeout = timing("Communication Timeout:", RtuMappingDlg::IDC_TIMEOUT);
  m_cycle = timing("Update Cycle:", RtuMappingDlg::IDC_CYCLE);
  comm->Add(cgrid, 0, wxALL, 6);

  auto* io = new wxStaticBoxSizer(wxVERTICAL, this, "PLC I/O Mapping");
  wxWindow* ibox = io->GetStaticBox();
  auto* igrid = new wxFlexGridSizer(6, wxSize(8, 6));
  for (int area = 0; area < 4; ++area) {
    igrid->Add(new wxStaticText(ibox, wxID_ANY, kAreaLabels[area]), 0, wxALIGN_CENTER_VERTICAL);
    igrid->Add(new wxStaticText(ibox, wxID_ANY, kStartLabels[area]), 0, wxALIGN_CENTER_VERTICAL);
    m_start[area] = new wxTextCtrl(ibox, RtuMappingDlg::StartId(area), "", wxDefaultPosition, wxSize(60, -1));
    qrv::LimitTextChars(m_start[area], RtuMappingDlg::kStartMaxChars);
    igrid->Add(m_start[area]);
    m_spin[area] = new wxSpinButton(ibox, RtuMappingDlg::SpinId(area), wxDefaultPosition, wxDefaultSize,
                                    wxSP_VERTICAL | wxSP_ARROW_KEYS);
    // The upper bound differs by area, so the range is set per control; ShowStart clamps to the
    // same two bounds.
    m_spin[area]->SetRange(RtuMappingDlg::kMinStart, RtuMappingDlg::MaxStart(area));
    igrid->Add(m_spin[area], 0, wxALIGN_CENTER_VERTICAL);
    igrid->Add(new wxStaticText(ibox, wxID_ANY, "End:"), 0, wxALIGN_CENTER_VERTICAL);
    m_end[area] = new qrv::CColorEdit(ibox, RtuMappingDlg::EndId(area), "", wxDefaultPosition,
                                      wxSize(60, -1), wxTE_READONLY);
    igrid->Add(m_end[area]);
  }
  io->Add(igrid, 0, wxALL, 6);

  m_grid = new GridAdapter(this, RtuMappingDlg::IDC_GRID, m_rtu.Grid(),
                           [this](int id, const std::string& text) {
                             MessageBox(id, text, fw::BoxStyle::Ok);
                           });
  m_grid->SetMinSize(wxSize(640, 150));

  auto* groups = new wxBoxSizer(wxHORIZONTAL);
  groups->Add(comm, 0, wxRIGHT, 10);
  groups->Add(io, 0);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_enable, 0, wxALL, 8);
  top->Add(groups, 0, wxLEFT | wxRIGHT, 8);
  top->Add(m_grid, 1, wxEXPAND | wxALL, 8);
  SetSizer(top);
  // Comes last because the handlers are bound through the control pointers filled in above.
  BindHandlers();
}

void CRTUPanel::BindHandlers() {
  m_enable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
    // The page's flag is set before its handler runs, so the handler sees the new tick; the
    // enables are applied afterwards to show what it changed.
    m_rtu.m_enable = m_enable->GetValue();
    m_rtu.OnEnableClicked();
    ApplyControlStates();
  });
  for (wxTextCtrl* edit : {m_timeout, m_cycle}) {
    edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
      event.Skip();  // on to the edit's limit, bound before this
      // Takes all the fields over, so OnTimingChanged finds the new text already in the page.
      ControlsToValues();
      m_rtu.OnTimingChanged();
    });
  }
  for (int area = 0; area < 4; ++area) {
    auto spin = [this, area](int step) {
      // The up-down control takes its position from the number its buddy shows.
      const auto shown = fw::DecimalCellValue(m_start[area]->GetValue().ToStdString());
      // A shown 120 is used as 120; 70000 is above 0xFFFF, so the page's own start is used, as it
      // is when the text yields no number.
      const int position = shown && *shown <= 0xFFFF ? static_cast<int>(*shown)
                                                      : m_rtu.Start(area);
      // The control is not moved inside its own change: set there (PageUp,
      // PageDown), it took the new position for a further move and stepped
      // on by itself for ever. It shows the start once its move is done.
      m_spinning = true;
      // If the page refreshes the panel from inside this call, ShowStart renews the text but
      // leaves the up-down control alone while m_spinning is set.
      m_rtu.OnStartSpin(area, position, step);
      m_spinning = false;
      // Runs from the event queue after the spin event has ended; m_spinning is false by then, so
      // the control's position is set too.
      CallAfter([this, area] { ShowStart(area); });
    };
    m_spin[area]->Bind(wxEVT_SPIN_UP, [spin](wxSpinEvent&) { spin(1); });
    m_spin[area]->Bind(wxEVT_SPIN_DOWN, [spin](wxSpinEvent&) { spin(-1); });
    qrv::BindLeaveCheck(*m_start[area], [this, area] {
      // The check can open a message box, which takes the focus and would start the same check
      // again. A page that is hidden or being destroyed is not checked either.
      if (m_checkingStart || IsBeingDeleted() || !IsShownOnScreen()) return;
      m_checkingStart = true;
      m_rtu.OnStartKillFocus(area);
      m_checkingStart = false;
    });
  }
  // Leaving the page drops an edit in progress.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    if (!event.IsShown()) m_rtu.OnKillActive();
    event.Skip();
  });
}

void CRTUPanel::ShowStart(int area) {
  m_start[area]->ChangeValue(wxString::FromUTF8(m_rtu.m_startText[area]));
  if (m_spinning) return;
  // A start outside the range puts the control at the nearer bound, while the edit still shows the
  // page's text unchanged.
  m_spin[area]->SetValue(std::clamp(m_rtu.Start(area), RtuMappingDlg::kMinStart, RtuMappingDlg::MaxStart(area)));
}

void CRTUPanel::ShowEnd(int area) {
  if (!m_end[area]) return;
  const fw::Rgb c = m_rtu.m_endColour[area];
  m_end[area]->SetTextColor(wxColour(c.r, c.g, c.b));
  m_end[area]->ChangeValue(wxString::FromUTF8(m_rtu.m_endText[area]));
}

void CRTUPanel::ValuesToControls() {
  // The enable box is the first control created, so a null here means none exist yet.
  if (!m_enable) return;
  m_enable->SetValue(m_rtu.m_enable);
  // ChangeValue sends no wxEVT_TEXT. With SetValue the timing handler would read the controls back
  // at this point and overwrite the page's cycle with the old text still in its edit.
  m_timeout->ChangeValue(wxString::FromUTF8(m_rtu.m_timeout));
  m_cycle->ChangeValue(wxString::FromUTF8(m_rtu.m_cycle));
  for (int area = 0; area < 4; ++area) {
    ShowStart(area);
    ShowEnd(area);
  }
  // The grid works on the page's own grid object, so it is redrawn instead of being filled cell by
  // cell.
  m_grid->Redraw();
}

// Copies the texts unchecked and returns true in every case; end fields and grid are not read back
// here.
bool CRTUPanel::ControlsToValues() {
  if (!m_enable) return true;
  m_rtu.m_enable = m_enable->GetValue();
  m_rtu.m_timeout = m_timeout->GetValue().ToStdString();
  m_rtu.m_cycle = m_cycle->GetValue().ToStdString();
  for (int area = 0; area < 4; ++area) {
    m_rtu.m_startText[area] = m_start[area]->GetValue().ToStdString();
  }
  return true;
}

}  // namespace fw::ui
