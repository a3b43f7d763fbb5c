/*
 * Lets the user edit the communication settings and copies them back to the caller's words on OK.
 * ShowCommSetting loads the words into a presenter, runs CommSetWindow over it and stores the
 * result. Within the window most actions follow one path: TakeControls moves the screen into the
 * presenter, the presenter acts, and ShowPresenter moves its state back. The speed actions also
 * need a link, and the IP list is reached through the chooseIp callback.
 */
#include "brellix/ui/editors/comm_set_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>  // the style flags
#include <wx/stdpaths.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <cstdio>
#include <cstdlib>

#include "brellix/core/services.h"
#include "brellix/ui/editors/ip_list_dlg.h"
#include "comm/com_ports.h"
#include "common/core/app/unattended_run.h"
#include "common/ui/box_owner.h"
#include "common/ui/ip_address_ctrl.h"
#include "common/ui/text_limit.h"
#include "common/ui/typed_key_refusal.h"

namespace blxui {

using blx::CCommSetDlg;

CommSetWindow::CommSetWindow(wxWindow* parent, CCommSetDlg& presenter, blx::CommSpeedLink* link)
    : wxDialog(parent, CCommSetDlg::kDialogId, wxString::FromUTF8(presenter.Caption())),
      m_presenter(presenter),
      m_link(link) {
  // Set before OnInitDialog, so the presenter can report from its first call on. The callback
  // captures this window and may be used only while the window lives.
  m_presenter.showText = [this](const std::string& text) {
    // A run without a user (tests) reports the box on stderr instead.
    if (qrv::UnattendedRun()) {
      std::fprintf(stderr, "box: %s\n", text.c_str());
      return;
    }
    qrv::ShowMessageBox(text, GetTitle().utf8_string(), wxOK | wxICON_EXCLAMATION, this);
  };
  // Must run before the lists are built, because addList copies the presenter's entries into the
  // controls.
  m_presenter.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(new wxStaticText(this, wxID_ANY, "This window allows to set  Brellix communication parameters."), 0,
             wxALL, 10);
  // Fills one grid row of three cells: label, list, unit. A list without a unit still adds an
  // empty text, otherwise the next label would slip into the third column. Registering the control
  // in m_lists is what makes TakeControls and ShowPresenter handle it.
  const auto addList = [this](wxWindow* area, wxFlexGridSizer* grid, int id, const char* label, const char* unit) {
    auto* list = new wxChoice(area, id, wxDefaultPosition, wxSize(170, -1));
    for (const std::string& entry : m_presenter.List(id).entries) list->Append(wxString::FromUTF8(entry));
    m_lists[id] = list;
    grid->Add(new wxStaticText(area, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(list);
    grid->Add(new wxStaticText(area, wxID_ANY, unit), 0, wxALIGN_CENTER_VERTICAL);
  };
  // Returns the static box with the grid, because the controls in the group are created as
  // children of that box.
  const auto group = [this](const char* title, wxSizer* into) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, title);
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    box->Add(grid, 0, wxALL, 6);
    into->Add(box, 0, wxEXPAND | wxBOTTOM, 8);
    return std::make_pair(box->GetStaticBox(), grid);
  };
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  auto* left = new wxBoxSizer(wxVERTICAL);
  auto* right = new wxBoxSizer(wxVERTICAL);
  auto [connection, connectionGrid] = group("Connection Setup", left);
  addList(connection, connectionGrid, CCommSetDlg::kCommType, "Communication Type", "");
  addList(connection, connectionGrid, CCommSetDlg::kStation, "Station Address", "");
  auto [address, addressGrid] = group("Assign IP Address", left);
  m_ip = new qrv::IPAddressCtrl(address, CCommSetDlg::kIpAddress);
  addressGrid->Add(new wxStaticText(address, wxID_ANY, "IP"), 0, wxALIGN_CENTER_VERTICAL);
  addressGrid->Add(m_ip);
  auto* ipList = new wxButton(address, CCommSetDlg::kIpList, "IP List");
  ipList->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressIpList(); });
  addressGrid->Add(ipList);
  m_port = new wxTextCtrl(address, CCommSetDlg::kPort, wxString(), wxDefaultPosition, wxSize(80, -1), 0,
                          wxTextValidator(wxFILTER_DIGITS));
  // Limits the number of characters, not the value: 65535 fits, and so does 99999.
  qrv::LimitTextChars(m_port, 5);
  addressGrid->Add(new wxStaticText(address, wxID_ANY, "Port"), 0, wxALIGN_CENTER_VERTICAL);
  addressGrid->Add(m_port);
  // Fills the third cell of the port row, which has no unit or button.
  addressGrid->AddSpacer(1);
  auto [timing, timingGrid] = group("Setup Responding Time", left);
  addList(timing, timingGrid, CCommSetDlg::kRetry, "Time of Auto-retry", "");
  addList(timing, timingGrid, CCommSetDlg::kTimeout, "Data Receive Timeout", "ms");
  auto [protocol, protocolGrid] = group("Protocol", right);
  addList(protocol, protocolGrid, CCommSetDlg::kComPort, "COM Port", "");
  addList(protocol, protocolGrid, CCommSetDlg::kBaudRate, "Baud Rate", "bps");
  addList(protocol, protocolGrid, CCommSetDlg::kFormat, "Format", "");
  // Blank, note, blank: a full row of three that puts the note under the Format list.
  protocolGrid->AddSpacer(1);
  protocolGrid->Add(new wxStaticText(protocol, wxID_ANY, "(Data Length, Parity, Stop Bits)"));
  protocolGrid->AddSpacer(1);
  addList(protocol, protocolGrid, CCommSetDlg::kMode, "Transfer Mode", "");
  // The speed-setup controls exist but stay hidden.
  auto* speed = new wxStaticBoxSizer(wxHORIZONTAL, this, "Communication Baud Rate Decided by");
  // The id lets FindWindow reach the group, both for enabling it in ShowPresenter and for hiding
  // it at the end of the constructor.
  speed->GetStaticBox()->SetId(CCommSetDlg::kSpeedGroup);
  auto* source = new wxChoice(speed->GetStaticBox(), CCommSetDlg::kSpeedSource);
  for (const std::string& entry : m_presenter.List(CCommSetDlg::kSpeedSource).entries) {
    source->Append(wxString::FromUTF8(entry));
  }
  m_lists[CCommSetDlg::kSpeedSource] = source;
  auto* setup = new wxButton(speed->GetStaticBox(), CCommSetDlg::kSpeedSetup, "Setup");
  setup->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressSpeedSetup(); });
  speed->Add(source, 0, wxALL, 4);
  speed->Add(setup, 0, wxALL, 4);
  right->Add(speed, 0, wxEXPAND | wxBOTTOM, 8);
  columns->Add(left, 0, wxRIGHT, 10);
  columns->Add(right, 0);
  sizer->Add(columns, 0, wxLEFT | wxRIGHT, 10);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* standard = new wxButton(this, CCommSetDlg::kDefault, "Default");
  standard->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressDefault(); });
  auto* ok = new wxButton(this, CCommSetDlg::kOk, "OK");
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // A refused OK leaves the dialog open with the presenter's state on show.
    if (!PressOk()) return;
    if (IsModal()) EndModal(wxID_OK);
    else Hide();
  });
  auto* cancel = new wxButton(this, CCommSetDlg::kCancel, "Cancel");
  // Nothing is taken from the controls here, and ShowCommSetting copies nothing back on this
  // result.
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
  });
  SetEscapeId(CCommSetDlg::kCancel);
  buttons->Add(standard);
  buttons->AddStretchSpacer();
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(cancel);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);

  // The controls are taken first so that edits not yet in the presenter, such as a typed port,
  // survive the ShowPresenter that follows.
  m_lists[CCommSetDlg::kCommType]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    TakeControls();
    m_presenter.OnSelchangeCommType();
    ShowPresenter();
  });
  m_lists[CCommSetDlg::kComPort]->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
    TakeControls();
    m_presenter.OnSelchangeComPort();
  });
  qrv::RefuseKeysTheValidatorsRefuse(*this);
  ShowPresenter();
  SetSizerAndFit(sizer);
  // Hidden only after the fit, so the dialog's size still includes their room. ShowPresenter later
  // enables or disables them but does not show them.
  for (int id : {CCommSetDlg::kSpeedGroup, CCommSetDlg::kSpeedSource, CCommSetDlg::kSpeedSetup}) {
    if (wxWindow* hidden = FindWindow(id)) hidden->Hide();
  }
}

// Goes before the presenter's action in each handler; without it the following ShowPresenter would
// overwrite the user's edits with older values. A list with nothing chosen hands over wxNOT_FOUND,
// which is -1.
void CommSetWindow::TakeControls() {
  for (auto& [id, list] : m_lists) m_presenter.List(id).selection = list->GetSelection();
  m_presenter.m_portText = m_port->GetValue().utf8_string();
  m_presenter.m_ipControl = m_ip->GetAddress();
}

void CommSetWindow::ShowPresenter() {
  for (auto& [id, list] : m_lists) {
    list->SetSelection(m_presenter.List(id).selection);
    list->Enable(m_presenter.IsEnabled(id));
  }
  // ChangeValue sends no text event, unlike SetValue, so a refresh does not look like typing.
  // SetSelection on the lists is silent as well.
  m_port->ChangeValue(wxString::FromUTF8(m_presenter.m_portText));
  m_ip->SetAddress(m_presenter.m_ipControl);
  // These controls are not in m_lists; the speed source is, so the loop above has already set it.
  for (int id : {CCommSetDlg::kIpAddress, CCommSetDlg::kIpList, CCommSetDlg::kPort, CCommSetDlg::kDefault,
                 CCommSetDlg::kSpeedGroup, CCommSetDlg::kSpeedSetup}) {
    if (wxWindow* control = FindWindow(id)) control->Enable(m_presenter.IsEnabled(id));
  }
}

bool CommSetWindow::PressOk() {
  TakeControls();
  // The answer is kept while the screen is refreshed, so changes the presenter made show even when
  // it refuses to close.
  const bool close = m_presenter.OnOK();
  ShowPresenter();
  return close;
}

void CommSetWindow::PressDefault() {
  TakeControls();
  m_presenter.OnDefault();
  ShowPresenter();
}

void CommSetWindow::PressIpList() {
  std::uint32_t address = 0;
  // The chooser runs before anything is taken, so cancelling it leaves presenter and controls as
  // they were. An unset callback counts as a cancel.
  if (!chooseIp || !chooseIp(address)) return;
  TakeControls();
  m_presenter.OnIPList(address);
  ShowPresenter();
}

// Does nothing without a link, which is the case when no project was given. The button is hidden,
// and the script's winpress refuses hidden controls, so the commspeed command calls this method
// directly.
void CommSetWindow::PressSpeedSetup() {
  if (m_link == nullptr) return;
  TakeControls();
  m_presenter.OnSpeedSetup(*m_link);
  ShowPresenter();
}

// No button in this window leads here; the script command "commspeed detect" does.
void CommSetWindow::PressDetect() {
  if (m_link == nullptr) return;
  TakeControls();
  m_presenter.OnDetect(*m_link);
  ShowPresenter();
}

namespace {

// The link words and the dialog fields that show them, both ways; the
// address (unsigned in the dialog) goes on its own.
struct CommSettingField {
  std::int32_t blx::CommSettingWords::*word;
  int CCommSetDlg::*field;
};
// One table serves both directions, so a setting added here is loaded before the dialog and stored
// after OK. For example SlaveID goes into m_nStationIndex and comes back from it. An entry must
// pair a 32-bit signed word with an int field.
constexpr CommSettingField kCommSettingFields[] = {
    {&blx::CommSettingWords::CommType, &CCommSetDlg::m_nCommTypeIndex},
    {&blx::CommSettingWords::SlaveID, &CCommSetDlg::m_nStationIndex},
    {&blx::CommSettingWords::AutoRetry, &CCommSetDlg::m_nRetry},
    {&blx::CommSettingWords::Timeout, &CCommSetDlg::m_nTimeout},
    {&blx::CommSettingWords::IPPort, &CCommSetDlg::m_nPort},
    {&blx::CommSettingWords::ComPortNum, &CCommSetDlg::m_nComPort},
    {&blx::CommSettingWords::BaudRate, &CCommSetDlg::m_nBaudRate},
    {&blx::CommSettingWords::Format, &CCommSetDlg::m_nFormatIndex},
    {&blx::CommSettingWords::TransMode, &CCommSetDlg::m_nModeIndex},
    {&blx::CommSettingWords::CommSpeed, &CCommSetDlg::m_nSpeedSourceIndex},
};

}  // namespace

// Works without a project too: the family is then -1, the link null and the configuration folder
// the default. Returns true only after OK; otherwise the words stay untouched.
bool ShowCommSetting(wxWindow* parent, const CommSettingProject* project, blx::CommSettingWords& words) {
  CCommSetDlg dlg(project != nullptr ? project->family : -1, comm::ListComPorts());
  // The fields are filled before the window is created, since its constructor runs the presenter's
  // OnInitDialog.
  for (const auto& [word, field] : kCommSettingFields) dlg.*field = words.*word;
  // The word is signed, the dialog's address unsigned. The bits survive both casts: 0xC0A80001 is
  // -1062731775 in the word and 3232235521 in the dialog.
  dlg.m_dwIPAddress = static_cast<std::uint32_t>(words.IPAddr);
  CommSetWindow window(parent, dlg, project != nullptr ? &project->link : nullptr);
  // Config/IPList.ini beside the program (the project's writable stand-in when it has one).
  std::string config = project != nullptr ? project->configFolder : std::string();
  if (config.empty()) {
    config = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath().utf8_string() + "/Config";
  }
  // The constructor does not need the callback, so it can be set here, before ShowModal. It refers
  // to the window, which it serves as parent for the list, but keeps its own copy of the path.
  window.chooseIp = [&window, config](std::uint32_t& address) {
    return ShowIPList(&window, config + "/IPList.ini", address);
  };
  if (window.ShowModal() != wxID_OK) return false;
  // The window still exists here, but the values come from the presenter, which took them from the
  // controls in PressOk.
  for (const auto& [word, field] : kCommSettingFields) words.*word = dlg.*field;
  words.IPAddr = static_cast<std::int32_t>(dlg.m_dwIPAddress);
  return true;
}

}  // namespace blxui
