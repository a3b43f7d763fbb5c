// The editors the list views open, on the screen: the program's answer to
// ViewDialogs. Every editor is modal over the main frame and works on the
// parts it names of the view's project.
#pragma once

#include <wx/window.h>

#include <functional>

#include "brellix/core/editors/bacnet_editors.h"
#include "brellix/core/editors/command_editors.h"
#include "brellix/core/editors/group_selection.h"
#include "brellix/core/editors/mod_param_dlg.h"
#include "brellix/core/editors/modadv_editors.h"
#include "brellix/core/editors/packet_editor.h"
#include "brellix/core/views/view_dialogs.h"

namespace blx {
struct ProjectParts;
}

namespace blxui {

class EditorDialogs : public blx::views::ViewDialogs {
 public:
  // The parts of each editor a view opens; the BACnet object list that
  // Module Edit opens pastes through the clipboard.
  struct Parts {
    blx::CModParamDlg::Parts modParam;
    blx::CBLXParamDlg::Parts blxParam;
    blx::editors::CBACnetObjDlg::Parts bacnetObjects;
    blx::Clipboard* clipboard;
    blx::editors::CGroupParamDlg::Parts groupParam;
    blx::editors::CCmdParamDlg::Parts cmdParam;
    blx::editors::CPktParamDlg::Parts pktParam;
    blx::editors::SequenceGroupPicker::Parts groupPicker;
    blx::editors::CFormCOMStatusDlg::Parts comStatus;
  };
  // Each editor's parts picked from the whole project (editor_picks.h).
  static Parts PartsOf(blx::ProjectParts& project);

  EditorDialogs(const Parts& parts, wxWindow* parent, unsigned codePage)
      : m_parts(parts), m_parent(parent), m_codePage(codePage) {}

  bool ModParam(blx::views::ModParamData& data) override;
  bool GroupParam(std::string& idText, std::string& name) override;
  bool CmdParam(int groupList, int group, int row, blx::views::CmdParamResult& result) override;
  bool PktParam(int series, int packet, int kind) override;
  bool DevGrpSel(std::vector<std::uint16_t>& groups, std::vector<std::uint16_t>& errorGroups) override;
  bool DevErrGrpSel(std::uint16_t& errorGroup) override;
  bool BLXParam(blx::views::BLXParamData& data) override;
  bool ComStatus(std::string& startText) override;
  void HexView(const std::vector<std::uint8_t>& bytes) override;

 private:
  // The plain box of an editor that cannot open.
  void Refuse(const std::string& text);
  // The editors' owner: the main frame, else (lost to another X client,
  // its close waiting for the work to end) the window in front.
  wxWindow* Owner() const;

  Parts m_parts;
  wxWindow* m_parent;
  unsigned m_codePage;
};

// Makes every list view of the program open these editors over the main
// frame, and adds the test-script command
//   editorbacnet <map>       open the BACnet object list of a map of the active project
// (the editors' other commands are the automation library's: editor_script.cpp).
// activeProject: the parts of the main frame's active project, null without one.
void InstallEditorDialogs(wxWindow* mainFrame, std::function<blx::ProjectParts*()> activeProject);

}  // namespace blxui
