// The KQ-90 document core (CQRVDllDoc's behaviour): the framework's node
// table, module commands and module state over KQ-90's 108-byte records,
// with its own search. It opens no property sheet.
#pragma once

#include "modules/framework/core/document/module_document_core.h"
#include "modules/kq90/core/search_links.h"
#include "modules/kq90/core/slot_search.h"

namespace kq90 {

inline constexpr int ID_SEARCH_KQ90 = 30001;     // "Search KQ-90 module"
inline constexpr int ID_IP_SEARCH_KQ90 = 30002;  // "IP search KQ-90 module"

class CQRVDllDocCore : public fw::ModuleDocumentCore {
 public:
  CQRVDllDocCore(fw::DocumentServices services, ProbeLink& probe, HostLink& host);

  bool OnCommand(int commandId) override;
  // Empties the table, searches the address the host configured, keeps
  // that address, says when nothing was found, and lists the addresses.
  void SearchModules() override;
  // A node is only chosen: KQ-90 reads nothing from it.
  bool OpenNode(int index) override;

  HostLink& Host() { return m_host; }
  SlotSearch& Search() { return m_search; }

 private:
  HostLink& m_host;
  SlotSearch m_search;
};

}  // namespace kq90
