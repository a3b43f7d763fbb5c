/*
 * Runs each editor a list view can open as one modal round: the caller's values go into a
 * presenter on the stack, a window is shown over it, and results are copied out after OK. Most
 * presenters are initialized before their window is built, because building the window already
 * shows their state. A presenter that cannot open has its message shown instead, and the caller
 * gets false as after Cancel. The maker installed at the end creates one such object per request,
 * bound to a project's parts, the main frame and a code page.
 */
#include "brellix/ui/editors/editor_dialogs.h"

#include <wx/msgdlg.h>

#include <cstdio>
#include <cstdlib>

#include <wx/settings.h>

#include "brellix/core/editors/editor_picks.h"
#include "brellix/ui/editors/bacnet_dialogs.h"
#include "brellix/ui/editors/command_dialogs.h"
#include "brellix/ui/editors/group_dialogs.h"
#include "brellix/ui/editors/mod_param_dlg.h"
#include "brellix/ui/editors/modadv_dialogs.h"
#include "brellix/ui/editors/packet_dialogs.h"
#include "common/core/app/unattended_run.h"
#include "common/ui/box_owner.h"
#include "common/ui/byte_view_ctrl.h"
#include "common/ui/byte_view_dlg.h"
#include "common/ui/script_hook.h"

namespace blxui {

using namespace blx::editors;

// The values are matched to the members of Parts by position, so this list must keep the order in
// which the struct declares them.
EditorDialogs::Parts EditorDialogs::PartsOf(blx::ProjectParts& project) {
  return {blx::PartsFor<blx::CModParamDlg>(project),
          blx::PartsFor<blx::CBLXParamDlg>(project),
          blx::PartsFor<CBACnetObjDlg>(project),
          project.services.clipboard,
          blx::PartsFor<CGroupParamDlg>(project),
          blx::PartsFor<CCmdParamDlg>(project),
          blx::PartsFor<CPktParamDlg>(project),
          blx::PartsFor<SequenceGroupPicker>(project),
          blx::PartsFor<CFormCOMStatusDlg>(project)};
}

wxWindow* EditorDialogs::Owner() const { return qrv::OwnerFor(m_parent); }

void EditorDialogs::Refuse(const std::string& text) {
  // A run without a user (tests) reports the box on stderr instead.
  if (qrv::UnattendedRun()) {
    std::fprintf(stderr, "box: %s\n", text.c_str());
    return;
  }
  qrv::ShowMessageBox(text, "Brellix", wxOK, m_parent);
}

// Mode and index only steer the dialog and are not copied back. The other six values return after
// OK; on Cancel data keeps what it had.
bool EditorDialogs::ModParam(blx::views::ModParamData& data) {
  blx::CModParamDlg dialog(m_parts.modParam);
  dialog.m_nMode = data.mode;
  dialog.m_nSequenceIndex = data.index;
  dialog.m_nExtension = data.leftSideNo;
  dialog.m_nComPort = data.comPort;
  dialog.m_nRack = data.rack;
  dialog.m_nSlot = data.slot;
  dialog.m_strGroupListName = data.groupListName;
  dialog.m_strName = data.name;
  if (!ShowModParam(Owner(), dialog)) return false;
  data.leftSideNo = dialog.m_nExtension;
  data.comPort = dialog.m_nComPort;
  data.rack = dialog.m_nRack;
  data.slot = dialog.m_nSlot;
  data.groupListName = dialog.m_strGroupListName;
  data.name = dialog.m_strName;
  return true;
}

bool EditorDialogs::BLXParam(blx::views::BLXParamData& data) {
  blx::CBLXParamDlg dialog(m_parts.blxParam);
  dialog.m_nModuleIndex = data.index;
  dialog.m_nExtension = data.leftSideNo;
  dialog.m_nRack = data.rack;
  dialog.m_nSlot = data.slot;  // the slot index in; the slot (index + 1) out
  dialog.m_nModelIndex = data.model;
  dialog.m_wFirmware = static_cast<std::uint16_t>(data.firmware);
  dialog.m_strName = data.name;
  // The mapping holds four pairs, address first: k = 2 takes the address from mapping[4] and the
  // quantity from mapping[5]. The loop after OK must use the same order.
  for (std::size_t k = 0; k < 4; ++k) {
    dialog.m_strAddress[k] = data.mapping[2 * k];
    dialog.m_strQuantity[k] = data.mapping[2 * k + 1];
  }
  dialog.m_strNetwork = data.networkNumber;
  // The object list's changes go straight to the project, whatever BLX Edit ends with.
  if (!ShowBlxParam(Owner(), dialog, [this](wxWindow* owner, int index) {
        // The list opens over the window handed to the callback, not over Owner(), so that it
        // belongs to the dialog whose button opened it.
        ShowBACnetObjects(owner, m_parts.bacnetObjects, m_parts.clipboard, index, m_codePage);
      }))
    return false;
  data.leftSideNo = dialog.m_nExtension;
  data.rack = dialog.m_nRack;
  data.slot = dialog.m_nSlot;
  data.model = dialog.m_nModelIndex;
  data.firmware = dialog.m_wFirmware;
  data.name = dialog.m_strName;
  for (std::size_t k = 0; k < 4; ++k) {
    data.mapping[2 * k] = dialog.m_strAddress[k];
    data.mapping[2 * k + 1] = dialog.m_strQuantity[k];
  }
  data.networkNumber = dialog.m_strNetwork;
  return true;
}

// The same two strings are preset and result. They are written after OK, so a cancelled edit
// leaves the caller's texts alone.
bool EditorDialogs::GroupParam(std::string& idText, std::string& name) {
  CGroupParamDlg editor(m_parts.groupParam);
  editor.SetGroupId(idText);
  editor.SetGroupName(name);
  CGroupParamDialog dialog(Owner(), editor, m_codePage);
  if (dialog.ShowModal() != wxID_OK) return false;
  idText = editor.GroupIdText();
  name = editor.GroupName();
  return true;
}

// The three indexes say which command the presenter loads. Through result come just the two goto
// texts and the two packet choices.
bool EditorDialogs::CmdParam(int groupList, int group, int row, blx::views::CmdParamResult& result) {
  CCmdParamDlg editor(m_parts.cmdParam);
  editor.m_nGroupListIndex = groupList;
  editor.m_nGroupIndex = group;
  editor.m_nCmdIndex = row;
  // This must run before the window is built, since the window's constructor reads the choices and
  // texts from the presenter. On false there is nothing to show but the closing message.
  if (!editor.OnInitDialog()) {
    Refuse(editor.CloseMessage());
    return false;
  }
  CCmdParamDialog dialog(Owner(), editor, m_codePage);
  if (dialog.ShowModal() != wxID_OK) return false;
  result.successGoto = editor.SuccessGotoText();
  result.failGoto = editor.FailGotoText();
  result.sendIndex = editor.m_nSendPacketChoice;
  result.recvIndex = editor.m_nRecvPacketChoice;
  return true;
}

bool EditorDialogs::PktParam(int series, int packet, int kind) {
  // The presenter needs its segment dialogs at construction, when there is no window yet. They are
  // therefore declared first, which also makes them outlive the presenter, and get their parent
  // further down.
  WxSegmentDialogs segments(m_codePage);
  CPktParamDlg editor(m_parts.pktParam, segments);
  editor.m_nSeries = series;
  editor.m_nPacketIndex = packet;
  editor.m_nPacketKind = kind;
  // The presenter has no window to ask for the scroll bar's width, so it gets the number before it
  // initializes.
  editor.m_nScrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_parent);
  if (!editor.OnInitDialog()) {
    Refuse(editor.CloseMessage());
    return false;
  }
  CPktParamDialog dialog(Owner(), editor, m_codePage);
  // From here on segment dialogs open over the packet dialog; it has to be set before the modal
  // loop starts.
  segments.SetParent(&dialog);
  return dialog.ShowModal() == wxID_OK;
}

// Both vectors are output: their content on entry is not handed to the presenter, and OK replaces
// them whole.
bool EditorDialogs::DevGrpSel(std::vector<std::uint16_t>& groups, std::vector<std::uint16_t>& errorGroups) {
  CDevGrpSelDlg editor(m_parts.groupPicker);
  editor.m_nScrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_parent);
  if (!editor.OnInitDialog()) {
    Refuse(editor.CloseMessage());
    return false;
  }
  CDevGrpSelDialog dialog(Owner(), editor, m_codePage);
  if (dialog.ShowModal() != wxID_OK) return false;
  groups = editor.m_groups;
  errorGroups = editor.m_errorGroups;
  return true;
}

bool EditorDialogs::DevErrGrpSel(std::uint16_t& errorGroup) {
  CDevErrGrpSelDlg editor(m_parts.groupPicker);
  editor.m_nScrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_parent);
  // Unlike the two lists of DevGrpSel, the current error group is an input too and has to be set
  // before OnInitDialog.
  editor.m_nErrorGroupId = errorGroup;
  if (!editor.OnInitDialog()) {
    Refuse(editor.CloseMessage());
    return false;
  }
  CDevErrGrpSelDialog dialog(Owner(), editor, m_codePage);
  if (dialog.ShowModal() != wxID_OK) return false;
  errorGroup = editor.m_nErrorGroupId;
  return true;
}

bool EditorDialogs::ComStatus(std::string& startText) {
  CFormCOMStatusDlg editor(m_parts.comStatus);
  // The start text goes in before OnInitDialog so that the presenter has it while initializing.
  editor.SetText(CFormCOMStatusDlg::kStart, startText);
  editor.OnInitDialog();
  CFormCOMStatusDialog dialog(Owner(), editor, m_codePage);
  if (dialog.ShowModal() != wxID_OK) return false;
  startText = editor.StartText();
  return true;
}

void EditorDialogs::HexView(const std::vector<std::uint8_t>& bytes) {
  qrv::CHexEditDlg dialog(qrv::BoxOwner());  // above the window it was opened from
  // An empty vector is passed as length 0, and its data() may then be null.
  dialog.View()->SetData(bytes.data(), static_cast<int>(bytes.size()));
  dialog.ShowModal();
}

// The main frame is captured as a plain pointer by both the maker and the script command, so it
// must outlive their use.
void InstallEditorDialogs(wxWindow* mainFrame, std::function<blx::ProjectParts*()> activeProject) {
  blx::views::SetViewDialogsMaker(
      [mainFrame](blx::ProjectParts* project, unsigned codePage) -> std::unique_ptr<blx::views::ViewDialogs> {
        // Without a project there are no parts to edit, so the view gets no dialogs object and has
        // to expect null.
        if (!project) return nullptr;
        return std::make_unique<EditorDialogs>(EditorDialogs::PartsOf(*project), mainFrame, codePage);
      });
  // A map's object list straight from a test script (a user opens it from
  // BLX Edit's Edit).
  qrv::ScriptHook::Add("editorbacnet", [mainFrame, activeProject](const std::string& map) {
    blx::ProjectParts* project = activeProject();
    // The argument is used as the map's index: "3" gives 3, and a text that does not start with a
    // number gives 0.
    const int index = std::atoi(map.c_str());
    // Later: the modal run must not hold the script's turn.
    if (project)
      mainFrame->CallAfter([mainFrame, project, index] {
        ShowBACnetObjects(mainFrame, blx::PartsFor<CBACnetObjDlg>(*project), project->services.clipboard, index, 0);
      });
  });
}

}  // namespace blxui
