/*
 * Builds the Parts of each editor from the parts of an open project, with one explicit
 * specialisation per Parts type. PartsFor<Editor>() in the header names Editor::Parts and ends up
 * in one of these. The primary template is only declared, so a new Parts type needs a declaration
 * there and a definition here. Where Parts holds references and bare pointers, as for the command
 * editor, the project has to outlive the editor made on it.
 */
#include "brellix/core/editors/editor_picks.h"

namespace blx {

using namespace editors;

template <>
CBLXInfoDlg::Parts PickParts<CBLXInfoDlg::Parts>(ProjectParts& p) {
  return {p.records, p.areas, p.side, p.services.notifier, p.services.dialogs, p.services.routes};
}

template <>
CBLXParamDlg::Parts PickParts<CBLXParamDlg::Parts>(ProjectParts& p) {
  return {p.records, p.hw, p.slots, p.catalogue, p.services.notifier};
}

template <>
CModParamDlg::Parts PickParts<CModParamDlg::Parts>(ProjectParts& p) {
  return {p.records, p.hw, p.slots, p.services.notifier};
}

template <>
ModuleSelectDlg::Parts PickParts<ModuleSelectDlg::Parts>(ProjectParts& p) {
  return {p.records, p.hw, p.areas, p.services.notifier, p.services.routes};
}

template <>
CBACnetParamDlg::Parts PickParts<CBACnetParamDlg::Parts>(ProjectParts& p) {
  return {p.records, p.services.notifier};
}

template <>
CBACnetObjDlg::Parts PickParts<CBACnetObjDlg::Parts>(ProjectParts& p) {
  return {p.records, p.edits, p.clipboard, p.side, p.services.notifier};
}

template <>
CCmdParamDlg::Parts PickParts<CCmdParamDlg::Parts>(ProjectParts& p) {
  return {p.records, p.names, p.services.notifier};
}

template <>
CGroupParamDlg::Parts PickParts<CGroupParamDlg::Parts>(ProjectParts& p) {
  // The constructor is explicit, so the type is spelled out; a plain braced return would not
  // compile.
  return CGroupParamDlg::Parts(p.services.notifier);
}

template <>
CFastModAdvDlg::Parts PickParts<CFastModAdvDlg::Parts>(ProjectParts& p) {
  // The order is that of the Parts constructor. The notifier and dialogs are pointers and may be
  // null: without dialogs, OnSetup() returns an empty change.
  return {p.records, p.edits, p.clipboard, p.side, p.hw, p.slots, p.areas,
          p.catalogue, p.services.notifier, p.services.dialogs};
}

template <>
SequenceGroupPicker::Parts PickParts<SequenceGroupPicker::Parts>(ProjectParts& p) {
  return {p.records, p.names, p.selection, p.services.notifier};
}

template <>
CFormCOMStatusDlg::Parts PickParts<CFormCOMStatusDlg::Parts>(ProjectParts& p) {
  return {p.records, p.services.notifier};
}

template <>
CFormCOMRWDlg::Parts PickParts<CFormCOMRWDlg::Parts>(ProjectParts& p) {
  return {p.records, p.areas, p.catalogue, p.services.notifier};
}

// CFastModAdvDlg::Parts::Pages() builds the same Parts from the same seven members for its two
// pages, so a part added here has to be added there too.
template <>
ModAdvItemList::Parts PickParts<ModAdvItemList::Parts>(ProjectParts& p) {
  return {p.records, p.edits, p.clipboard, p.side, p.areas, p.catalogue, p.services.notifier};
}

template <>
CPktParamDlg::Parts PickParts<CPktParamDlg::Parts>(ProjectParts& p) {
  return {p.records, p.edits, p.selection, p.texts, p.side, p.hw, p.catalogue, p.services.notifier};
}

template <>
CPktMsgEditDlg::Parts PickParts<CPktMsgEditDlg::Parts>(ProjectParts& p) {
  return {p.texts, p.services.notifier};
}

template <>
CPktMsgLenDlg::Parts PickParts<CPktMsgLenDlg::Parts>(ProjectParts& p) {
  return CPktMsgLenDlg::Parts(p.services.notifier);
}

template <>
CPktMsgChkDlg::Parts PickParts<CPktMsgChkDlg::Parts>(ProjectParts& p) {
  return {p.catalogue, p.services.notifier};
}

template <>
CPktMsgVarEditDlg::Parts PickParts<CPktMsgVarEditDlg::Parts>(ProjectParts& p) {
  return {p.texts, p.hw, p.services.notifier};
}

}  // namespace blx
