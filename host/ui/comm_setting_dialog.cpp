/*
 * Shows the link settings and edits them through m_model; the controls keep no state that counts.
 * Each choice or button press is handed to the model first, then Push copies the model's lists,
 * selections, enabled states and addresses back to the controls. The constructor builds the
 * controls before it binds events and calls Push. RunCommSettingDialog gathers what the model
 * needs from the frame and the system, then runs the dialog modally.
 */
#include "host/ui/comm_setting_dialog.h"

#include <arpa/inet.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "comm/com_ports.h"
#include "common/ui/group_titles.h"
#include "host/core/ip_list.h"
#include "host/ui/ip_list_dialog.h"
#include "host/ui/main_frame.h"
#include "host/ui/search_runner.h"

namespace qrv::host {

CommSettingDialog::CommSettingDialog(wxWindow* parent, LinkSettings& settings,
                                     CommSetEnvironment environment, std::string ipListPath)
    : wxDialog(parent, IDD_COMM_SETTING, "Communication Setting"),
      m_model(settings, std::move(environment)),
      m_ipListPath(std::move(ipListPath)) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_ANY, "This window allows to set  Quorvin communication parameters."),
           0, wxALL, 8);

  auto* connection = new wxStaticBoxSizer(wxVERTICAL, this, "Connection Setup");
  auto* cgrid = new wxFlexGridSizer(3, 4, 4);
  wxWindow* cbox = connection->GetStaticBox();
  AddRow(cgrid, cbox, "Communication Type", IDC_COMM_TYPE);
  // AddRow fills two of the three columns. This spacer takes the third, or the next label would
  // land on the end of this row.
  cgrid->AddSpacer(0);
  AddRow(cgrid, cbox, "Network Interface", IDC_NET_INTERFACE);
  m_interfaceIp = new wxStaticText(cbox, IDC_INTERFACE_IP, "IP : ");
  cgrid->Add(m_interfaceIp, 0, wxALIGN_CENTER_VERTICAL);
  // Built by hand because AddRow does not hand back its label, and here the label has to be hidden
  // too. The choice still goes into m_choices, so Push fills it like the visible ones.
  auto* driverLabel = new wxStaticText(cbox, wxID_ANY, "Driver");
  auto* driver = new wxChoice(cbox, IDC_DRIVER);
  m_choices[IDC_DRIVER] = driver;
  cgrid->Add(driverLabel);
  cgrid->Add(driver);
  cgrid->AddSpacer(0);
  driverLabel->Hide();
  driver->Hide();
  connection->Add(cgrid, 0, wxALL, 4);
  top->Add(connection, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);

  auto* assign = new wxStaticBoxSizer(wxHORIZONTAL, this, "Assign IP Address");
  assign->Add(new wxStaticText(assign->GetStaticBox(), wxID_ANY, "IP"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
  m_ip = new IPAddressCtrl(assign->GetStaticBox(), IDC_IP_ADDRESS);
  assign->Add(m_ip, 0, wxALL, 4);
  assign->Add(new wxButton(assign->GetStaticBox(), IDC_IP_LIST, "IP List"), 0, wxALL, 4);
  top->Add(assign, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

  auto* protocol = new wxStaticBoxSizer(wxVERTICAL, this, "Protocol");
  auto* pgrid = new wxFlexGridSizer(3, 4, 4);
  wxWindow* pbox = protocol->GetStaticBox();
  const std::pair<const char*, int> rows[] = {
      {"COM Port", IDC_COM_PORT},   {"Baud Rate", IDC_BAUD_RATE},          {"Data Length", IDC_DATA_LEN},
      {"Parity", IDC_PARITY},       {"Stop Bits", IDC_STOP_BITS},          {"Station Address", IDC_STATION_ADDR},
      {"Transfer Mode", IDC_TRANSFER_MODE}};
  for (const auto& [label, id] : rows) {
    AddRow(pgrid, pbox, label, id);
    // Each row needs a third cell to keep the grid aligned, so rows other than the baud rate get
    // an empty text.
    pgrid->Add(new wxStaticText(pbox, wxID_ANY, id == IDC_BAUD_RATE ? "bps" : ""));
  }
  protocol->Add(pgrid, 0, wxALL, 4);
  protocol->Add(new wxButton(pbox, IDC_DEFAULT, "Default"), 0, wxALL, 4);
  top->Add(protocol, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);

  // Bound without an id, so it receives the event of every choice in the dialog. Three ids have
  // their own model handlers and the others share OnSelect. Push follows in each case, because one
  // selection can change what other controls show.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) {
    switch (e.GetId()) {
      case IDC_COMM_TYPE: m_model.OnSelchangeCommType(e.GetSelection()); break;
      case IDC_TRANSFER_MODE: m_model.OnSelchangeTransferMode(e.GetSelection()); break;
      case IDC_NET_INTERFACE: m_model.OnSelchangeNetInterface(e.GetSelection()); break;
      default: m_model.OnSelect(e.GetId(), e.GetSelection()); break;
    }
    Push();
  });
  // No Push here: it would write the address back into the field while the user is still typing.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { m_model.OnIPFieldChanged(m_ip->GetAddress()); }, IDC_IP_ADDRESS);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnDefault(); Push(); }, IDC_DEFAULT);
  Bind(wxEVT_BUTTON, &CommSettingDialog::OnIPList, this, IDC_IP_LIST);
  // The field is read once more so that OnOK works on the address now on screen. When OnOK returns
  // false, EndModal is not called and the dialog stays open.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    m_model.OnIPFieldChanged(m_ip->GetAddress());
    if (m_model.OnOK()) EndModal(wxID_OK);
  }, wxID_OK);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { m_model.OnCancel(); EndModal(wxID_CANCEL); }, wxID_CANCEL);
  // Closing the window takes the same path as Cancel, so the model's OnCancel runs before the
  // dialog ends.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { m_model.OnCancel(); EndModal(wxID_CANCEL); });

  // Push uses m_ip, m_interfaceIp and the IP List button without null checks, so it has to wait
  // until they exist. It runs before the fit so that the interface label is measured with its real
  // text.
  m_model.OnInitDialog();
  Push();
  qrv::ui::KeepGroupTitlesWhole(*top);
  SetSizerAndFit(top);
}

// Adds two grid cells, label and choice, and registers the choice under its id. From then on Push
// asks the model for a list with that id.
void CommSettingDialog::AddRow(wxSizer* grid, wxWindow* parent, const wxString& label, int id) {
  grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(160, -1));
  m_choices[id] = choice;
  grid->Add(choice);
}

// Can be called from the choice handler without looping, since wxChoice::SetSelection raises no
// wxEVT_CHOICE. A selection of -1 leaves the choice with nothing selected.
void CommSettingDialog::Push() {
  for (auto& [id, choice] : m_choices) {
    const ChoiceList& list = m_model.List(id);
    if (choice->GetCount() != list.items.size()) {
      choice->Clear();
      for (const auto& item : list.items) choice->Append(wxString::FromUTF8(item));
    }
    choice->SetSelection(list.selection);
    choice->Enable(list.enabled);
  }
  m_ip->SetAddress(m_model.IPAddress());
  m_ip->Enable(m_model.IsEnabled(IDC_IP_ADDRESS));
  FindWindow(IDC_IP_LIST)->Enable(m_model.IsEnabled(IDC_IP_LIST));
  m_interfaceIp->SetLabel(wxString::FromUTF8(m_model.InterfaceLabel()));
}

void CommSettingDialog::RefreshIPFromLinkSettings() {
  m_model.RefreshIPFromLinkSettings();
  Push();
}

void CommSettingDialog::OnIPList(wxCommandEvent&) {
  IPListDialog list(this, m_ipListPath);
  if (list.ShowModal() != wxID_OK) return;
  m_model.OnIPListChosen(list.ChosenAddress());
  Push();
}

bool RunCommSettingDialog(CMainFrame& frame, FrameLink& link) {
  CommSetEnvironment env;
  // Stores the fresh adapter list in the link as well as returning it, so both see the same
  // adapters. The link is captured by reference and must outlive the dialog, which is local to
  // this function.
  env.refreshAdapters = [&link] {
    link.adapters = ListNetworkAdapters();
    return link.adapters;
  };
  env.comPorts = comm::ListComPorts();
  env.drivers.LoadDriverInfo(CTalvex::GetManagerFolder());
  env.toolStart = frame.IsToolStart();
  // GetRemoteIPAddr is a function pointer that can be null, so it is tested before the call.
  // Without it, or without a tool start, toolStartRemoteIp keeps its default.
  if (env.toolStart && frame.Zentlink().GetRemoteIPAddr) env.toolStartRemoteIp = frame.Zentlink().GetRemoteIPAddr();
  CommSettingDialog dialog(&frame, link.settings, std::move(env), HostIPListPath());
  return dialog.ShowModal() == wxID_OK;
}

}  // namespace qrv::host
