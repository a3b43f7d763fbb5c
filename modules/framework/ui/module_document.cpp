#include "modules/framework/ui/module_document.h"

#include "comm/library_binding.h"
#include "common/ui/wx_host_services.h"
#include "platform/paths.h"

namespace fw::ui {

ModuleDocument::ModuleDocument(const fw::ModuleProfile& profile)
    : m_profile(profile), m_ui(profile.name) {
  Bind(wxEVT_MENU, &ModuleDocument::OnModuleCommand, this, qrv::ID_MODULE_SEARCH,
       qrv::ID_MODULE_STARTED_BY_TOOL);
  // Offered only while the document holds nodes.
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core && m_core->SaveEnabled()); },
       wxID_SAVE);
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& e) { e.Enable(m_core && m_core->SaveEnabled()); },
       wxID_SAVEAS);
}

// The views are gone by now; the link (and a library it bound) goes with it.
ModuleDocument::~ModuleDocument() { ReleaseLink(); }

bool ModuleDocument::OnCreate(const wxString& path, long flags) {
  // The link settings are the host's: the document asks the link for them
  // at every link operation.
  m_link = MakeLink();
  m_core = MakeCore(fw::DocumentServices{*m_link, m_pacer, m_progress, m_ui, qrv::WxHostServices(),
                                         m_state, platform::ProgramFolder() + "/Config"});
  m_core->updateAllViews = [this] { UpdateAllViews(); };
  return wxDocument::OnCreate(path, flags);
}

std::unique_ptr<fw::DeviceLink> ModuleDocument::MakeLink() {
  return std::make_unique<fw::BoundZentlinkLink>(fw::BindZentlinkOrExit(m_ui));
}

std::unique_ptr<fw::ModuleDocumentCore> ModuleDocument::MakeCore(fw::DocumentServices services) {
  return std::make_unique<fw::ModuleDocumentCore>(m_profile, std::move(services));
}

bool ModuleDocument::OnNewDocument() {
  if (!wxDocument::OnNewDocument()) return false;
  // Title, library name and module name agree: the host finds the module by it.
  SetTitle(wxString::FromUTF8(m_profile.name));
  OnChangeFilename(true);
  if (m_core) m_core->OnNewDocument();
  return true;
}

bool ModuleDocument::Save() { return m_core && m_core->OnFileSave(); }

bool ModuleDocument::SaveAs() { return m_core && m_core->OnFileSaveAs(); }

void ModuleDocument::ReleaseLink() {
  m_core.reset();  // before the link it uses
  m_link.reset();
}

void ModuleDocument::OnModuleCommand(wxCommandEvent& event) {
  m_progress.ForgetCancel();
  if (!m_core || !m_core->OnCommand(event.GetId())) {
    event.Skip();
    return;
  }
  // The host reads the answer once the command has returned.
  if (event.GetId() == qrv::ID_MODULE_SEARCH && m_progress.UserCancelled())
    event.SetInt(qrv::kModuleSearchCancelled);
}

}  // namespace fw::ui
