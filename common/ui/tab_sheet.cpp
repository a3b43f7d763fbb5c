#include "common/ui/tab_sheet.h"

#include <wx/panel.h>

namespace qrv {

wxDEFINE_EVENT(QRV_EVT_TAB_PAGE_LEAVE, wxCommandEvent);

CTabSheet::CTabSheet(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                     long style)
    : wxNotebook(parent, id, pos, size, style) {
  // Every change the user makes, by mouse or keyboard, arrives here; the
  // program's own SetCurSel goes through ChangeSelection and does not.
  Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CTabSheet::OnPageChanged, this);
}

bool CTabSheet::AddPage(const std::string& title, PageFactory create, unsigned templateId) {
  if (m_created || !create || !m_pages.Add(title, templateId)) return false;
  m_factories.push_back(std::move(create));
  return true;
}

void CTabSheet::Show() {
  if (m_created) return;
  m_created = true;
  for (int i = 0; i < m_pages.Count(); ++i) {
    wxWindow* page = m_factories[i](this);
    // An empty page keeps the tabs and the pages numbered alike.
    if (!page) page = new wxPanel(this);
    // Laid out in the room it asks for until the tabs size it: at the few
    // pixels a new window has, a drop-down went on the screen with a
    // negative width and the toolkit warned.
    wxSize room = page->GetSize();
    room.IncTo(page->GetBestSize());
    page->SetSize(room);
    m_windows.push_back(page);
    wxNotebook::AddPage(page, wxString::FromUTF8(m_pages.Title(i)), false);
  }
  if (GetPageCount() > 0) ChangeSelection(0);
  m_pages.SetCurSel(0);
}

int CTabSheet::SetCurSel(int index) {
  const int previous = m_pages.SetCurSel(index);
  if (previous >= 0 && previous != index && m_created) ChangeSelection(index);
  return previous;
}

wxWindow* CTabSheet::PageWindow(int index) const {
  return index >= 0 && index < static_cast<int>(m_windows.size()) ? m_windows[index] : nullptr;
}

void CTabSheet::OnPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  if (event.GetEventObject() != this) return;  // a notebook inside a page
  const auto left = m_pages.UserSelected(event.GetSelection());
  if (!left) return;
  wxWindow* page = PageWindow(*left);
  if (!page) return;
  wxCommandEvent leave(QRV_EVT_TAB_PAGE_LEAVE, WM_TAB_PAGE_LEAVE);
  leave.SetEventObject(this);
  leave.StopPropagation();  // meant for the page alone
  page->GetEventHandler()->ProcessEvent(leave);
}

}  // namespace qrv
