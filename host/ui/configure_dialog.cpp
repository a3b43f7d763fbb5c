/*
 * Fills a two-level tree, network types with their modules below, and keeps each module's box in
 * step with m_chosen. Mouse clicks, the space key and SetTicked all end in Toggle, the one place
 * that changes a box after the tree is built, so the tree and the list change together. The list
 * is edited at each toggle, not at OK. A pending answer, when there is one, is consumed by the
 * next dialog constructed.
 */
#include "host/ui/configure_dialog.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "host/core/host_strings.h"
#include "host/ui/host_ids.h"

namespace qrv::host {
namespace {

// The values are also indexes into the state image list, so InitModuleTree must add the cleared
// picture first and the ticked one second.
enum CheckState { kCleared = 0, kTicked = 1 };

// One slot for the whole process. An empty optional means no answer is waiting, while an empty
// list is still an answer: the dialog ticks nothing and ends with OK.
std::optional<std::vector<std::string>>& PendingAnswer() {
  static std::optional<std::vector<std::string>> answer;
  return answer;
}

wxBitmap CheckBoxBitmap(wxWindow* window, bool ticked) {
  wxBitmap bitmap(16, 16);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  wxRendererNative::Get().DrawCheckBox(window, dc, wxRect(1, 1, 14, 14),
                                       ticked ? int(wxCONTROL_CHECKED) : 0);
  // The bitmap must be released from the DC before it is returned for use elsewhere.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace

// A second call before a dialog is made replaces the first answer.
void CConfigureDlg::AnswerNextWith(std::vector<std::string> moduleNames) {
  PendingAnswer() = std::move(moduleNames);
}

CConfigureDlg::CConfigureDlg(wxWindow* parent, const std::vector<ConfigureGroup>& groups,
                             ChosenModules& chosen)
    : wxDialog(parent, wxID_ANY, "Configure", wxDefaultPosition, wxSize(320, 400),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_chosen(chosen) {
  auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Module Selection");
  m_tree = new wxTreeCtrl(box->GetStaticBox(), ID_CONFIGURE_TREE, wxDefaultPosition,
                          wxSize(280, 300), wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_SUNKEN);
  box->Add(m_tree, 1, wxEXPAND | wxALL, 4);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(box, 1, wxEXPAND | wxALL, 8);
  sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizer(sizer);

  InitModuleTree(groups);
  m_tree->Bind(wxEVT_LEFT_DOWN, &CConfigureDlg::OnItemClick, this);
  m_tree->Bind(wxEVT_TREE_KEY_DOWN, &CConfigureDlg::OnKey, this);

  // The slot is emptied at once so that a later dialog waits for the user again. The handler
  // captures its own copy of the names because it runs after the constructor has returned.
  // wxEVT_INIT_DIALOG arrives before the modal loop is running, so EndModal is put off with
  // CallAfter. Names that the tree does not hold are passed over.
  if (PendingAnswer()) {
    std::vector<std::string> names = std::move(*PendingAnswer());
    PendingAnswer().reset();
    Bind(wxEVT_INIT_DIALOG, [this, names](wxInitDialogEvent& e) {
      e.Skip();
      for (const std::string& name : names) SetTicked(wxString::FromUTF8(name), true);
      CallAfter([this] { EndModal(wxID_OK); });
    });
  }
}

void CConfigureDlg::InitModuleTree(const std::vector<ConfigureGroup>& groups) {
  auto* images = new wxImageList(16, 16, true, 2);
  images->Add(wxArtProvider::GetBitmap(wxART_HARDDISK, wxART_OTHER, {16, 16}));
  images->Add(wxArtProvider::GetBitmap(wxART_FOLDER, wxART_OTHER, {16, 16}));
  // The tree takes ownership of both image lists through the Assign calls, so they are not deleted
  // here.
  m_tree->AssignImageList(images);
  auto* states = new wxImageList(16, 16, false, 2);
  states->Add(CheckBoxBitmap(m_tree, false));
  states->Add(CheckBoxBitmap(m_tree, true));
  m_tree->AssignStateImageList(states);

  wxTreeItemId root = m_tree->AddRoot(wxString::FromUTF8(HostString(IDS_NETWORK_TYPE)), 0, 0);
  for (const ConfigureGroup& group : groups) {
    wxTreeItemId parent = m_tree->AppendItem(root, wxString::FromUTF8(group.networkType), 1, 1);
    for (const std::string& module : group.modules) {
      wxTreeItemId item = m_tree->AppendItem(parent, wxString::FromUTF8(module));
      // Only module items get a state. The root and the groups stay at wxTREE_ITEMSTATE_NONE,
      // which is how IsCheckItem tells them apart.
      m_tree->SetItemState(item, kCleared);
    }
  }
  m_tree->ExpandAll();
}

bool CConfigureDlg::IsCheckItem(const wxTreeItemId& item) const {
  return item.IsOk() && m_tree->GetItemState(item) != wxTREE_ITEMSTATE_NONE;
}

// For a cleared module the state goes from 0 to 1 and m_chosen receives its name with true; the
// next call reverses both. Other items and invalid ids are ignored.
void CConfigureDlg::Toggle(const wxTreeItemId& item) {
  if (!IsCheckItem(item)) return;
  bool ticked = m_tree->GetItemState(item) != kTicked;
  m_tree->SetItemState(item, ticked ? kTicked : kCleared);
  m_chosen.SetTicked(m_tree->GetItemText(item).utf8_string(), ticked);
}

// Stops at the first module with this name. Toggle is called only when the box differs: asking for
// a tick on a ticked box returns true and leaves m_chosen alone. Each level of the walk needs its
// own cookie.
bool CConfigureDlg::SetTicked(const wxString& moduleName, bool ticked) {
  wxTreeItemIdValue groupCookie;
  wxTreeItemId root = m_tree->GetRootItem();
  for (wxTreeItemId group = m_tree->GetFirstChild(root, groupCookie); group.IsOk();
       group = m_tree->GetNextChild(root, groupCookie)) {
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = m_tree->GetFirstChild(group, cookie); item.IsOk();
         item = m_tree->GetNextChild(group, cookie)) {
      if (m_tree->GetItemText(item) != moduleName || !IsCheckItem(item)) continue;
      if ((m_tree->GetItemState(item) == kTicked) != ticked) Toggle(item);
      return true;
    }
  }
  return false;
}

// A click on the box is not skipped, so the tree does not handle it as well. Other clicks go on to
// the tree, which selects and expands as usual.
void CConfigureDlg::OnItemClick(wxMouseEvent& event) {
  int flags = 0;
  wxTreeItemId item = m_tree->HitTest(event.GetPosition(), flags);
  if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
    Toggle(item);
    return;
  }
  event.Skip();
}

void CConfigureDlg::OnKey(wxTreeEvent& event) {
  if (event.GetKeyCode() == WXK_SPACE) {
    // With nothing selected the id is invalid, and Toggle ignores it.
    Toggle(m_tree->GetSelection());
    return;
  }
  event.Skip();
}

}  // namespace qrv::host
