/*
 * Builds the module selection windows and the report list from presenters, and runs them modally
 * for callers that want plain values back. A presenter decides what is shown, ticked and enabled;
 * the window sends it each click and then redraws everything through ShowState, so no selection is
 * kept in the window itself. Controls carry the presenter's ids, by which ShowState finds the
 * pictures and the OK button again. The functions at the end create a presenter on the stack, run
 * it through RunModuleSelect and copy its members out after OK.
 */
#include "brellix/ui/editors/module_select_dlg.h"
#include "brellix/ui/editors/shown_controls_fit.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>

#include <algorithm>

#include "brellix/core/records.h"
#include "common/ui/color_controls.h"

namespace blxui {

using blx::ModuleSelectDlg;

namespace {

// Every picture has this one size, blank ones included, so exchanging a button's picture does not
// shift the row.
constexpr int kSelArtWidth = 40;
constexpr int kSelArtHeight = 92;
// Room beside a report line: the list's border, its row padding and the
// vertical scroll bar.
constexpr int kReportMargin = 48;

struct SelArtStyle {
  int resource;
  unsigned long body;  // 0xRRGGBB
  const char* text;
};

// ModuleSelectArt looks rows up by resource number, so each number may stand here once; the order
// is free.
constexpr SelArtStyle kSelArtStyles[] = {
    {172, 0x3C5A78, "PLC"}, {173, 0x4A6E4A, "CPU"}, {174, 0x6E5A3C, "CPU"}, {175, 0x7A3C3C, "PS"},
    {176, 0x2F5F8F, "BLX"}, {177, 0x8F6F2F, "BLX"}, {178, 0x2F7F5F, "62"},  {179, 0x5F2F7F, "67"},
};

// Splits the packed number into its bytes: 0x3C5A78 gives red 60, green 90 and blue 120. The shift
// binds tighter than the mask, so the green byte needs no brackets.
wxColour SelArtColour(unsigned long rgb) {
  return wxColour(static_cast<unsigned char>(rgb >> 16), static_cast<unsigned char>(rgb >> 8 & 0xFF),
                  static_cast<unsigned char>(rgb & 0xFF));
}

}  // namespace

// The grey background is painted before the table is searched. A number without a row, such as the
// 0 used for new buttons, therefore gives a plain grey picture and not an invalid bitmap.
wxBitmap ModuleSelectArt(int resource) {
  wxBitmap bitmap(kSelArtWidth, kSelArtHeight);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(220, 220, 220)));
  dc.Clear();
  for (const SelArtStyle& style : kSelArtStyles) {
    if (style.resource != resource) continue;
    // A module front: the housing, a row of indicator lamps and its short name.
    dc.SetPen(wxPen(wxColour(30, 30, 30)));
    dc.SetBrush(wxBrush(SelArtColour(style.body)));
    dc.DrawRectangle(2, 2, kSelArtWidth - 4, kSelArtHeight - 4);
    dc.SetBrush(wxBrush(wxColour(90, 220, 90)));
    // The lamps start at x = 8, 17 and 26, each 6 wide, and so end at 32, inside the housing.
    for (int lamp = 0; lamp < 3; ++lamp) dc.DrawRectangle(8 + lamp * 9, 10, 6, 6);
    dc.SetBrush(wxBrush(wxColour(200, 200, 200)));
    dc.DrawRectangle(8, 58, kSelArtWidth - 16, 24);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(wxFont(wxFontInfo(8).Bold()));
    // The extent depends on the font, so it is measured after SetFont. A text 20 wide starts at x
    // = (40 - 20) / 2 = 10.
    const wxSize extent = dc.GetTextExtent(style.text);
    dc.DrawText(style.text, (kSelArtWidth - extent.x) / 2, 30);
  }
  // The bitmap has to leave the device context before anything else uses it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

// Kesto gets a reversed row of slots with model texts and a controller column at its right end;
// the other layouts get the pictures first and then the slots in order, and Orunel also gets a
// rack list on top. The presenter is kept by reference and must outlive the window.
ModuleSelectWindow::ModuleSelectWindow(wxWindow* parent, ModuleSelectDlg& presenter)
    : wxDialog(parent, presenter.DialogId(), wxString::FromUTF8(presenter.Caption())), m_presenter(presenter) {
  const bool kesto = presenter.GetLayout() == ModuleSelectDlg::Layout::kKesto;
  const bool orunel = presenter.GetLayout() == ModuleSelectDlg::Layout::kOrunel;
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  if (orunel) {
    auto* rackBox = new wxStaticBoxSizer(wxHORIZONTAL, this, "Select Rack");
    m_rackList = new wxChoice(rackBox->GetStaticBox(), ModuleSelectDlg::kRackList, wxDefaultPosition,
                              wxSize(90, -1));
    // The entries are read once; later on ShowState only moves the selection, so the presenter's
    // rack list has to stay the same while the window is open.
    for (const std::string& entry : presenter.RackEntries()) m_rackList->Append(wxString::FromUTF8(entry));
    m_rackList->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      m_presenter.OnRackChange(m_rackList->GetSelection());
      ShowState();
    });
    rackBox->Add(m_rackList, 0, wxALL, 6);
    sizer->Add(rackBox, 0, wxLEFT | wxRIGHT | wxTOP, 10);
  }
  auto* box = new wxStaticBoxSizer(wxHORIZONTAL, this, wxString::FromUTF8(presenter.GroupText()));
  wxWindow* area = box->GetStaticBox();
  // The picture's id becomes its window id, which is how ShowState finds it when its visibility
  // changes.
  const auto addPicture = [&](const blx::SelectPicture& p, wxSizer* into, int align) {
    auto* picture = new wxStaticBitmap(area, p.id, ModuleSelectArt(p.bitmap));
    m_pictures.push_back(picture);
    into->Add(picture, 0, align | wxALL, 2);
  };
  if (!kesto) {
    for (const blx::SelectPicture& p : presenter.Pictures()) addPicture(p, box, wxALIGN_CENTER_VERTICAL);
  }
  const int n = static_cast<int>(presenter.Buttons().size());
  // The three vectors are indexed by the presenter's slot number, not by the place on the screen.
  // The entries of m_models stay null outside the Kesto layout, and ShowState tests for that.
  m_buttons.resize(static_cast<std::size_t>(n));
  m_labels.resize(static_cast<std::size_t>(n));
  m_models.resize(static_cast<std::size_t>(n));
  // k counts places from the left and i is the presenter's slot. With eight Kesto slots, k = 0
  // gives i = 7 and k = 7 gives i = 0; in the other layouts both are equal.
  for (int k = 0; k < n; ++k) {
    // Kesto's row runs from Ext. 8 on the left to Ext. 1 beside the controller.
    const int i = kesto ? n - 1 - k : k;
    auto* column = new wxBoxSizer(wxVERTICAL);
    if (kesto) {
      // The fixed width of 64 (40 + 24) and wxST_NO_AUTORESIZE keep the column from changing its
      // width when ShowState puts in another model name.
      auto* model = new wxStaticText(area, ModuleSelectDlg::kFirstModelText + i, wxString(), wxDefaultPosition,
                                     wxSize(kSelArtWidth + 24, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
      m_models[static_cast<std::size_t>(i)] = model;
      column->Add(model, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
    }
    // The blank picture only reserves the space; ShowState sets the real one before the window is
    // measured.
    auto* button = new wxBitmapToggleButton(area, ModuleSelectDlg::kFirstButton + i, ModuleSelectArt(0));
    button->Bind(wxEVT_TOGGLEBUTTON, [this, i](wxCommandEvent&) { OnSlot(i); });
    m_buttons[static_cast<std::size_t>(i)] = button;
    column->Add(button, 0, wxALIGN_CENTER_HORIZONTAL);
    // The position's name under its picture: a label, and a click on it
    // chooses the position as a click on the picture does.
    auto* label = new qrv::CColorStatic(area, ModuleSelectDlg::kFirstLabel + i, wxString(), wxDefaultPosition,
                                        wxSize(kSelArtWidth + 24, -1), wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    // The second press of a quick pair comes as a double click: it counts
    // as a click too, as it does on the picture.
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK})
      label->Bind(type, [this, i](wxMouseEvent&) { OnSlot(i); });
    m_labels[static_cast<std::size_t>(i)] = label;
    column->Add(label, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    box->Add(column, 0, wxALL, 2);
  }
  if (kesto) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_plcText = new wxStaticText(area, ModuleSelectDlg::kPlcText, wxString::FromUTF8(presenter.PlcText()));
    column->Add(m_plcText, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 2);
    for (const blx::SelectPicture& p : presenter.Pictures()) addPicture(p, column, wxALIGN_CENTER_HORIZONTAL);
    column->Add(new wxStaticText(area, wxID_ANY, wxString::FromUTF8(presenter.PlcCaption())), 0,
                wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    box->Add(column, 0, wxALL, 2);
  }
  sizer->Add(box, 0, wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, ModuleSelectDlg::kOk, "OK");
  ok->SetDefault();
  auto* cancel = new wxButton(this, ModuleSelectDlg::kCancel, "Cancel");
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOkButton(); });
  cancel->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (IsModal()) EndModal(wxID_CANCEL);
    else Hide();
  });
  // Escape and the title bar's close box act as a press of Cancel, so they take the same modal or
  // modeless path.
  SetEscapeId(ModuleSelectDlg::kCancel);
  buttons->Add(ok, 0, wxRIGHT, 8);
  buttons->Add(cancel);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  // The state goes in before the fit, so that the sizer measures the real texts and leaves hidden
  // controls out.
  ShowState();
  SetSizerAndFit(sizer);
}

// Copies the presenter's whole state into the controls, whatever has changed. SetSelection and
// SetValue send no events, so this does not call back into the presenter. The presenter may not
// have more buttons than it had when the window was built, since the vectors keep their size from
// then.
void ModuleSelectWindow::ShowState() {
  if (m_rackList != nullptr) m_rackList->SetSelection(m_presenter.RackSelection());
  const auto& states = m_presenter.Buttons();
  for (std::size_t i = 0; i < states.size(); ++i) {
    const blx::SelectButton& s = states[i];
    m_buttons[i]->SetBitmapLabel(ModuleSelectArt(s.bitmap));
    // A click has already flipped the toggle button by itself; this sets it back to what the
    // presenter decided, for instance when it did not accept the slot.
    m_buttons[i]->SetValue(s.checked);
    m_buttons[i]->Show(s.shown);
    m_buttons[i]->Enable(s.enabled);
    m_labels[i]->Show(s.shown);
    m_labels[i]->SetLabel(wxString::FromUTF8(s.label));
    m_labels[i]->SetTextColor(s.red ? wxColour(255, 0, 0) : wxColour(0, 0, 0));
    if (m_models[i] != nullptr) m_models[i]->SetLabel(wxString::FromUTF8(s.model));
  }
  for (const blx::SelectPicture& p : m_presenter.Pictures()) {
    if (wxWindow* picture = FindWindow(p.id)) picture->Show(p.shown);
  }
  if (m_plcText != nullptr) m_plcText->SetLabel(wxString::FromUTF8(m_presenter.PlcText()));
  if (wxWindow* ok = FindWindow(ModuleSelectDlg::kOk)) ok->Enable(m_presenter.OkEnabled());
  FitToShownControls(*this);
}

void ModuleSelectWindow::OnSlot(int index) {
  m_presenter.OnSlotClicked(index);
  ShowState();
}

// The enabled state is asked again because this method can be called without the button, where a
// disabled OK would not stop it. The controls are refreshed even when the presenter refuses, since
// OnOK may have changed what they show.
bool ModuleSelectWindow::PressOk() {
  if (!m_presenter.OkEnabled()) return false;
  const bool close = m_presenter.OnOK();
  ShowState();
  return close;
}

void ModuleSelectWindow::OnOkButton() {
  if (!PressOk()) return;
  if (IsModal()) {
    EndModal(wxID_OK);
  } else {
    // EndModal is allowed only in a modal run. A modeless window stores the code itself, so that
    // its owner can read the result after it is hidden.
    SetReturnCode(wxID_OK);
    Hide();
  }
}

// The presenter is only read during construction and no reference to it is kept; lines added to it
// later do not appear.
CDownListWindow::CDownListWindow(wxWindow* parent, const blx::CDownListDlg& presenter)
    : wxDialog(parent, blx::CDownListDlg::kDialogId, wxString::FromUTF8(presenter.Caption())) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* list = new wxListBox(this, blx::CDownListDlg::kList, wxDefaultPosition, wxSize(320, 220), 0, nullptr,
                             wxLB_SINGLE | wxLB_ALWAYS_SB);
  // Measured in the list's own font while the lines go in. A longest line of 500 gives a minimum
  // width of 500 + 48 = 548; one of 200 gives 248, so the floor of 320 holds, as it does for an
  // empty list.
  int widest = 0;
  for (const std::string& line : presenter.m_lines) {
    const wxString text = wxString::FromUTF8(line);
    list->Append(text);
    widest = std::max(widest, list->GetTextExtent(text).x);
  }
  // The toolkit's list offers no sideways scrolling: the list is as wide as
  // its longest line (a report line names what failed and what to do).
  list->SetMinSize(wxSize(std::max(320, widest + kReportMargin), 220));
  sizer->Add(list, 1, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(this, ModuleSelectDlg::kOk, "OK");
  ok->SetDefault();
  auto* cancel = new wxButton(this, ModuleSelectDlg::kCancel, "Cancel");
  cancel->Show(presenter.IsShown(ModuleSelectDlg::kCancel));
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    if (IsModal()) EndModal(wxID_OK);
    else Hide();
  });
  // Escape and the close box press OK here, because a report has nothing to cancel.
  SetEscapeId(ModuleSelectDlg::kOk);
  buttons->Add(ok);
  buttons->Add(cancel, 0, wxLEFT, 8);
  sizer->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(sizer);
}

// The presenter is opened before the window exists, because the constructor reads its captions,
// buttons and pictures. The answer stays in the presenter, which the caller reads after true is
// returned.
bool RunModuleSelect(wxWindow* parent, ModuleSelectDlg& presenter) {
  if (!presenter.OnInitDialog()) return false;
  ModuleSelectWindow window(parent, presenter);
  return window.ShowModal() == wxID_OK;
}

int ShowSelectKestoModule(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project) {
  blx::CKestoUpDownDlg dlg(project);
  return RunModuleSelect(parent, dlg) ? dlg.m_extension : 0;
}

// Both arrays are written only after OK; on cancel they keep what the caller had in them.
bool ShowSelectKestoModules(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, std::array<int, 8>& selected,
                            std::array<std::uint16_t, 8>& types) {
  blx::CKestoUpDownDlg1 dlg(project);
  if (!RunModuleSelect(parent, dlg)) return false;
  selected = dlg.m_chosen;
  types = dlg.m_modules;
  return true;
}

namespace {

// Both rack families' dialogs give their choice alike: a rack and a slot,
// or a rack and the slots ticked in it.
template <typename Dialog>
bool RunRackSlotDialog(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, int& rack, int& slot) {
  // Dialog can be any presenter that is built from the project parts and has m_rack and m_slot.
  // After a cancel, rack and slot are left as they were.
  Dialog dlg(project);
  if (!RunModuleSelect(parent, dlg)) return false;
  rack = dlg.m_rack;
  slot = dlg.m_slot;
  return true;
}

// The same run for presenters with a set of ticked slots in m_selected. The array is copied whole,
// so after OK nothing of the caller's earlier selection remains.
template <typename Dialog>
bool RunRackSlotsDialog(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, int& rack,
                        std::array<int, 32>& selected) {
  Dialog dlg(project);
  if (!RunModuleSelect(parent, dlg)) return false;
  rack = dlg.m_rack;
  selected = dlg.m_selected;
  return true;
}

}  // namespace

// Every family other than kIlkara ends up in the Orunel dialog, with no check, so the caller has
// to sort out other families first.
bool ShowSelectRackSlot(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, int family, int& rack,
                        int& slot) {
  if (family == blx::kIlkara) return RunRackSlotDialog<blx::CIlkaraUpDownDlg>(parent, project, rack, slot);
  return RunRackSlotDialog<blx::COrunelUpDownDlg>(parent, project, rack, slot);
}

bool ShowSelectRackSlots(wxWindow* parent, const blx::ModuleSelectDlg::Parts& project, int family, int& rack,
                         std::array<int, 32>& selected) {
  if (family == blx::kIlkara) return RunRackSlotsDialog<blx::CIlkaraUpDownDlg1>(parent, project, rack, selected);
  return RunRackSlotsDialog<blx::COrunelUpDownDlg1>(parent, project, rack, selected);
}

// The lines are copied into a presenter that lives as long as the modal run. The return code is
// dropped, since the caller gets no answer from a report.
void ShowDownloadList(wxWindow* parent, const std::vector<std::string>& lines) {
  blx::CDownListDlg presenter;
  presenter.m_lines = lines;
  CDownListWindow window(parent, presenter);
  window.ShowModal();
}

}  // namespace blxui
