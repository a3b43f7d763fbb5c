// The output bar: a two-column list of time-stamped notices.
#pragma once

#include <wx/listctrl.h>
#include <wx/panel.h>

namespace qrv::host {

class COutputListWnd : public wxPanel {
 public:
  explicit COutputListWnd(wxWindow* parent);

  // Adds one row: the local time and text, unchanged. The list is not scrolled.
  int AppendLogLine(const wxString& text);
  void ClearLog();
  wxListCtrl* List() const { return m_list; }

 private:
  wxListCtrl* m_list;
};

}  // namespace qrv::host
