// The application's module registry: opening a module by its code and
// walking the open documents.
#include "host/core/host_paths.h"
#include "host/ui/main_frame.h"
#include "host/ui/quorvin_app.h"

namespace qrv::host {
namespace {

// A new, untitled document of one template, with its view and frame.
wxDocument* CreateModuleDocument(wxDocTemplate* module) {
  wxDocument* doc = module->CreateDocument(wxString(), wxDOC_NEW);
  if (!doc) return nullptr;
  doc->SetDocumentName(module->GetDocumentName());
  if (!doc->OnNewDocument()) {
    // In wx, deleting the last view deletes the document as well, so doc must not be touched after
    // this call.
    doc->DeleteAllViews();
    return nullptr;
  }
  return doc;
}

}  // namespace

// Reads the file again at each call and overwrites the one stored table. The returned reference
// then shows the new contents, so don't keep pointers to its entries across calls.
const ModuleTable& CQuorvinApp::Modules() {
  m_moduleTable = ModuleTable::Load(ModulesIniPath());
  return m_moduleTable;
}

bool CQuorvinApp::OpenModuleByCode(const std::string& code) {
  ModuleOpenPlan plan = PlanModuleOpen(code, CurrentLinkType(), Modules(), m_libraries,
                                       m_openModules);
  if (plan.decision == OpenDecision::AlreadyOpen) return true;
  if (plan.decision != OpenDecision::OpenNow) return false;
  auto made = m_moduleTemplates.find(plan.library);
  if (made == m_moduleTemplates.end()) return false;  // its library returned no template
  wxDocument* doc = CreateModuleDocument(made->second);
  if (!doc) return false;  // nothing opened, so nothing is listed
  // Listed after the document exists, so that a failed open can be tried again instead of being
  // reported as already open.
  m_openModules.Add(plan.entry.library, code);
  CMainFrame* main = MainFrame();
  wxView* view = doc->GetFirstView();
  wxWindow* frame = view ? view->GetFrame() : nullptr;
  // The device tree entry is optional: without a main window or a view frame the module still
  // counts as opened.
  if (main && frame) {
    main->AddModuleToDeviceTree(frame, wxString::FromUTF8(plan.entry.name),
                                wxString::FromUTF8(plan.entry.networkType));
  }
  return true;
}

int CQuorvinApp::CountOpenDocuments() const {
  return m_docManager ? static_cast<int>(m_docManager->GetDocuments().GetCount()) : 0;
}

// Inserting at the front reverses the walk: if the first template has documents a and b and the
// second has c, the result grows from a to b, a and then c, b, a.
std::vector<wxDocument*> CQuorvinApp::GetOpenDocuments() const {
  std::vector<wxDocument*> docs;
  if (!m_docManager) return docs;
  for (wxObject* object : m_docManager->GetTemplates()) {
    auto* templ = static_cast<wxDocTemplate*>(object);
    for (wxObject* item : m_docManager->GetDocuments()) {
      auto* doc = static_cast<wxDocument*>(item);
      if (doc->GetDocumentTemplate() == templ) docs.insert(docs.begin(), doc);
    }
  }
  return docs;
}

// Compares pointers without reading through doc, so it can be asked about a document that is
// already closed.
bool CQuorvinApp::IsOpenDocument(wxDocument* doc) const {
  return m_docManager && m_docManager->GetDocuments().Member(doc);
}

}  // namespace qrv::host
