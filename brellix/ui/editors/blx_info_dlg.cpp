/*
 * Shows a module's firmware version, error lamps and error log in a dialog built from an already
 * opened presenter. ShowModuleInformation opens the presenter and, if that succeeds, runs the
 * window modally. The constructor reads texts, lamp states and visibility once; afterwards only
 * the log changes, when PressClearLog clears it through the presenter and refreshes the grid.
 */
#include "brellix/ui/editors/blx_info_dlg.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "brellix/ui/views/xlist.h"

namespace blxui {

namespace {
constexpr int kInfoLampSize = 16;
// The UTF-8 code page, in line with the FromUTF8 conversions of the other texts.
constexpr unsigned kInfoCodePage = 65001;
}  // namespace

// Draws a disc of radius 6 around (8, 8). The script command windump reports a lamp as red by its
// middle pixel: red above 180, green and blue below 100. That pixel is 230, 20, 20 here, so keep
// the centre red when changing the art.
wxBitmap InfoLampArt() {
  wxBitmap bitmap(kInfoLampSize, kInfoLampSize);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(wxColour(240, 240, 240)));
  dc.Clear();
  dc.SetPen(wxPen(wxColour(120, 0, 0)));
  dc.SetBrush(wxBrush(wxColour(230, 20, 20)));
  dc.DrawCircle(kInfoLampSize / 2, kInfoLampSize / 2, kInfoLampSize / 2 - 2);
  dc.SetBrush(wxBrush(wxColour(255, 170, 170)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  // The highlight around (6, 6) with radius 2 stays clear of the middle pixel, which is about 2.8
  // away.
  dc.DrawCircle(kInfoLampSize / 2 - 2, kInfoLampSize / 2 - 2, 2);
  // The bitmap is released from the DC before it is handed out; wxWidgets does not allow its use
  // elsewhere while it is selected.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

BlxInfoWindow::BlxInfoWindow(wxWindow* parent, blx::CBLXInfoDlg& presenter)
    : wxDialog(parent, blx::CBLXInfoDlg::kDialogId, wxString::FromUTF8(presenter.Caption())),
      m_presenter(presenter) {
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  auto* firmware = new wxBoxSizer(wxHORIZONTAL);
  firmware->Add(new wxStaticText(this, wxID_ANY, "Firmware Version"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 10);
  firmware->Add(new wxStaticText(this, blx::CBLXInfoDlg::kFirmware, wxString::FromUTF8(presenter.m_firmware),
                                 wxDefaultPosition, wxSize(120, -1)),
                0, wxALIGN_CENTER_VERTICAL);
  sizer->Add(firmware, 0, wxALL, 10);
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "BLX Error Flag");
  wxWindow* area = box->GetStaticBox();
  auto* grid = new wxFlexGridSizer(3, 4, 8);
  const wxBitmap lamp = InfoLampArt();
  // An unlit lamp is a blank picture of the same size in the box's background colour, so lit and
  // unlit rows line up. The inner block ends the DC, which frees the bitmap for use.
  wxBitmap unlit(kInfoLampSize, kInfoLampSize);
  {
    wxMemoryDC dc(unlit);
    dc.SetBackground(wxBrush(area->GetBackgroundColour()));
    dc.Clear();
  }
  // The first row's list decides for the whole table, so Rows() must not be empty.
  const bool rows = presenter.IsShown(presenter.Rows()[0].list);
  for (const blx::BlxInfoRow& row : presenter.Rows()) {
    grid->Add(new wxStaticText(area, wxID_ANY, row.label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticBitmap(area, row.lamp, row.lit ? lamp : unlit), 0, wxALIGN_CENTER_VERTICAL);
    auto* list = new wxChoice(area, row.list, wxDefaultPosition, wxSize(280, -1));
    for (const std::string& entry : row.entries) list->Append(wxString::FromUTF8(entry));
    // A negative selection leaves the choice blank.
    if (row.selection >= 0) list->SetSelection(row.selection);
    list->Show(rows);
    grid->Add(list, 0, wxEXPAND);
  }
  box->Add(grid, 0, wxALL, 6);
  m_log = new XList(area, blx::CBLXInfoDlg::kErrorLog, presenter.ErrorLog(), kInfoCodePage);
  m_log->SetMinSize(wxSize(420, 220));
  m_log->Show(presenter.IsShown(blx::CBLXInfoDlg::kErrorLog));
  box->Add(m_log, 1, wxEXPAND | wxALL, 6);
  // Hides labels and lamps too, not just the lists. Sizers give hidden items no room, so the final
  // fit closes the gap.
  if (!rows) grid->ShowItems(false);
  sizer->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* clear = new wxButton(this, blx::CBLXInfoDlg::kClearLog, "Clear Log");
  clear->Show(presenter.IsShown(blx::CBLXInfoDlg::kClearLog));
  clear->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { PressClearLog(); });
  auto* ok = new wxButton(this, blx::CBLXInfoDlg::kOk, "OK");
  ok->SetDefault();
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
    // EndModal is valid only in a modal run; a window opened with Show() is hidden instead.
    if (IsModal()) EndModal(wxID_OK);
    else Hide();
  });
  // There is no Cancel button, so Esc and the close box act as OK.
  SetEscapeId(blx::CBLXInfoDlg::kOk);
  buttons->Add(clear);
  buttons->AddStretchSpacer();
  buttons->Add(ok);
  sizer->Add(buttons, 0, wxEXPAND | wxALL, 10);
  SetSizerAndFit(sizer);
}

// The presenter goes first, since Sync() refreshes the grid after the log has changed.
void BlxInfoWindow::PressClearLog() {
  m_presenter.OnClearLog();
  m_log->Sync();
}

void ShowModuleInformation(wxWindow* parent, const blx::CBLXInfoDlg::Parts& project) {
  blx::CBLXInfoDlg presenter(project);
  // A presenter that does not open ends the call before a window exists.
  if (!presenter.OnInitDialog()) return;
  BlxInfoWindow window(parent, presenter);
  window.ShowModal();
}

}  // namespace blxui
