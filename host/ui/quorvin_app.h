// The host program's application object: start-up order, the module
// libraries and their templates, the open-module list, and shut-down.
#pragma once

#include <wx/app.h>
#include <wx/docview.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/core/configure_model.h"
#include "host/core/host_command_line.h"
#include "common/core/app/instance_guard.h"
#include "common/ui/modal_tooltips.h"
#include "host/core/module_registry.h"
#include "host/core/module_table.h"

namespace qrv::host {

class CMainFrame;

// Whether start-up ended before the message loop, and the exit code then.
bool StartEndedEarly();
int StartFailureCode();

class CQuorvinApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;

  int LanguageId() const { return m_languageId; }
  const std::optional<ToolStart>& ToolStartFields() const { return m_toolStart; }

  // The module table as the file holds it now.
  const ModuleTable& Modules();
  OpenModuleList& OpenModules() { return m_openModules; }
  ChosenModules& Chosen() { return m_chosen; }
  const ModuleLibraries& Libraries() const { return m_libraries; }

  // True when the module of code is open afterwards (already, or now).
  bool OpenModuleByCode(const std::string& code);
  std::string GetModuleNameByCode(const std::string& code) { return Modules().NameByCode(code); }
  std::string GetModuleCodeByName(const std::string& name) { return Modules().CodeByName(name); }

  int CountOpenDocuments() const;
  // Every open document, the last document of the last template first.
  std::vector<wxDocument*> GetOpenDocuments() const;
  bool IsOpenDocument(wxDocument* doc) const;

  // Shows a fatal text: a message box, or stderr when QRV_NONINTERACTIVE is set.
  static void ShowFatal(const std::string& text);

 private:
  bool CheckInstanceLimit();
  void ShowSplash();
  void RegisterModuleTemplates();
  void ApplyToolStart(CMainFrame& frame);
  int CurrentLinkType();
  void OnHostMessage(wxThreadEvent& event);

  std::unique_ptr<InstanceGuard> m_guard;
  // No tooltip stays above a modal dialog (message boxes, choosers, sheets).
  qrv::ui::ModalTooltipHider m_tooltipHider;
  std::optional<ToolStart> m_toolStart;
  int m_languageId = 1033;
  int m_toolStartLinkType = 0;
  ModuleTable m_moduleTable;
  ModuleLibraries m_libraries;
  // Each module library maps straight to the template it returned.
  std::map<const ModuleLibrary*, wxDocTemplate*> m_moduleTemplates;
  OpenModuleList m_openModules;
  ChosenModules m_chosen;
  wxDocManager* m_docManager = nullptr;
};

}  // namespace qrv::host

wxDECLARE_APP(qrv::host::CQuorvinApp);
