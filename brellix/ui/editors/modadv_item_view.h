// The item views of a Modbus-advanced set (node types 16 Read and 17
// Write): two item lists, the bit table above the word table, each with its
// label, over the host presenter. The Read and Write labels and the lists
// carry the documented ids; the view takes the lists' commands. The
// MODBUS Advance wizard shows its two pages the same way, over its own hosts.
#pragma once

#include <wx/panel.h>

#include <memory>

#include "brellix/core/editors/modadv_lists.h"

namespace blxui {

class XList;

class CFormCOMView : public wxPanel {
 public:
  // nodeType 16 (read) or 17 (write) of the item set (the selected one),
  // on the parts its lists work on; clipboard: the project's, for Paste.
  CFormCOMView(wxWindow* parent, int nodeType, const blx::editors::ModAdvItemList::Parts& lists, int set,
               blx::Clipboard* clipboard, unsigned codePage);
  // A wizard page: the host is the caller's, already set up on its set.
  CFormCOMView(wxWindow* parent, blx::editors::ModAdvItemHost& host, bool write, blx::Clipboard* clipboard,
               unsigned codePage);
  // The list windows go before the host that owns their models.
  ~CFormCOMView() override;

  blx::editors::ModAdvItemHost& Host() { return *m_host; }
  XList* ListWindow(int which) const { return m_lists[which]; }
  bool RunCommand(int id);

 private:
  void Build(bool write);
  void Layout(int width, int height);
  void ShowMenu(int which, const wxPoint& screen);
  bool ClipboardHasFormat(int which) const;

  blx::Clipboard* m_clipboard;
  std::unique_ptr<blx::editors::ModAdvItemHost> m_ownHost;
  blx::editors::ModAdvItemHost* m_host = nullptr;
  XList* m_lists[2] = {nullptr, nullptr};
  wxWindow* m_labels[2] = {nullptr, nullptr};
  unsigned m_codePage;
};

}  // namespace blxui
