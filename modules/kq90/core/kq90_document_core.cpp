#include "modules/kq90/core/kq90_document_core.h"

#include <arpa/inet.h>

#include "modules/framework/core/document/string_table.h"
#include "modules/kq90/core/kq90_profile.h"
#include "platform/file_util.h"

namespace kq90 {

CQRVDllDocCore::CQRVDllDocCore(fw::DocumentServices services, ProbeLink& probe, HostLink& host)
    : fw::ModuleDocumentCore(kq90::Profile(), services),
      m_host(host),
      m_search(Nodes(), probe, host, services.ui, services.progress) {}

bool CQRVDllDocCore::OnCommand(int commandId) {
  if (commandId == ID_SEARCH_KQ90 || commandId == ID_IP_SEARCH_KQ90) {
    // Both search the address the host's library holds; the IP search makes
    // sure the module's settings folder exists first.
    if (commandId == ID_IP_SEARCH_KQ90) platform::MakeDirectories(Services().ipListFolder);
    SearchModules();
    updateAllViews();
    return true;
  }
  return fw::ModuleDocumentCore::OnCommand(commandId);
}

void CQRVDllDocCore::SearchModules() {
  Services().ui.SetWaitCursor(true);
  Nodes().Clear();
  Services().progress.ForgetCancel();
  const std::uint32_t remote = m_host.GetRemoteIPAddr();
  m_search.BroadcastSearch();
  m_host.SetRemoteIPAddr(htonl(remote));
  // A search the user cancelled keeps what it found and says nothing more.
  if (Nodes().Count() == 0 && !Services().progress.UserCancelled()) {
    const fw::ModuleMessage m = fw::MessageFor(Profile(), fw::IDS_NOTHING_FOUND, fw::NothingFoundText(kModuleName));
    Services().ui.MessageBox(m.id, m.text);
    Services().host.AppendOutput(m.text);
  }
  if (Nodes().Count() > 1) SortNodesByIp();
  MarkNodesPresent();
  AddFoundIPsToList();
  Services().ui.SetWaitCursor(false);
}

bool CQRVDllDocCore::OpenNode(int index) {
  if (index < 0 || index >= Nodes().Count()) return false;
  Nodes().SetCurrentIndex(index);
  Nodes()[index].selected = 1;
  return true;
}

}  // namespace kq90
