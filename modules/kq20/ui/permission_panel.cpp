/*
 * Lays out the page's check boxes, choices, address box and timeout fields, wires their events to
 * the page object, and carries values between the two. One table of control ids and member
 * pointers serves both directions of that transfer, so window and page cannot disagree on which
 * member belongs to which control. A check box click first takes the window's values into the
 * page, then runs the page's handler, then applies the control states. The controls have to exist
 * before the handlers are bound, because the timeout fields are looked up by id.
 */
#include "modules/kq20/ui/permission_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "common/ui/ip_address_ctrl.h"
#include "common/ui/text_limit.h"
#include "common/ui/field_leave.h"

namespace kq20::ui {

using PermissionDlg = kq20::CCommunctionParameterSettingDialog;

// The page goes in twice: to the base class, and as the typed reference through which handlers and
// members are reached. It is held by reference, so the page must outlive the panel.
CPermissionPanel::CPermissionPanel(wxWindow* parent, PermissionDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_permission(page) {}

void CPermissionPanel::CreateControls() {
  // Builds one labelled timeout row. The field counts in steps of 100 ms, so 50 means 5 seconds
  // and the range 1-1000 in the labels spans 0.1 to 100 seconds. The validator keeps out anything
  // but digits; the range is not enforced here.
  auto timeout = [](wxWindow* parent, wxSizer* sizer, const char* label, int id) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* edit = new wxTextCtrl(parent, id, "", wxDefaultPosition, wxSize(60, -1), 0,
                                wxTextValidator(wxFILTER_DIGITS));
    qrv::LimitTextChars(edit, PermissionDlg::kTimeoutMaxChars);
    row->Add(edit, 0, wxLEFT, 8);
    row->Add(new wxStaticText(parent, wxID_ANY, "unit: 100 ms"), 0, wxLEFT | wxALIGN_CENTER_VERTICAL, 8);
    sizer->Add(row, 0, wxALL, 4);
  };
  auto check = [](wxWindow* parent, wxSizer* sizer, const char* label, int id) {
    sizer->Add(new wxCheckBox(parent, id, label), 0, wxALL, 4);
  };

  auto* write = new wxStaticBoxSizer(wxVERTICAL, this, "Write Permission Setting");
  // Controls inside a wxStaticBoxSizer are made children of its static box, not of the panel,
  // hence the separate parent passed to the helpers.
  wxWindow* wbox = write->GetStaticBox();
  check(wbox, write,
        "Only master with the IP address below can write. (Deselected: All masters can write.)",
        PermissionDlg::IDC_WRITE_PERMISSION);
  auto* ipRow = new wxBoxSizer(wxHORIZONTAL);
  ipRow->Add(new wxStaticText(wbox, wxID_ANY, "IP (Major master)"), 0, wxALIGN_CENTER_VERTICAL);
  ipRow->Add(new qrv::IPAddressCtrl(wbox, PermissionDlg::IDC_MAJOR_MASTER_IP), 0, wxLEFT, 8);
  write->Add(ipRow, 0, wxALL, 4);

  auto* stop = new wxStaticBoxSizer(wxVERTICAL, this, "Stop Drive Condition Setting");
  wxWindow* sbox = stop->GetStaticBox();
  // Two columns filled in the order of the Add calls, so each label must be added just before its
  // choice.
  auto* choices = new wxFlexGridSizer(2, wxSize(8, 4));
  auto* detection = new wxChoice(sbox, PermissionDlg::IDC_DETECTION);
  // wxChoice numbers its entries in the order they are appended: this one is 0 and the next is 1.
  // Reordering them changes what a stored selection means.
  detection->Append("after the first connection is established");
  detection->Append("once the power is ON");
  choices->Add(new wxStaticText(sbox, wxID_ANY, "Activate timeout detection"), 0, wxALIGN_CENTER_VERTICAL);
  choices->Add(detection);
  auto* condition = new wxChoice(sbox, PermissionDlg::IDC_CONDITION);
  condition->Append("when ANY selected condition below occurred. ");
  condition->Append("when ALL selected conditions below occurred.");
  choices->Add(new wxStaticText(sbox, wxID_ANY, "Stop the AC motor drive"), 0, wxALIGN_CENTER_VERTICAL);
  choices->Add(condition);
  stop->Add(choices, 0, wxALL, 4);

  // Nested group: its parent is the outer box, since its sizer goes into that box's sizer.
  auto* eip = new wxStaticBoxSizer(wxVERTICAL, sbox, "EtherNet/IP");
  wxWindow* ebox = eip->GetStaticBox();
  check(ebox, eip, "Exclusive owner implicit message timeout", PermissionDlg::IDC_EIP_IMPLICIT);
  check(ebox, eip, "Major master explicit message timeout", PermissionDlg::IDC_EIP_MAJOR_EXPLICIT);
  check(ebox, eip, "All master explicit message timeout", PermissionDlg::IDC_EIP_ALL_EXPLICIT);
  timeout(ebox, eip, "Explicit message timeout (1-1000)", PermissionDlg::IDC_EIP_TIMEOUT);
  stop->Add(eip, 0, wxEXPAND | wxALL, 4);

  auto* modbus = new wxStaticBoxSizer(wxVERTICAL, sbox, "Modbus TCP");
  wxWindow* mbox = modbus->GetStaticBox();
  check(mbox, modbus, "Major master timeout", PermissionDlg::IDC_MODBUS_MAJOR);
  check(mbox, modbus, "All master timeout", PermissionDlg::IDC_MODBUS_ALL);
  timeout(mbox, modbus, "Timeout (1-1000)", PermissionDlg::IDC_MODBUS_TIMEOUT);
  check(mbox, modbus, "Ethernet cable unplugged", PermissionDlg::IDC_CABLE_UNPLUGGED);
  // Hidden rather than left out, so the id listed in Values() still has a control behind it. The
  // sizer gives a hidden item no room.
  FindWindow(PermissionDlg::IDC_CABLE_UNPLUGGED)->Hide();
  stop->Add(modbus, 0, wxEXPAND | wxALL, 4);

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(write, 0, wxEXPAND | wxALL, 10);
  top->Add(stop, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizer(top);
  // Must stay after the controls are made: BindHandlers() skips a timeout field it cannot find,
  // and its check on leaving would be missing without any error.
  BindHandlers();
}

// Command events travel up from the nested boxes to the panel, so binding here by id is enough,
// whatever box a control sits in.
void CPermissionPanel::BindHandlers() {
  auto onClick = [this](int id, void (PermissionDlg::*handler)()) {
    Bind(wxEVT_CHECKBOX, [this, handler](wxCommandEvent&) {
      // The page's handler works on its own members, so the new tick has to be in them before it
      // runs.
      ControlsToValues();
      (m_permission.*handler)();
      ApplyControlStates();
    }, id);
  };
  onClick(PermissionDlg::IDC_WRITE_PERMISSION, &PermissionDlg::OnWritePermissionClicked);
  onClick(PermissionDlg::IDC_EIP_MAJOR_EXPLICIT, &PermissionDlg::OnEipMajorClicked);
  onClick(PermissionDlg::IDC_EIP_ALL_EXPLICIT, &PermissionDlg::OnEipAllClicked);
  onClick(PermissionDlg::IDC_MODBUS_MAJOR, &PermissionDlg::OnModbusMajorClicked);
  onClick(PermissionDlg::IDC_MODBUS_ALL, &PermissionDlg::OnModbusAllClicked);
  onClick(PermissionDlg::IDC_EIP_IMPLICIT, &PermissionDlg::OnOtherChanged);
  onClick(PermissionDlg::IDC_CABLE_UNPLUGGED, &PermissionDlg::OnOtherChanged);
  for (int id : {PermissionDlg::IDC_DETECTION, PermissionDlg::IDC_CONDITION})
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { m_permission.OnOtherChanged(); }, id);
  // wxEVT_TEXT follows SetValue as well as typing, so a fill made that way would reach this
  // handler too.
  for (int id : {PermissionDlg::IDC_MAJOR_MASTER_IP, PermissionDlg::IDC_EIP_TIMEOUT, PermissionDlg::IDC_MODBUS_TIMEOUT})
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_permission.OnOtherChanged(); }, id);
  for (int id : {PermissionDlg::IDC_EIP_TIMEOUT, PermissionDlg::IDC_MODBUS_TIMEOUT}) {
    if (wxWindow* edit = FindWindow(id)) {
      qrv::BindLeaveCheck(*edit, [this, id] {
        // Takes the typed text first, so the check sees what is in the field now; the id tells the
        // page which timeout was left.
        ControlsToValues();
        m_permission.OnKillfocusTimeout(id);
      });
    }
  }
}

// The pointers lead straight into the page's members, so a transfer from the controls overwrites
// them in place. A new control needs a row here to take part in either direction.
std::vector<qrv::BoundValue> CPermissionPanel::Values() {
  PermissionDlg& p = m_permission;
  return {{PermissionDlg::IDC_WRITE_PERMISSION, &p.m_writePermission},
          {PermissionDlg::IDC_MAJOR_MASTER_IP, &p.m_majorMasterIp},
          {PermissionDlg::IDC_DETECTION, &p.m_detection},
          {PermissionDlg::IDC_CONDITION, &p.m_condition},
          {PermissionDlg::IDC_EIP_IMPLICIT, &p.m_eipImplicit},
          {PermissionDlg::IDC_EIP_MAJOR_EXPLICIT, &p.m_eipMajor},
          {PermissionDlg::IDC_EIP_ALL_EXPLICIT, &p.m_eipAll},
          {PermissionDlg::IDC_EIP_TIMEOUT, &p.m_eipTimeout},
          {PermissionDlg::IDC_MODBUS_MAJOR, &p.m_modbusMajor},
          {PermissionDlg::IDC_MODBUS_ALL, &p.m_modbusAll},
          {PermissionDlg::IDC_MODBUS_TIMEOUT, &p.m_modbusTimeout},
          {PermissionDlg::IDC_CABLE_UNPLUGGED, &p.m_cableUnplugged}};
}

// The address is put only when it changed, so a half-typed one stays.
void CPermissionPanel::ValuesToControls() { Controls().Replace(Values()); }

// The page checks the timeouts itself.
bool CPermissionPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

}  // namespace kq20::ui
