/*
 * Puts the BACnet object list of one map, and the form for a single row of it, on the screen as
 * modal dialogs. ShowBACnetObjects prepares the core editor first and builds the list window over
 * it. List events and menu commands go to that editor, each followed by Push(). When the editor
 * wants a row edited it calls back through runParam, which opens the second form over the list.
 */
#include "brellix/ui/menu_item_id.h"
#include "brellix/ui/editors/bacnet_dialogs.h"

#include <wx/menu.h>
#include <wx/settings.h>

#include "brellix/ui/views/xlist.h"
#include "common/ui/popup_menu.h"

namespace blxui {

using namespace blx::editors;

CBACnetParamDialog::CBACnetParamDialog(wxWindow* parent, CBACnetParamDlg& editor, unsigned codePage)
    : FormDialog(parent, "BACnet Object Edit", editor, codePage) {
  using D = CBACnetParamDlg;
  BeginRow();
  AddChoice(D::kObject, "Object", 70);
  AddText(D::kBlxAddress, "BLX Address", 60);
  AddText(D::kLength, "Length", 60);
  EndRow();
  BeginRow();
  AddChoice(D::kRegister, "Register", 70);
  AddText(D::kPlcAddress, "PLC Address", 60);
  EndRow();
  AddText(D::kDescription, "Description", 260);
  // Reacts to the two choices only; a change in a text field calls nothing here. The editor is
  // captured by reference and must outlive the dialog.
  onChange = [&editor](int id) {
    if (id == D::kObject) editor.OnSelchangeObject();
    else if (id == D::kRegister) editor.OnSelchangeRegister();
  };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CBACnetObjDialog::CBACnetObjDialog(wxWindow* parent, CBACnetObjDlg& editor, blx::Clipboard* clipboard,
                                   unsigned codePage)
    : FormDialog(parent, "BACnet Object List", editor, codePage), m_editor(editor), m_clipboard(clipboard) {
  using D = CBACnetObjDlg;
  BeginGroup("Object Setting");
  XList* list = AddList(D::kList, editor.List(), wxSize(editor.m_nListWidth, 260));
  BeginRow();
  AddButton(D::kAdd, "Add");
  AddButton(D::kDelete, "Delete");
  EndRow();
  EndGroup();
  // True tells the editor that the row form was closed with OK. The row is initialised before the
  // form is built over it. The callback holds this window, so the editor may use it only while the
  // window lives.
  editor.runParam = [this, codePage](CBACnetParamDlg& row) {
    row.OnInitDialog();
    CBACnetParamDialog dialog(this, row, codePage);
    return dialog.ShowModal() == wxID_OK;
  };
  list->onItemChanged = [this](int, bool) {
    m_editor.OnItemChanged();
    Push();
  };
  list->onDoubleClick = [this](int row, int column) {
    m_editor.OnDblClk(row, column);
    Push();
  };
  list->onKeyDown = [this](int key) {
    m_editor.OnKeyDown(key);
    Push();
  };
  list->onContextMenu = [this](const wxPoint& screen) { ShowMenu(screen); };
  // The command is checked again on arrival, against the clipboard as it is then, and not only
  // when the menu was built.
  Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    if (m_editor.IsCommandEnabled(event.GetId(), ClipboardHasFormat())) m_editor.OnCommand(event.GetId());
    Push();
  });
  onChange = [&editor](int id) { editor.OnButton(id); };
  Finish();
  // The list closes with OK or Cancel alike: its changes are made already.
  onOK = nullptr;
}

// Without a clipboard the answer is false, so the menu leaves out Paste.
bool CBACnetObjDialog::ClipboardHasFormat() const {
  return m_clipboard && m_clipboard->GetData(CBACnetObjDlg::kFormat).has_value();
}

void CBACnetObjDialog::ShowMenu(const wxPoint& screen) {
  const auto kind = m_editor.ContextMenu();
  if (kind == CBACnetObjDlg::Menu::kNone) return;
  wxMenu menu;
  if (kind == CBACnetObjDlg::Menu::kList) {
    menu.Append(MenuItemId(CBACnetObjDlg::kCmdCut), "Cu&t");
    menu.Append(MenuItemId(CBACnetObjDlg::kCmdCopy), "&Copy");
    menu.Append(CBACnetObjDlg::kCmdDelete, "&Delete");
  } else {
    menu.Append(CBACnetObjDlg::kCmdAddItem, "&Add Item");
    if (ClipboardHasFormat()) menu.Append(MenuItemId(CBACnetObjDlg::kCmdPaste), "&Paste");
  }
  // wxDefaultPosition stands for "no point given", as when the menu is opened from the keyboard.
  // It is passed on unchanged, because ScreenToClient would turn it into an ordinary coordinate.
  qrv::PopupContextMenu(*this, menu, screen == wxDefaultPosition ? wxDefaultPosition : ScreenToClient(screen));
}

// True means only that the list was shown; OK and Cancel are not told apart.
bool ShowBACnetObjects(wxWindow* parent, const CBACnetObjDlg::Parts& project, blx::Clipboard* clipboard, int map,
                       unsigned codePage) {
  CBACnetObjDlg editor(project);
  // Map and scroll bar width are set before OnInitDialog, and the window's constructor reads
  // m_nListWidth after it.
  editor.m_nMapIndex = map;
  editor.m_nScrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, parent);
  if (!editor.OnInitDialog()) return false;
  CBACnetObjDialog dialog(parent, editor, clipboard, codePage);
  dialog.ShowModal();
  return true;
}

}  // namespace blxui
