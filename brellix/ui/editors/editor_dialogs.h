// The editors the list views open, on the screen: the program's answer to
// ViewDialogs. Every editor is modal over the main frame and works on the
// view's project.
#pragma once

#include <wx/window.h>

#include <functional>

#include "brellix/core/project_parts.h"
#include "brellix/core/views/view_dialogs.h"

namespace blxui {

class EditorDialogs : public blx::views::ViewDialogs {
 public:
  EditorDialogs(blx::ProjectParts& project, wxWindow* parent, unsigned codePage)
      : m_project(project), m_parent(parent), m_codePage(codePage) {}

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

  blx::ProjectParts& m_project;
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
