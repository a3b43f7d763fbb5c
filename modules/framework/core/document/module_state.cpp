// The module's state in the host's project: the node count, then per node
// its selected flag, its header and its block 0. Other blocks are read from
// the device again when the node is opened.
#include <string>
#include <vector>

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"
#include "platform/archive.h"

namespace fw {

bool ModuleDocumentCore::Serialize(platform::ArchiveWriter& ar) const {
  ar.WriteI32(m_nodes.Count());
  for (int i = 0; i < m_nodes.Count(); ++i) {
    const NodeRecord& node = m_nodes[i];
    ar.WriteI32(node.selected);
    node.header.Serialize(ar);
    auto b0 = node.Block(0);
    ar.WriteBytes(b0.data(), b0.size());
  }
  return true;
}

bool ModuleDocumentCore::Serialize(platform::ArchiveReader& ar) {
  const std::int32_t count = ar.ReadI32();
  const std::size_t perNode = 4 + RequestHeader::kSize + m_profile.FindBlock(0)->size;
  if (ar.Failed() || count < 0 || count > NodeTable::kMaxNodes ||
      ar.Remaining() < static_cast<std::size_t>(count) * perNode)
    return false;
  // Parse everything first so a bad state leaves the table as it was.
  std::vector<NodeRecord> loaded;
  for (int i = 0; i < count; ++i) {
    NodeRecord node(m_profile);
    node.selected = ar.ReadI32();
    node.header.Serialize(ar);
    auto b0 = node.Block(0);
    ar.ReadBytes(b0.data(), b0.size());
    loaded.push_back(std::move(node));
  }
  if (ar.Failed()) return false;
  for (int i = 0; i < count; ++i) {
    m_nodes[i] = std::move(loaded[i]);
    m_nodes.SetFirmwareNumber(i, FirmwareNumber(m_nodes[i].header.FirmwareVersion()));
  }
  m_nodes.SetCount(count);
  return true;
}

bool ModuleDocumentCore::LoadFromHost() {
  const std::vector<std::uint8_t> bytes = m_s.state.Get();
  platform::ArchiveReader ar(bytes);
  if (!Serialize(ar)) {
    m_s.ui.MessageBox(IDS_NONE, "The stored " + m_profile.name +
                                    " state does not fit the module and was not loaded");
    return false;
  }
  MarkNodesPresent();
  return true;
}

bool ModuleDocumentCore::StoreToHost() {
  platform::ArchiveWriter ar;
  Serialize(ar);
  MarkNodesPresent();
  const auto& bytes = ar.Bytes();
  if (bytes.size() > kStateBufferCapacity || !m_s.state.Set(bytes.data(), bytes.size())) {
    m_s.ui.MessageBox(IDS_NONE, "The state of " + std::to_string(m_nodes.Count()) + " " +
                                    m_profile.name +
                                    " nodes does not fit the project and was not stored");
    return false;
  }
  return true;
}

}  // namespace fw
