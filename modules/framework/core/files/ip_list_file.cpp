// IPList.ini in the module's Config folder: every device address ever found
// is appended once; nothing is removed.
#include <string>
#include <vector>

#include "common/core/net/ip_list_file.h"
#include "common/core/text/write_failure.h"
#include "modules/framework/core/document/module_document_core.h"
#include "platform/file_util.h"

namespace fw {

void ModuleDocumentCore::AddFoundIPsToList() {
  std::vector<std::uint32_t> addresses;
  for (int i = 0; i < m_nodes.Count(); ++i) addresses.push_back(m_nodes[i].IpAddress());
  const std::string path = platform::JoinPath(m_s.ipListFolder, "IPList.ini");
  qrv::WriteFailures writes;
  if (!writes.Run(path, [&] { return qrv::AppendToIPList(path, addresses); })) {
    ShowWriteFailure(m_s.ui, path, writes.Reason());
  }
}

}  // namespace fw
