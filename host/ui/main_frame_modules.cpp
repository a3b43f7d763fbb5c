// The main frame's side of the module contract: commands to documents,
// state hand-over, the device tree entries and closing notices.
#include <wx/app.h>
#include <wx/wupdlock.h>

#include "common/core/app/host_services.h"
#include "host/core/configure_model.h"
#include "host/core/module_table.h"
#include "host/ui/configure_dialog.h"
#include "host/ui/main_frame.h"
#include "host/ui/quorvin_app.h"

namespace qrv::host {

int CMainFrame::SendModuleCommand(wxDocument* doc, int commandId) {
  // Straight to the document's own handlers: no frame or view routing and
  // no menu item needed. A module that does not handle the id ignores it.
  wxCommandEvent command(wxEVT_MENU, commandId);
  doc->ProcessEvent(command);
  return command.GetInt();
}

void CMainFrame::NotifyModulesAfterSearch() {
  for (wxDocument* doc : wxGetApp().GetOpenDocuments()) {
    // A window destroyed from outside ends the work here: the program closes.
    if (WindowLost()) return;
    // A handler may close documents; skip any that went away meanwhile.
    if (!wxGetApp().IsOpenDocument(doc)) continue;
    if (m_toolStart) SendModuleCommand(doc, ID_MODULE_STARTED_BY_TOOL);
    Update();
    if (!wxGetApp().IsOpenDocument(doc) || WindowLost()) continue;
    // The user's Cancel of one module's search ends the whole search: the
    // modules after it stay open, unsearched.
    if (SendModuleCommand(doc, ID_MODULE_SEARCH) == kModuleSearchCancelled) return;
  }
}

std::optional<std::vector<unsigned char>> CMainFrame::StoreModuleState(wxDocument* doc) {
#ifdef QRV_HAVE_RAVLINK
  SendModuleCommand(doc, ID_MODULE_STORE_STATE);
  std::vector<unsigned char> bytes(CRavlink::kSerializeCapacity);
  int length = m_ravlink.GetSerializeData(bytes.data());
  if (length < 0 || length > CRavlink::kSerializeCapacity) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
#else
  (void)doc;
  return std::nullopt;
#endif
}

bool CMainFrame::LoadModuleState(wxDocument* doc, const std::vector<unsigned char>& bytes) {
#ifdef QRV_HAVE_RAVLINK
  // A state that does not fit is refused before the module sees anything.
  if (bytes.size() > static_cast<std::size_t>(CRavlink::kSerializeCapacity)) return false;
  if (m_ravlink.SetSerializeData(bytes.data(), static_cast<int>(bytes.size())) <= 0 &&
      !bytes.empty()) {
    return false;
  }
  SendModuleCommand(doc, ID_MODULE_LOAD_STATE);
  return true;
#else
  (void)doc;
  (void)bytes;
  return false;
#endif
}

void CMainFrame::AddModuleToDeviceTree(wxWindow* frame, const wxString& moduleName,
                                       const wxString& networkType) {
  m_tree->AddModuleWindow(frame, networkType);
  m_tree->RenameModuleWindow(frame, moduleName);
}

std::vector<wxAuiMDIChildFrame*> CMainFrame::ModuleFrames() const {
  std::vector<wxAuiMDIChildFrame*> frames;
  auto* client = const_cast<CMainFrame*>(this)->GetClientWindow();
  if (!client) return frames;
  for (size_t i = 0; i < client->GetPageCount(); ++i) {
    if (auto* frame = dynamic_cast<wxAuiMDIChildFrame*>(client->GetPage(i))) {
      frames.push_back(frame);
    }
  }
  return frames;
}

void CMainFrame::ActivateModuleWindow(wxWindow* frame) {
  // Tree items may outlive their window for a moment; only live tabs count.
  for (wxAuiMDIChildFrame* child : ModuleFrames()) {
    if (child == frame) {
      wxWindowUpdateLocker noFlicker(this);
      child->Activate();
      return;
    }
  }
}

void CMainFrame::RemoveClosedModule(const wxString& moduleName) {
  // The notice names the module and is sent once its frame is gone. A
  // frame of that name still shown means the module was opened again
  // since, and the notice is stale.
  for (wxAuiMDIChildFrame* child : ModuleFrames()) {
    if (child->GetTitle() == moduleName) return;
  }
  std::string library = LibraryForModuleTitle(moduleName.utf8_string());
  if (!wxGetApp().OpenModules().Remove(library)) return;
  if (wxWindow* window = m_tree->FindWindowByText(moduleName)) m_tree->RemoveModuleWindow(window);
}

void CMainFrame::OnConfigure(wxCommandEvent&) {
  CQuorvinApp& app = wxGetApp();
  app.Chosen().Clear();
  auto groups = BuildConfigureGroups(app.Modules(), app.OpenModules());
  CConfigureDlg dialog(this, groups, app.Chosen());
  if (dialog.ShowModal() != wxID_OK) return;
  const std::vector<std::string> chosen = app.Chosen().Names();
  // As after Search: a Cancel of one module's search ends the searches; the
  // ticked modules still open.
  bool cancelled = false;
  for (const std::string& name : chosen) {
    app.OpenModuleByCode(app.Modules().CodeByName(name));
    if (cancelled) continue;
    for (wxDocument* doc : app.GetOpenDocuments()) {
      if (app.IsOpenDocument(doc) && doc->GetTitle().utf8_string() == name) {
        cancelled = SendModuleCommand(doc, ID_MODULE_SEARCH) == kModuleSearchCancelled || cancelled;
      }
    }
  }
}

}  // namespace qrv::host
