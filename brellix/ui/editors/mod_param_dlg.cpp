/*
 * Puts two parameter dialogs over their presenters, which hold the values, list contents and
 * visibility and decide whether OK may close. A list choice first moves the controls' values into
 * the presenter, then runs the presenter's handler for that list, then shows the resulting lists
 * again. OK takes the values the same way but stops at a name that cannot be stored, reports it
 * and returns to the name field. The choice lists of both dialogs go through one shared registry,
 * so taking and showing them is the same code for both.
 */
#include "brellix/ui/editors/mod_param_dlg.h"
#include "brellix/ui/editors/shown_controls_fit.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "brellix/ui/text_refusal.h"
#include "common/ui/byte_text.h"
#include "common/ui/labelled_row.h"
#include "common/ui/text_limit.h"
#include "common/ui/typed_key_refusal.h"

namespace blxui {

using blx::CBLXParamDlg;
using blx::CModParamDlg;

// Copies the selected index of each registered list into the presenter. A list with nothing chosen
// gives wxNOT_FOUND (-1), which is stored as it is.
template <typename Presenter>
void ParamLists::Take(Presenter& p) const {
  for (const auto& [id, choice] : m_choices) p.List(id).selection = choice->GetSelection();
}

// Brings each registered list in line with the presenter: entries, selection, enabled state and
// visibility. It is safe to repeat after each change because it only reads the presenter.
template <typename Presenter>
void ParamLists::Show(const Presenter& p) const {
  for (const auto& [id, choice] : m_choices) {
    const blx::CommSetList& list = p.List(id);
    wxArrayString entries;
    for (const std::string& e : list.entries) entries.Add(wxString::FromUTF8(e));
    // Set clears the selection, so it runs only for changed entries and always ahead of
    // SetSelection. The index below refers to the new entries.
    if (choice->GetStrings() != entries) choice->Set(entries);
    choice->SetSelection(list.selection);
    choice->Enable(list.enabled);
    choice->Show(p.IsShown(id));
  }
}

namespace {

// The OK and Cancel row of both dialogs.
wxSizer* ParamButtons(wxDialog* dlg, const std::function<bool()>& ok) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The ids 1 and 2 are plain numbers and not wxID_OK and wxID_CANCEL, so the handlers end the
  // dialog themselves and translate to the wx results that the Show functions compare with.
  auto* okButton = new wxButton(dlg, 1, "OK");
  okButton->SetDefault();  // Return in a field presses OK
  // The callback is captured by copy, since the parameter is gone by the time the button is
  // pressed.
  okButton->Bind(wxEVT_BUTTON, [dlg, ok](wxCommandEvent&) {
    if (!ok()) return;
    if (dlg->IsModal()) dlg->EndModal(wxID_OK);
    else dlg->Hide();
  });
  auto* cancel = new wxButton(dlg, 2, "Cancel");
  cancel->Bind(wxEVT_BUTTON, [dlg](wxCommandEvent&) {
    if (dlg->IsModal()) dlg->EndModal(wxID_CANCEL);
    else dlg->Hide();
  });
  // Makes Escape press the Cancel button, which wx would otherwise look for under wxID_CANCEL.
  dlg->SetEscapeId(2);
  buttons->Add(okButton, 0, wxRIGHT, 8);
  buttons->Add(cancel);
  return buttons;
}

// Creates a list and registers it under its id. Only registered lists are reached by
// ParamLists::Take and Show, so a list made another way would neither be read nor refreshed.
wxChoice* ParamChoice(wxWindow* parent, int id, ParamLists& lists, const std::function<void(int)>& changed) {
  auto* choice = new wxChoice(parent, id, wxDefaultPosition, wxSize(200, -1));
  choice->Bind(wxEVT_CHOICE, [changed, id](wxCommandEvent&) { changed(id); });
  lists.Add(id, choice);
  return choice;
}

}  // namespace

// --- Edit (140)

ModParamWindow::ModParamWindow(wxWindow* parent, CModParamDlg& presenter)
    : wxDialog(parent, CModParamDlg::kDialogId, wxString::FromUTF8(presenter.Caption())), m_presenter(presenter) {
  // Must precede the layout, which asks the presenter for label texts, visibility and the place of
  // the slot list.
  m_presenter.OnInitDialog();
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 8, 10);
  const auto changed = [this](int id) { Changed(id); };
  const auto row = [&](int labelId, const wxString& label, wxWindow* control) {
    wxStaticText* text = qrv::ui::AddLabelledRow(this, grid, label, control, 1, labelId);
    // Label visibility is settled once, here; ShowPresenter later updates the lists but not their
    // labels. Rows given wxID_ANY have no id to ask about and are left alone.
    if (labelId != wxID_ANY) text->Show(m_presenter.IsShown(labelId));
  };
  // The name is bytes in the code page of the program's language.
  m_name = new wxTextCtrl(this, CModParamDlg::kName, wxString(), wxDefaultPosition, wxSize(200, -1));
  qrv::LimitDeviceBytes(m_name, CModParamDlg::kNameLimit);
  row(CModParamDlg::kNameLabel, wxString::FromUTF8(m_presenter.m_strNameLabel), m_name);
  row(CModParamDlg::kGroupLabel, "Group List Name",
      ParamChoice(this, CModParamDlg::kGroupList, m_lists, changed));
  auto* position = ParamChoice(this, CModParamDlg::kPosition, m_lists, changed);
  auto* slot = ParamChoice(this, CModParamDlg::kSlot, m_lists, changed);
  // Series 2, mode 0: the slot list stands where the rack list stands.
  if (m_presenter.SlotInPositionsPlace()) {
    row(CModParamDlg::kPositionLabel, wxString::FromUTF8(m_presenter.m_strPositionLabel), slot);
    // The rack list still gets a cell, with an empty caption, because it stays registered and is
    // taken and shown like the others. Its own visibility comes from the presenter.
    row(wxID_ANY, wxString(), position);
  } else {
    row(CModParamDlg::kPositionLabel, wxString::FromUTF8(m_presenter.m_strPositionLabel), position);
    row(CModParamDlg::kSlotLabel, "Slot", slot);
  }
  row(CModParamDlg::kPortLabel, "BLX COM Port", ParamChoice(this, CModParamDlg::kPort, m_lists, changed));
  sizer->Add(grid, 0, wxALL, 12);
  sizer->Add(ParamButtons(this, [this] { return PressOk(); }), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  qrv::RefuseKeysTheValidatorsRefuse(*this);
  // Comes before the fit so that lists the presenter hides are already hidden when the sizer is
  // measured; wx sizers give hidden windows no room.
  ShowPresenter();
  SetSizerAndFit(sizer);
}

// Takes the lists even when the name is refused. The refusal is remembered so that ShowPresenter
// does not replace the typed name with the stored one.
bool ModParamWindow::Take() {
  m_lists.Take(m_presenter);
  m_nameRefused = !m_texts.GetByteText(CModParamDlg::kName, m_presenter.m_strName);
  return !m_nameRefused;
}

void ModParamWindow::ShowPresenter() {
  m_lists.Show(m_presenter);
  // A name refused stays as typed, to be mended.
  if (!m_nameRefused) m_texts.SetByteText(CModParamDlg::kName, m_presenter.m_strName);
  FitToShownControls(*this);
}

// All values are taken first, so the handler sees the current choice of each list and not only the
// changed one. A refused name does not stop the change, hence the ignored result. The port list
// has no handler: its choice is just stored.
void ModParamWindow::Changed(int id) {
  Take();
  if (id == CModParamDlg::kPosition) m_presenter.OnSelchangePosition();
  if (id == CModParamDlg::kSlot) m_presenter.OnSelchangeSlot();
  if (id == CModParamDlg::kGroupList) m_presenter.OnSelchangeGroupList();
  ShowPresenter();
}

// The presenter's OnOK is reached only with a name that could be stored. Otherwise the fault is
// shown with the name's caption and byte limit, the focus goes to the name, and false keeps the
// dialog open.
bool ModParamWindow::PressOk() {
  if (!Take()) {
    if (const auto refused = m_texts.TakeFault()) {
      ShowTextRefusal(this, refused->fault, m_presenter.m_strNameLabel, refused->maxBytes);
    }
    m_name->SetFocus();
    return false;
  }
  return m_presenter.OnOK();
}

// --- BLX Edit (142)

BlxParamWindow::BlxParamWindow(wxWindow* parent, CBLXParamDlg& presenter)
    : wxDialog(parent, CBLXParamDlg::kDialogId, wxString::FromUTF8(presenter.Caption())), m_presenter(presenter) {
  m_presenter.OnInitDialog();
  const auto changed = [this](int id) { Changed(id); };
  auto* sizer = new wxBoxSizer(wxVERTICAL);

  auto* setup = new wxStaticBoxSizer(wxVERTICAL, this, "BLX Module setup");
  wxWindow* area = setup->GetStaticBox();
  auto* grid = new wxFlexGridSizer(2, 6, 10);
  // The name is bytes in the code page of the program's language.
  m_name = new wxTextCtrl(area, CBLXParamDlg::kName, wxString(), wxDefaultPosition, wxSize(200, -1));
  qrv::LimitDeviceBytes(m_name, CBLXParamDlg::kNameLimit);
  // The name is filled in once, here, since this dialog's ShowPresenter refreshes only the lists.
  // The address, quantity and network fields likewise get their text at creation.
  m_texts.SetByteText(CBLXParamDlg::kName, m_presenter.m_strName);
  const auto row = [&](int labelId, const wxString& label, wxWindow* control) {
    wxStaticText* text = qrv::ui::AddLabelledRow(area, grid, label, control, 1, labelId);
    if (labelId != wxID_ANY) text->Show(m_presenter.IsShown(labelId));
  };
  row(wxID_ANY, "Name", m_name);
  row(wxID_ANY, "Model", ParamChoice(area, CBLXParamDlg::kModel, m_lists, changed));
  row(wxID_ANY, "Firmware Version", ParamChoice(area, CBLXParamDlg::kFirmware, m_lists, changed));
  // Fills the caption column, so the note lands under the controls in the second one.
  grid->AddSpacer(1);
  grid->Add(new wxStaticText(area, wxID_ANY, "(The wrong version module will cause the download Fault)"));
  row(CBLXParamDlg::kPositionLabel, wxString::FromUTF8(m_presenter.PositionLabel()),
      ParamChoice(area, CBLXParamDlg::kPosition, m_lists, changed));
  row(CBLXParamDlg::kSlotLabel, "Slot", ParamChoice(area, CBLXParamDlg::kSlot, m_lists, changed));
  setup->Add(grid, 0, wxALL, 6);
  sizer->Add(setup, 0, wxEXPAND | wxALL, 10);

  auto* mapping = new wxStaticBoxSizer(wxVERTICAL, this, "BLX Register Mapping <==> PLC");
  wxWindow* mapArea = mapping->GetStaticBox();
  // Four columns: caption, address, quantity and range. The heading row needs a spacer at each end
  // to keep its two texts over the fields.
  auto* mapGrid = new wxFlexGridSizer(4, 4, 10);
  mapGrid->AddSpacer(1);
  mapGrid->Add(new wxStaticText(mapArea, wxID_ANY, "Address  (Dec.)"));
  mapGrid->Add(new wxStaticText(mapArea, wxID_ANY, "Quantity (Word)"));
  mapGrid->AddSpacer(1);
  static const char* const kRows[4] = {"I1  => D", "I2  => D", "O1 <= D", "O2 <= D"};
  for (std::size_t i = 0; i < 4; ++i) {
    const int n = static_cast<int>(i);
    mapGrid->Add(new wxStaticText(mapArea, wxID_ANY, kRows[i]), 0, wxALIGN_CENTER_VERTICAL);
    // Control ids run on from the first one by row: the third row, "O1 <= D", has i = 2 and so
    // kFirstAddress + 2 and kFirstQuantity + 2, matching index 2 of the presenter's arrays.
    m_address[i] = new wxTextCtrl(mapArea, CBLXParamDlg::kFirstAddress + n, wxString::FromUTF8(m_presenter.m_strAddress[i]),
                                  wxDefaultPosition, wxSize(80, -1), 0, wxTextValidator(wxFILTER_DIGITS));
    qrv::LimitTextChars(m_address[i], CBLXParamDlg::kAddressLimit);
    m_quantity[i] = new wxTextCtrl(mapArea, CBLXParamDlg::kFirstQuantity + n,
                                   wxString::FromUTF8(m_presenter.m_strQuantity[i]), wxDefaultPosition, wxSize(80, -1),
                                   0, wxTextValidator(wxFILTER_DIGITS));
    qrv::LimitTextChars(m_quantity[i], CBLXParamDlg::kQuantityLimit);
    mapGrid->Add(m_address[i]);
    mapGrid->Add(m_quantity[i]);
    // The range is only a caption. The fields themselves admit digits up to a length, and the text
    // goes to the presenter as typed.
    mapGrid->Add(new wxStaticText(mapArea, wxID_ANY, " (0-100)"), 0, wxALIGN_CENTER_VERTICAL);
  }
  mapping->Add(mapGrid, 0, wxALL, 6);
  sizer->Add(mapping, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);

  auto* bacnet = new wxStaticBoxSizer(wxHORIZONTAL, this, "BACnet Setup");
  wxWindow* bacArea = bacnet->GetStaticBox();
  bacnet->Add(new wxStaticText(bacArea, wxID_ANY, "Object Edit"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  auto* edit = new wxButton(bacArea, CBLXParamDlg::kObjectEdit, "Edit");
  edit->Enable(m_presenter.IsEnabled(CBLXParamDlg::kObjectEdit));
  edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // The callback is looked up at the press, because ShowBlxParam sets it only after
    // construction. It may be empty, and calling an empty std::function throws.
    if (editObjects) editObjects(m_presenter.m_nModuleIndex);
  });
  bacnet->Add(edit, 0, wxALL, 6);
  auto* networkLabel = new wxStaticText(bacArea, CBLXParamDlg::kNetworkLabel, "Network Number");
  m_network = new wxTextCtrl(bacArea, CBLXParamDlg::kNetwork, wxString::FromUTF8(m_presenter.m_strNetwork),
                             wxDefaultPosition, wxSize(100, -1), 0, wxTextValidator(wxFILTER_DIGITS));
  qrv::LimitTextChars(m_network, CBLXParamDlg::kNetworkLimit);
  networkLabel->Show(m_presenter.IsShown(CBLXParamDlg::kNetworkLabel));
  m_network->Show(m_presenter.IsShown(CBLXParamDlg::kNetwork));
  bacnet->Add(networkLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 6);
  bacnet->Add(m_network, 0, wxALL, 6);
  sizer->Add(bacnet, 0, wxEXPAND | wxALL, 10);
  sizer->Add(ParamButtons(this, [this] { return PressOk(); }), 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  qrv::RefuseKeysTheValidatorsRefuse(*this);
  ShowPresenter();
  SetSizerAndFit(sizer);
}

// Continues past a refused name, so the lists, register fields and network number are stored in
// any case; only the result tells that the name was not.
bool BlxParamWindow::Take() {
  m_lists.Take(m_presenter);
  const bool named = m_texts.GetByteText(CBLXParamDlg::kName, m_presenter.m_strName);
  for (std::size_t i = 0; i < 4; ++i) {
    m_presenter.m_strAddress[i] = m_address[i]->GetValue().utf8_string();
    m_presenter.m_strQuantity[i] = m_quantity[i]->GetValue().utf8_string();
  }
  m_presenter.m_strNetwork = m_network->GetValue().utf8_string();
  return named;
}

// Leaves the text fields alone, so a change of list never disturbs what has been typed, a refused
// name included.
void BlxParamWindow::ShowPresenter() {
  m_lists.Show(m_presenter);
  FitToShownControls(*this);
}

// Taking comes first, so the handlers work from the present selections. Only the position and
// model lists have one; a firmware or slot choice is stored and shown again. The result of Take is
// ignored, as the name matters only at OK.
void BlxParamWindow::Changed(int id) {
  Take();
  if (id == CBLXParamDlg::kPosition) m_presenter.OnSelchangeRack();
  if (id == CBLXParamDlg::kModel) m_presenter.OnSelchangeModel();
  ShowPresenter();
}

// A refused name ends here with a message and the focus on the field; the presenter's own OnOK,
// which decides about closing, is then not called.
bool BlxParamWindow::PressOk() {
  if (!Take()) {
    if (const auto refused = m_texts.TakeFault()) {
      ShowTextRefusal(this, refused->fault, "Name", refused->maxBytes);
    }
    m_name->SetFocus();
    return false;
  }
  return m_presenter.OnOK();
}

bool ShowModParam(wxWindow* parent, CModParamDlg& presenter) {
  ModParamWindow window(parent, presenter);
  return window.ShowModal() == wxID_OK;
}

bool ShowBlxParam(wxWindow* parent, CBLXParamDlg& presenter,
                  std::function<void(wxWindow* owner, int moduleIndex)> editObjects) {
  BlxParamWindow window(parent, presenter);
  // Passes this dialog as the owner, so that whatever the callback opens can be parented to it and
  // not to the window behind. The lambda is stored in the window it refers to, so the reference
  // lasts as long as the lambda. With no callback given, the button does nothing.
  if (editObjects) window.editObjects = [&window, editObjects](int index) { editObjects(&window, index); };
  return window.ShowModal() == wxID_OK;
}

}  // namespace blxui
