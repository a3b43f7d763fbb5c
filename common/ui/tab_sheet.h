// A tab control hosting up to 16 pages, one per tab. A page that the user
// leaves, by mouse or keyboard, receives QRV_EVT_TAB_PAGE_LEAVE (id
// WM_TAB_PAGE_LEAVE) at once, so that it can stop polling while hidden.
// Changes made by the program through SetCurSel send no such notice.
#pragma once

#include <wx/notebook.h>

#include <functional>
#include <string>
#include <vector>

#include "common/core/controls/tab_sheet_pages.h"

namespace qrv {

wxDECLARE_EVENT(QRV_EVT_TAB_PAGE_LEAVE, wxCommandEvent);

class CTabSheet : public wxNotebook {
 public:
  // Makes a page as a child of the sheet; the sheet's owner keeps the page's
  // own object, the window goes with the sheet.
  using PageFactory = std::function<wxWindow*(wxWindow* parent)>;

  CTabSheet(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
            const wxSize& size = wxDefaultSize, long style = 0);

  // False when 16 pages are there already; nothing is created yet.
  bool AddPage(const std::string& title, PageFactory create, unsigned templateId = 0);
  // Creates every page, one tab each in the order of adding, page 0 shown.
  // Called once, after the pages are added. (Hides wxWindow::Show(bool);
  // use Show(bool) through a wxWindow pointer.)
  void Show();
  // The program's change: returns the previous page, -1 for a bad index.
  int SetCurSel(int index);
  int GetCurSel() const { return m_pages.Current(); }
  wxWindow* PageWindow(int index) const;
  int PageCountAdded() const { return m_pages.Count(); }

 private:
  void OnPageChanged(wxBookCtrlEvent& event);

  TabSheetPages m_pages;
  std::vector<PageFactory> m_factories;
  std::vector<wxWindow*> m_windows;
  bool m_created = false;
};

}  // namespace qrv
