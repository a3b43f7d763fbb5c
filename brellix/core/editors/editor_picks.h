// The parts each editor names, picked from all of an open project's parts
// (ProjectParts): the one place that knows which part of the project an
// editor's reference is, for every maker of an editor on a whole project
// (the program's editors, the views' and the module dialogs' makers, the
// tests). The editors themselves know only their own parts.
//   CBLXInfoDlg dialog(PartsFor<CBLXInfoDlg>(project.Parts()));
#pragma once

#include "brellix/core/editors/bacnet_editors.h"
#include "brellix/core/editors/blx_info_dlg.h"
#include "brellix/core/editors/command_editors.h"
#include "brellix/core/editors/fast_modadv_dlg.h"
#include "brellix/core/editors/group_selection.h"
#include "brellix/core/editors/mod_param_dlg.h"
#include "brellix/core/editors/modadv_editors.h"
#include "brellix/core/editors/modadv_lists.h"
#include "brellix/core/editors/module_select_dlg.h"
#include "brellix/core/editors/packet_editor.h"
#include "brellix/core/editors/segment_editors.h"
#include "brellix/core/project_parts.h"

namespace blx {

// Only the editors' Parts below have a pick.
template <class EditorParts>
EditorParts PickParts(ProjectParts& project);

// The parts the editor names (an editor that shares its base's parts picks
// those).
template <class Editor>
typename Editor::Parts PartsFor(ProjectParts& project) {
  return PickParts<typename Editor::Parts>(project);
}

template <>
CBLXInfoDlg::Parts PickParts<CBLXInfoDlg::Parts>(ProjectParts& project);
template <>
CBLXParamDlg::Parts PickParts<CBLXParamDlg::Parts>(ProjectParts& project);
template <>
CModParamDlg::Parts PickParts<CModParamDlg::Parts>(ProjectParts& project);
template <>
ModuleSelectDlg::Parts PickParts<ModuleSelectDlg::Parts>(ProjectParts& project);
template <>
editors::CBACnetParamDlg::Parts PickParts<editors::CBACnetParamDlg::Parts>(ProjectParts& project);
template <>
editors::CBACnetObjDlg::Parts PickParts<editors::CBACnetObjDlg::Parts>(ProjectParts& project);
template <>
editors::CCmdParamDlg::Parts PickParts<editors::CCmdParamDlg::Parts>(ProjectParts& project);
template <>
editors::CGroupParamDlg::Parts PickParts<editors::CGroupParamDlg::Parts>(ProjectParts& project);
template <>
editors::CFastModAdvDlg::Parts PickParts<editors::CFastModAdvDlg::Parts>(ProjectParts& project);
template <>
editors::SequenceGroupPicker::Parts PickParts<editors::SequenceGroupPicker::Parts>(ProjectParts& project);
template <>
editors::CFormCOMStatusDlg::Parts PickParts<editors::CFormCOMStatusDlg::Parts>(ProjectParts& project);
template <>
editors::CFormCOMRWDlg::Parts PickParts<editors::CFormCOMRWDlg::Parts>(ProjectParts& project);
template <>
editors::ModAdvItemList::Parts PickParts<editors::ModAdvItemList::Parts>(ProjectParts& project);
template <>
editors::CPktParamDlg::Parts PickParts<editors::CPktParamDlg::Parts>(ProjectParts& project);
template <>
editors::CPktMsgEditDlg::Parts PickParts<editors::CPktMsgEditDlg::Parts>(ProjectParts& project);
template <>
editors::CPktMsgLenDlg::Parts PickParts<editors::CPktMsgLenDlg::Parts>(ProjectParts& project);
template <>
editors::CPktMsgChkDlg::Parts PickParts<editors::CPktMsgChkDlg::Parts>(ProjectParts& project);
template <>
editors::CPktMsgVarEditDlg::Parts PickParts<editors::CPktMsgVarEditDlg::Parts>(ProjectParts& project);

}  // namespace blx
