/*
 * Shows a host presenter's two item lists on one panel, stacked, each with a label and a context
 * menu. Double clicks and keys go straight to the model of the list they happen in, while menu
 * commands go through the host, which is told beforehand by SetFocusedList which list is meant.
 * When a model needs its parameter form, it calls back through runEditor. The host has to be set
 * before Build, which takes both models from it.
 */
#include "brellix/ui/menu_item_id.h"
#include "brellix/ui/editors/modadv_item_view.h"

#include <wx/menu.h>
#include <wx/stattext.h>

#include "brellix/ui/editors/modadv_dialogs.h"
#include "brellix/ui/views/xlist.h"
#include "common/ui/popup_menu.h"

namespace blxui {

using namespace blx::editors;

// Only node type 17 makes a write host; any other number gives a read host. The host is put on its
// set before Build hands its lists to the windows.
CFormCOMView::CFormCOMView(wxWindow* parent, int nodeType, const ModAdvItemList::Parts& lists, int set,
                           blx::Clipboard* clipboard, unsigned codePage)
    : wxPanel(parent, wxID_ANY), m_clipboard(clipboard), m_codePage(codePage) {
  const bool write = nodeType == 17;
  if (write) m_ownHost = std::make_unique<CFormCOMWrite>(lists);
  else m_ownHost = std::make_unique<CFormCOMRead>(lists);
  m_host = m_ownHost.get();
  m_host->OnInitialUpdate(set);
  Build(write);
}

// m_ownHost stays empty here, so the caller's host must outlive the view.
CFormCOMView::CFormCOMView(wxWindow* parent, ModAdvItemHost& host, bool write, blx::Clipboard* clipboard,
                           unsigned codePage)
    : wxPanel(parent, wxID_ANY), m_clipboard(clipboard), m_host(&host), m_codePage(codePage) {
  Build(write);
}

CFormCOMView::~CFormCOMView() {
  // The base window would destroy its children only after m_ownHost.
  DestroyChildren();
}

void CFormCOMView::Build(bool write) {
  m_labels[0] = new wxStaticText(this, 1201, write ? "Write Bit" : "Read Bit", wxPoint(9, 4));
  m_labels[1] = new wxStaticText(this, 1202, write ? "Write Word" : "Read Word");
  for (int which = 0; which < 2; ++which) {
    ModAdvItemList& list = which == 0 ? m_host->First() : m_host->Second();
    XList* window = new XList(this, list.ListId(), list.List(), m_codePage);
    m_lists[which] = window;
    window->onDoubleClick = [&list](int row, int column) { list.OnDblClk(row, column); };
    window->onKeyDown = [&list](int key) { list.OnKeyDown(key); };
    window->onContextMenu = [this, which](const wxPoint& screen) { ShowMenu(which, screen); };
    window->Bind(wxEVT_SET_FOCUS, [this, which](wxFocusEvent& e) {
      m_host->SetFocusedList(which);
      e.Skip();
    });
    // Focus events do not travel up to the parent window, so the grid's inner cell window needs
    // its own handler besides the list's. Skip lets the grid's own focus handling run too.
    window->GetGridWindow()->Bind(wxEVT_SET_FOCUS, [this, which](wxFocusEvent& e) {
      m_host->SetFocusedList(which);
      e.Skip();
    });
    // The callback is stored in the host's list but refers to this view, so a caller's host may
    // run an editor only while the view exists.
    list.runEditor = [this](CFormCOMRWDlg& editor) {
      editor.OnInitDialog();
      CFormCOMRWDialog dialog(wxGetTopLevelParent(this), editor, m_codePage);
      return dialog.ShowModal() == wxID_OK;
    };
  }
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
    Layout(e.GetSize().x, e.GetSize().y);
    e.Skip();
  });
  Bind(wxEVT_MENU, [this](wxCommandEvent& e) {
    if (!RunCommand(e.GetId())) e.Skip();
  });
  // The panel may already have its size, in which case no size event need follow to place the
  // children.
  Layout(GetClientSize().x, GetClientSize().y);
}

// With a height of 400, half is 200: the upper list covers 25 to 195, the second label sits at 202
// and the lower list covers 230 to 400. Below a height of 60 the subtraction would go negative, so
// the list heights stop at 0.
void CFormCOMView::Layout(int width, int height) {
  // The word list in the lower half, its label just above it.
  const int half = height / 2;
  m_labels[1]->Move(9, half + 2);
  if (m_lists[0]) m_lists[0]->SetSize(0, 25, width, std::max(half - 30, 0));
  if (m_lists[1]) m_lists[1]->SetSize(0, half + 30, width, std::max(height - half - 30, 0));
}

bool CFormCOMView::ClipboardHasFormat(int which) const {
  const ModAdvItemList& list = which == 0 ? m_host->First() : m_host->Second();
  return m_clipboard && m_clipboard->GetData(list.Format()).has_value();
}

// False tells the menu handler to skip the event, so that a command the host does not know travels
// on to the parent windows.
bool CFormCOMView::RunCommand(int id) {
  if (!m_host->Handles(id)) return false;
  m_host->OnCommand(id);
  return true;
}

// The list under the menu becomes the focused one first, because the chosen command reaches the
// host with an id alone.
void CFormCOMView::ShowMenu(int which, const wxPoint& screen) {
  m_host->SetFocusedList(which);
  ModAdvItemList& list = which == 0 ? m_host->First() : m_host->Second();
  const auto kind = list.ContextMenu();
  if (kind == ModAdvItemList::Menu::kNone) return;
  wxMenu menu;
  if (kind == ModAdvItemList::Menu::kList) {
    menu.Append(MenuItemId(ModAdvItemList::kCmdCut), "Cu&t");
    menu.Append(MenuItemId(ModAdvItemList::kCmdCopy), "&Copy");
    menu.Append(ModAdvItemList::kCmdDelete, "&Delete");
    menu.AppendSeparator();
  }
  menu.Append(list.AddCommand(), "&Add Item");
  // Paste is offered only on the kTree menu, and only while the clipboard holds data in this
  // list's own format; without a clipboard it is left out.
  if (kind == ModAdvItemList::Menu::kTree && ClipboardHasFormat(which)) {
    menu.AppendSeparator();
    menu.Append(MenuItemId(ModAdvItemList::kCmdPaste), "&Paste");
  }
  // wxDefaultPosition stands for no given point and is passed on as it is; ScreenToClient would
  // turn it into a real but meaningless position.
  qrv::PopupContextMenu(*this, menu, screen == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(screen));
}

}  // namespace blxui
