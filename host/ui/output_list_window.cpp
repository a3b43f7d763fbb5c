/*
 * Shows host notices in a report list with a time column and a description column. The constructor
 * builds the list and its columns, and each log call then appends one row at the bottom and widens
 * the description column if the text needs it.
 */
#include "host/ui/output_list_window.h"

#include <wx/artprov.h>
#include <wx/imaglist.h>
#include <wx/sizer.h>

#include <ctime>

#include "host/core/host_strings.h"
#include "host/core/output_log.h"
#include "host/ui/host_icons.h"
#include "host/ui/host_ids.h"

namespace qrv::host {

COutputListWnd::COutputListWnd(wxWindow* parent) : wxPanel(parent, ID_VIEW_OUTPUT) {
  m_list = new wxListCtrl(this, ID_OUTPUT_LIST, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES |
                              wxBORDER_SUNKEN);
  // Icon 402 on every row.
  wxVector<wxBitmapBundle> rowIcon;
  rowIcon.push_back(HostIcon("402-output-row"));
  m_list->SetSmallImages(rowIcon);
  m_list->InsertColumn(0, wxString::FromUTF8(HostString(IDS_TIME)), wxLIST_FORMAT_LEFT, 180);
  // The width is the panel's client width plus 50 when that sum is above 400, otherwise 600: a
  // client width of 360 gives 410, while 350 gives 400, which is not above the limit, and so 600.
  m_list->InsertColumn(1, wxString::FromUTF8(HostString(IDS_DESCRIPTION)), wxLIST_FORMAT_LEFT,
                       GetClientSize().GetWidth() + 50 > 400 ? GetClientSize().GetWidth() + 50
                                                              : 600);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(m_list, 1, wxEXPAND);
  SetSizer(sizer);
}

int COutputListWnd::AppendLogLine(const wxString& text) {
  // Inserting at the current item count puts the row last; the returned index is needed to fill
  // its second column.
  long row = m_list->InsertItem(m_list->GetItemCount(),
                                wxString::FromUTF8(FormatLogTime(std::time(nullptr))), 0);
  m_list->SetItem(row, 1, text);
  // The column grows to the longest row, so the list scrolls sideways to
  // it instead of cutting it off.
  const int needed = m_list->GetTextExtent(text).x + 24;
  if (needed > m_list->GetColumnWidth(1)) m_list->SetColumnWidth(1, needed);
  // The result is a constant, not the index of the new row.
  return 1;
}

// The columns stay, and so does a width that an earlier long row gave the description.
void COutputListWnd::ClearLog() { m_list->DeleteAllItems(); }

}  // namespace qrv::host
