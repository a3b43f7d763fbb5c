/*
 * Builds the packet editor's form and the four forms that edit one kind of segment each, with the
 * logic left to the editor objects. A constructor adds the controls, routes their events to the
 * editor by id and calls Finish last. WxSegmentDialogs is the way from an editor to the segment
 * forms: it is handed a prepared segment editor, starts it, shows the matching form and reports
 * whether OK closed it.
 */
#include "brellix/ui/editors/packet_dialogs.h"

#include <wx/textctrl.h>

#include "brellix/ui/views/xlist.h"

namespace blxui {

using namespace blx::editors;

CPktMsgEditDialog::CPktMsgEditDialog(wxWindow* parent, CPktMsgEditDlg& editor, unsigned codePage)
    : FormDialog(parent, editor.Caption(), editor, codePage) {
  AddChoice(CPktMsgEditDlg::kFormat, "Format");
  BeginRow();
  AddChoice(CPktMsgEditDlg::kControlChars, "", 130);
  AddButton(CPktMsgEditDlg::kAdd, "Add");
  AddButton(CPktMsgEditDlg::kDel, "Del");
  EndRow();
  AddText(CPktMsgEditDlg::kValue, "Value", 300);
  // Only the format list and the two buttons act at once; picking a control character does nothing
  // until Add or Del is pressed.
  onChange = [&editor](int id) {
    if (id == CPktMsgEditDlg::kFormat) editor.OnSelchangeFormat();
    else if (id == CPktMsgEditDlg::kAdd) editor.OnAdd();
    else if (id == CPktMsgEditDlg::kDel) editor.OnDel();
  };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

// Only OK is wired here, so a new class or format runs no editor code of its own.
CPktMsgLenDialog::CPktMsgLenDialog(wxWindow* parent, CPktMsgLenDlg& editor, unsigned codePage)
    : FormDialog(parent, "Length Edit", editor, codePage) {
  AddChoice(CPktMsgLenDlg::kClass, "Class");
  AddChoice(CPktMsgLenDlg::kFormat, "Format");
  AddText(CPktMsgLenDlg::kValue, "Value", 80);
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CPktMsgChkDialog::CPktMsgChkDialog(wxWindow* parent, CPktMsgChkDlg& editor, unsigned codePage)
    : FormDialog(parent, "Checksum Edit", editor, codePage) {
  AddChoice(CPktMsgChkDlg::kClass, "Class", 160);
  AddChoice(CPktMsgChkDlg::kFormat, "Format");
  AddCheck(CPktMsgChkDlg::kReverse, "Reverse");
  AddText(CPktMsgChkDlg::kValue, "Initial Value", 80);
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

CPktMsgVarEditDialog::CPktMsgVarEditDialog(wxWindow* parent, CPktMsgVarEditDlg& editor, unsigned codePage)
    : FormDialog(parent, editor.Caption(), editor, codePage) {
  using D = CPktMsgVarEditDlg;
  BeginRow();
  AddChoice(D::kFormat, "Format", 100);
  AddCheck(D::kReverse, "Reverse");
  EndRow();
  AddText(D::kValueText, "Variable Value", 300);
  BeginGroup("Variable Property");
  AddChoice(D::kVarFunction, "Function");
  BeginRow();
  AddChoice(D::kVarRegister, "Mapping Register", 130);
  AddText(D::kVarNumber, "", 70);
  EndRow();
  EndGroup();
  BeginGroup("Length Property");
  AddChoice(D::kLenFunction, "Function");
  BeginRow();
  AddChoice(D::kLenRegister, "Mapping Register", 130);
  AddText(D::kLenNumber, "", 70);
  EndRow();
  AddText(D::kConstant, "Constant", 70);
  EndGroup();
  // Any id apart from the two function lists goes to OnChange, so a control added later arrives
  // there without a branch of its own.
  onChange = [&editor](int id) {
    if (id == D::kVarFunction) editor.OnSelchangeVarFunction();
    else if (id == D::kLenFunction) editor.OnSelchangeLenFunction();
    else editor.OnChange(id);
  };
  // Leaving a field is reported apart from changing it, which lets the editor treat finished input
  // differently from input still being typed.
  onLeave = [&editor](int id) { editor.OnKillFocus(id); };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

// OnInitDialog comes first because the form reads the editor while it is being built, the caption
// for example. The editor belongs to the caller, so the edited values outlast the window; false
// covers every way of closing other than OK.
template <typename Dialog, typename Editor>
bool RunSegmentDialog(wxWindow* parent, Editor& editor, unsigned codePage) {
  editor.OnInitDialog();
  Dialog dialog(parent, editor, codePage);
  return dialog.ShowModal() == wxID_OK;
}

// The form opens over the window given to SetParent. Until that is called m_parent is null, and
// the form has no explicit owner.
bool WxSegmentDialogs::Constant(CPktMsgEditDlg& d) {
  return RunSegmentDialog<CPktMsgEditDialog>(m_parent, d, m_codePage);
}
bool WxSegmentDialogs::Length(CPktMsgLenDlg& d) { return RunSegmentDialog<CPktMsgLenDialog>(m_parent, d, m_codePage); }
bool WxSegmentDialogs::Checksum(CPktMsgChkDlg& d) {
  return RunSegmentDialog<CPktMsgChkDialog>(m_parent, d, m_codePage);
}
bool WxSegmentDialogs::Variable(CPktMsgVarEditDlg& d) {
  return RunSegmentDialog<CPktMsgVarEditDialog>(m_parent, d, m_codePage);
}

CPktParamDialog::CPktParamDialog(wxWindow* parent, CPktParamDlg& editor, unsigned codePage)
    : FormDialog(parent, "Packet Edit", editor, codePage) {
  using D = CPktParamDlg;
  swallowEscape = true;
  AddText(D::kName, "Packet Name", 260);
  AddText(D::kView, "Packet View", 460, wxTE_MULTILINE);
  // The packet view holds several lines, so it gets a minimum height of 50 besides its width.
  if (auto* view = FindWindow(D::kView)) view->SetMinSize(wxSize(460, 50));
  // The list works on the editor's own segments, so the editor must outlive the dialog. The width
  // is taken from m_nListWidth at this point and has to be set before construction.
  XList* list = AddList(D::kSegments, editor.Segments(), wxSize(editor.m_nListWidth, 180));
  BeginRow();
  AddButton(D::kUp, "Up");
  AddButton(D::kDown, "Down");
  AddButton(D::kDelete, "Delete");
  EndRow();
  BeginRow();
  BeginGroup("Message", true);
  AddButton(D::kMessageConstant, "Constant");
  AddButton(D::kMessageVariable, "Variable");
  EndGroup();
  BeginGroup("Address", true);
  AddButton(D::kAddressConstant, "Constant");
  AddButton(D::kAddressVariable, "Variable");
  EndGroup();
  BeginGroup("Length", true);
  AddButton(D::kLength, "Add");
  EndGroup();
  EndRow();
  BeginGroup("Checksum", true);
  AddButton(D::kChecksum, "Add");
  AddText(D::kFrom, "No.", 40);
  AddSpin(D::kFromSpin);
  AddText(D::kTo, "~ No.", 40);
  AddSpin(D::kToSpin);
  EndGroup();

  // Shared ending of a list event: Push follows the editor's handler, so that the controls show
  // what the handler changed.
  auto after = [this] { Push(); };
  list->onItemChanged = [&editor, after](int row, bool selected) {
    editor.OnItemChanged(row, selected);
    after();
  };
  // Unlike a selection change, a double click or a key runs Pull before the editor's handler. The
  // order matters: the handler may open a segment form or change the list, and Push afterwards
  // would overwrite typed text that had not been pulled.
  list->onDoubleClick = [this, &editor](int row, int column) {
    Pull();
    editor.OnDblClk(row, column);
    Push();
  };
  list->onKeyDown = [this, &editor](int key) {
    Pull();
    editor.OnKeyDown(key);
    Push();
  };
  // The buttons are not told apart here; OnButton gets the id and has to do that itself.
  onChange = [&editor](int id) { editor.OnButton(id); };
  // The form has just two spin controls, so any id other than kFromSpin means the upper end of the
  // range. The editor's return value goes back to FormDialog.
  onSpin = [&editor](int id, int delta) {
    return id == D::kFromSpin ? editor.OnDeltaposFrom(delta) : editor.OnDeltaposTo(delta);
  };
  onOK = [&editor] { return editor.OnOK(); };
  Finish();
}

}  // namespace blxui
