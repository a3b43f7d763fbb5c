#include "modules/framework/ui/property_sheet.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "common/ui/centre_on_owner.h"
#include "common/ui/group_titles.h"
#include "common/ui/typed_key_refusal.h"

namespace fw::ui {

PropertySheet::PropertySheet(wxWindow* parent, const std::string& title,
                             std::vector<SheetPage> pages, fw::ModuleUi& ui)
    : wxDialog(parent, ID_SHEET, wxString::FromUTF8(title), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pages(std::move(pages)),
      m_ui(ui) {
  m_notebook = new wxNotebook(this, ID_NOTEBOOK);
  for (SheetPage& entry : m_pages) {
    // A holder per tab; the page's own window goes in when first shown.
    auto* holder = new wxPanel(m_notebook);
    holder->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_notebook->AddPage(holder, wxString::FromUTF8(entry.caption));
    m_model.AddPage(std::move(entry.page));
  }
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->AddStretchSpacer();
  // OK is no default button: Return in a page's field would apply the
  // sheet without the field's own check on leaving it.
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxALL, 4);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 4);
  m_apply = new wxButton(this, wxID_APPLY, "&Apply");
  buttons->Add(m_apply, 0, wxALL, 4);
  // Hidden until a locked device's sheet asks for it.
  m_noticeRow = new wxBoxSizer(wxHORIZONTAL);
  m_noticeRow->Add(new wxStaticBitmap(this, wxID_ANY,
                                      wxArtProvider::GetBitmapBundle(wxART_WARNING, wxART_MENU)),
                   0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  m_notice = new wxStaticText(this, ID_LOCK_NOTICE, "");
  m_noticeRow->Add(m_notice, 1, wxALIGN_CENTER_VERTICAL);
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(m_noticeRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);
  top->Show(m_noticeRow, false);
  top->Add(m_notebook, 1, wxEXPAND | wxALL, 6);
  top->Add(buttons, 0, wxEXPAND | wxALL, 4);
  SetSizer(top);
  SetMinSize(wxSize(560, 460));
  m_apply->Disable();

  m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGING, &PropertySheet::OnPageChanging, this);
  m_notebook->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &PropertySheet::OnPageChanged, this);
  Bind(wxEVT_BUTTON, &PropertySheet::OnOk, this, wxID_OK);
  Bind(wxEVT_BUTTON, &PropertySheet::OnApply, this, wxID_APPLY);
}

void PropertySheet::SetLockNotice(std::function<std::optional<std::string>()> notice) {
  m_lockNotice = std::move(notice);
  UpdateLockNotice();
}

void PropertySheet::UpdateLockNotice() {
  if (!m_notice || !GetSizer()) return;
  const std::optional<std::string> text = m_lockNotice ? m_lockNotice() : std::nullopt;
  const bool shown = text.has_value();
  if (shown) m_notice->SetLabel(wxString::FromUTF8(*text));
  if (GetSizer()->IsShown(m_noticeRow) == shown) return;
  // The sheet grows and shrinks by the notice's row: once a login takes the
  // notice away, the pages keep their height and no empty band is left.
  const int before = GetSizer()->CalcMin().y;
  GetSizer()->Show(m_noticeRow, shown);
  const int after = GetSizer()->CalcMin().y;
  if (IsShown() && after != before) {
    const wxSize size = GetSize();
    SetSize(wxSize(size.x, size.y + after - before));
  }
  Layout();
}

int PropertySheet::ShowModal() {
  // The sheet takes its size from the pages measured first; only then is
  // the first page made, in that room. Made before, it was laid out in the
  // few pixels the book had, and its groups went on the screen with a
  // negative height before the sheet's layout reached them.
  m_notebook->SetMinSize(PageArea());
  Fit();
  if (m_model.PageCount() > 0) {
    const std::size_t start = m_startPage < m_model.PageCount() ? m_startPage : 0;
    m_model.Activate(start, [this](std::size_t i) { CreatePageWindow(i); });
    if (start != 0) m_notebook->ChangeSelection(start);
  }
  qrv::CentreOnOwner(*this);
  // Once the sheet is on the screen the book's frame is known: every page
  // measured gets its room at once, so the sheet keeps one size.
  Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) return;
    CallAfter([this] {
      const int shown = m_notebook->GetSelection();
      if (shown >= 0) KeepPageWhole(static_cast<std::size_t>(shown), m_pagesBest);
    });
  });
  return wxDialog::ShowModal();
}

SettingsPagePanel* PropertySheet::MakePanel(std::size_t index, wxWindow* holder) {
  const auto& make = m_pages[index].makePanel;
  SettingsPagePanel* panel = make ? make(holder, m_model.Page(index), *this) : nullptr;
  if (!panel) panel = new SettingsPagePanel(holder, m_model.Page(index), *this);
  panel->CreateControls();
  // A digits field's refused key over its selected text would empty it.
  qrv::RefuseKeysTheValidatorsRefuse(*panel);
  if (wxSizer* sizer = panel->GetSizer()) qrv::ui::KeepGroupTitlesWhole(*sizer);
  return panel;
}

wxSize PropertySheet::PageArea() {
  // Pages not made yet are built once to be measured (controls only: they
  // load nothing), then dropped; they are made for real when first shown.
  wxSize pages(0, 0);
  for (std::size_t i = 0; i < m_model.PageCount(); ++i) {
    auto* holder = static_cast<wxPanel*>(m_notebook->GetPage(i));
    wxSize best;
    if (holder->GetChildren().empty()) {
      SettingsPagePanel* probe = MakePanel(i, holder);
      best = probe->GetBestSize();
      probe->Destroy();
      m_model.Page(i).SetSite(nullptr);
    } else {
      best = holder->GetBestSize();
    }
    pages.IncTo(best);
  }
  m_pagesBest = pages;
  // Every tab in one row, without scroll arrows: each caption with the
  // toolkit's padding and border around a tab label (GTK's theme gives
  // about 20 pixels each side).
  int tabs = 0;
  for (std::size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
    tabs += m_notebook->GetTextExtent(m_notebook->GetPageText(i)).x + 44;
  }
  const int tabHeight = m_notebook->GetCharHeight() + 20;
  return wxSize(std::max(pages.x, tabs + 24), pages.y + tabHeight);
}

void PropertySheet::LeaveFocusedPage() {
  wxWindow* focus = wxWindow::FindFocus();
  if (focus && focus != m_notebook && m_notebook->IsDescendant(focus)) m_notebook->SetFocus();
}

void PropertySheet::CreatePageWindow(std::size_t index) {
  // Making a page may move the focus (a tab control inside it selects and
  // focuses its first tab). A field still holding the focus on the page the
  // user leaves then checked its text, and showed its refusal box, with the
  // new page half made: the box's loop laid out the page's tab control at
  // no width. The field is left first, as a click on the tabs leaves it.
  if (IsShown()) LeaveFocusedPage();
  auto* holder = static_cast<wxPanel*>(m_notebook->GetPage(index));
  SettingsPagePanel* panel = MakePanel(index, holder);
  holder->GetSizer()->Add(panel, 1, wxEXPAND);
  // Before the sheet is on the screen the book has not sized its pages: the
  // first page is laid out in the room measured for the pages, not in the
  // few pixels the holder has yet.
  if (!IsShown()) {
    wxSize room = holder->GetSize();
    room.IncTo(m_pagesBest);
    holder->SetSize(room);
  }
  holder->Layout();
  // Pages are made when first shown: one larger than those before it grows
  // the sheet rather than being cut off.
  if (IsShown()) KeepPageWhole(index);
}

void PropertySheet::KeepPageWhole(std::size_t index, wxSize need) {
  // The book's frame round its pages takes a few pixels of the area the
  // pages were measured for, which the toolkit tells only once the sheet is
  // on the screen: the book and the sheet grow by what the shown page lacks,
  // or a label one word too long wraps and its last word is lost.
  auto* holder = static_cast<wxPanel*>(m_notebook->GetPage(index));
  if (!holder || holder->GetChildren().empty()) return;
  holder->InvalidateBestSize();
  need.IncTo(holder->GetBestSize());
  const wxSize have = holder->GetSize();
  const wxSize lack(std::max(0, need.x - have.x), std::max(0, need.y - have.y));
  if (lack.x == 0 && lack.y == 0) return;
  const wxSize book = m_notebook->GetMinSize();
  m_notebook->SetMinSize(wxSize(std::max(book.x, m_notebook->GetSize().x + lack.x),
                                std::max(book.y, m_notebook->GetSize().y + lack.y)));
  SetSize(GetSize() + lack);
  Layout();
}

void PropertySheet::OnPageChanging(wxBookCtrlEvent& event) {
  // A tab control inside a page (the gateway's Monitor page) sends its own
  // changes up through the sheet's notebook: they are not the sheet's.
  if (event.GetEventObject() != m_notebook) {
    event.Skip();
    return;
  }
  const int target = event.GetSelection();
  if (target < 0 ||
      !m_model.Activate(static_cast<std::size_t>(target),
                        [this](std::size_t i) { CreatePageWindow(i); })) {
    event.Veto();
    // GTK may switch the tab in spite of the veto: show the page again.
    const int shown = m_model.ActiveIndex();
    CallAfter([this, shown] {
      if (shown >= 0 && m_notebook->GetSelection() != shown) m_notebook->ChangeSelection(shown);
    });
  }
}

void PropertySheet::OnPageChanged(wxBookCtrlEvent& event) {
  // Some toolkits switch pages even after a veto: go back to the page the
  // sheet really shows.
  if (event.GetEventObject() != m_notebook) {
    event.Skip();
    return;
  }
  const int shown = m_model.ActiveIndex();
  if (shown >= 0 && event.GetSelection() != shown) {
    m_notebook->ChangeSelection(static_cast<std::size_t>(shown));
  }
  // Once the page is on the screen its texts measure as they show.
  if (shown >= 0) CallAfter([this, shown] { KeepPageWhole(static_cast<std::size_t>(shown)); });
}

bool PropertySheet::Apply() {
  const bool applied = m_model.Apply();
  if (!applied) ShowRefusedPage();
  UpdateApplyButton();
  return applied;
}

void PropertySheet::ShowRefusedPage() {
  const std::optional<std::size_t> refused = m_model.RefusedPage();
  if (!refused) return;
  const int index = static_cast<int>(*refused);
  if (m_model.ActiveIndex() != index &&
      !m_model.Activate(*refused, [this](std::size_t i) { CreatePageWindow(i); }))
    return;
  if (m_notebook->GetSelection() != index) m_notebook->ChangeSelection(*refused);
  // The page was hidden when it named its field.
  m_model.Page(*refused).FocusRefusedControl();
}

void PropertySheet::UpdateApplyButton() {
  if (m_apply) m_apply->Enable(m_model.AnyModified());
  // A login or a failed one changes the lock as the Security page reloads.
  UpdateLockNotice();
}

void PropertySheet::OnOk(wxCommandEvent&) {
  // A page that refuses its values keeps the sheet open.
  if (Apply()) EndModal(wxID_OK);
}

void PropertySheet::OnApply(wxCommandEvent&) { Apply(); }

}  // namespace fw::ui
