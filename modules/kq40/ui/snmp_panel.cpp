#include "modules/kq40/ui/snmp_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "modules/framework/core/pages/page_data_exchange.h"
#include "modules/framework/core/document/string_table.h"
#include "common/ui/byte_text.h"
#include "common/ui/field_leave.h"

namespace kq40 {

namespace {

constexpr int kShownRows = CSNMPDlg::kEditedCommunities;

}  // namespace

CSNMPPanel::CSNMPPanel(wxWindow* parent, CSNMPDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_snmp(page) {}

void CSNMPPanel::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* enable = new wxCheckBox(this, CSNMPDlg::IDC_ENABLE, "Enable SNMP");
  top->Add(enable, 0, wxALL, 10);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Content");
  wxWindow* box = group->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, wxSize(16, 8));
  for (const char* title : {"Community", "Community String", "Access Type"}) {
    grid->Add(new wxStaticText(box, wxID_ANY, title));
  }
  const wxString access[] = {"GET", "GET / SET"};
  for (int k = 0; k < CSNMPDlg::kCommunities; ++k) {
    auto* number = new wxStaticText(box, wxID_ANY, wxString::Format("%d.", k + 1));
    auto* edit = new wxTextCtrl(box, CSNMPDlg::IDC_COMMUNITY1 + k, wxString(), wxDefaultPosition,
                                wxSize(220, -1));
    qrv::LimitDeviceBytes(edit, CSNMPDlg::kMaxCommunityChars);
    auto* list = new wxChoice(box, CSNMPDlg::IDC_ACCESS1 + k, wxDefaultPosition, wxDefaultSize,
                              2, access);
    grid->Add(number, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(edit, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(list, 0, wxALIGN_CENTER_VERTICAL);
    if (k >= kShownRows) {
      number->Hide();
      edit->Hide();
      list->Hide();
    }
    edit->Bind(wxEVT_TEXT, [this, k](wxCommandEvent& event) {
      event.Skip();  // on to the edit's limit, bound before this
      m_snmp.OnCommunityChanged(k);
    });
    qrv::BindLeaveCheck(*edit, [this, k] {
      // After the focus has moved, so the message box does not fight it.
      CallAfter([this, k] { OnCommunityLeft(k); });
    });
    list->Bind(wxEVT_CHOICE, [this, k](wxCommandEvent&) { m_snmp.OnAccessChanged(k); });
  }
  group->Add(grid, 0, wxALL, 10);
  top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);

  enable->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
    m_snmp.m_enable = event.IsChecked();
    m_snmp.OnEnableClicked();
    ApplyControlStates();
  });
}

// Only the community left is taken, and quietly: a text the code page
// cannot hold is told by Apply, which keeps it for the user to mend. Told
// here as well, it came back at every field the user moved on to.
void CSNMPPanel::OnCommunityLeft(int k) {
  if (Controls().GetByteText(CSNMPDlg::IDC_COMMUNITY1 + k, m_snmp.m_community[k]))
    m_snmp.OnCommunityKillFocus(k);
}

std::string CSNMPPanel::FieldLabel(int controlId) const {
  const int k = controlId - CSNMPDlg::IDC_COMMUNITY1;
  if (k >= 0 && k < CSNMPDlg::kCommunities) return "Community String " + std::to_string(k + 1);
  return SettingsPagePanel::FieldLabel(controlId);
}

std::vector<qrv::BoundValue> CSNMPPanel::Values() {
  std::vector<qrv::BoundValue> values{{CSNMPDlg::IDC_ENABLE, &m_snmp.m_enable}};
  for (int k = 0; k < CSNMPDlg::kCommunities; ++k) {
    values.push_back({CSNMPDlg::IDC_COMMUNITY1 + k, &m_snmp.m_community[k]});
    values.push_back({CSNMPDlg::IDC_ACCESS1 + k, &m_snmp.m_access[k]});
  }
  return values;
}

void CSNMPPanel::ValuesToControls() { Controls().Put(Values()); }

// Row by row: a community the code page cannot hold, or too long, is
// refused by the page, and the rows after it stay as they were. An access
// list showing nothing (a stored value it does not hold) reads as "GET".
bool CSNMPPanel::ControlsToValues() {
  const qrv::ControlBinder& c = Controls();
  for (const qrv::BoundValue& row : Values()) {
    if (auto* access = std::get_if<int*>(&row.value); access && c.Find<wxChoice>(row.id))
      **access = CSNMPDlg::kAccessGet;
    if (!c.Take({&row, 1})) return false;
  }
  return true;
}

}  // namespace kq40
