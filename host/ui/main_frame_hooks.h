// Where the link, search, project, language and About code plugs into the
// main frame. FrameHooks() fills them once, on its first call, from the
// files that provide them (the Add... functions below, called in
// main_frame_hooks.cpp); an empty hook leaves the frame's minimal default in
// place.
#pragma once

#include <wx/event.h>

#include <functional>
#include <string>

#include "host/core/startup.h"

class wxMenu;

namespace qrv::host {

class CMainFrame;

struct MainFrameHooks {
  using FrameAction = std::function<void(CMainFrame&)>;
  using UpdateRule = std::function<void(CMainFrame&, wxUpdateUIEvent&)>;

  // Runs at the end of the frame's creation: read QRV.ini, query the
  // manager's port, apply the link settings, refresh the status panes.
  FrameAction onCreated;
  // After a start by another tool: take over its link fields and apply them.
  std::function<void(CMainFrame&, const ToolStartLink&)> applyToolStartLink;
  // The current link type (0 serial, 1 Ethernet, 2 manager) for the module table.
  std::function<int(CMainFrame&)> linkType;

  FrameAction commSetting;   // 15300
  FrameAction search;        // 15250
  FrameAction ipSearch;      // 15251
  UpdateRule updateSearch;   // enabling of 15250 and 15251
  FrameAction statusRefresh; // WM_STATUS_REFRESH
  FrameAction fileOpen;      // 15351
  FrameAction frameworkOpen; // Ctrl+O
  FrameAction fileSave;      // 15352
  FrameAction fileSaveAs;    // 15353
  std::function<void(CMainFrame&, int id)> siblingTool;  // 15255-15260
  FrameAction about;         // 57664
  FrameAction manual;        // 15400
  FrameAction revisionHistory;  // 15401
  // Fills the Language submenu (15302) and handles its items.
  std::function<void(CMainFrame&, wxMenu* languageMenu)> buildLanguageMenu;
};

// The hooks of the main frame, filled on the first call.
MainFrameHooks& FrameHooks();

// What each part adds to the hooks.
void AddLinkHooks(MainFrameHooks& hooks);         // search_runner.cpp: link, searches, status panes
void AddProjectHooks(MainFrameHooks& hooks);      // project_commands.cpp: File Open, Save, Save As
void AddSiblingToolHooks(MainFrameHooks& hooks);  // sibling_commands.cpp: sibling tools, manual, history
void AddLanguageMenuHook(MainFrameHooks& hooks);  // language_menu.cpp: the Language submenu
void AddAboutHook(MainFrameHooks& hooks);         // about_dialog.cpp: About

}  // namespace qrv::host
