// The module's state in the host's project: the node count, then per node
// a flag (selected, or present where the module keeps that), its header and
// its block 0. Other blocks are read from the device again when the node is
// opened. A module may archive only the head of block 0; its tail keeps what
// the record held.
#include <algorithm>
#include <string>
#include <vector>

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "platform/archive.h"

namespace fw {

bool ModuleDocumentCore::Serialize(platform::ArchiveWriter& ar) const {
  return SerializeNodes(ar, m_nodes.Count());
}

bool ModuleDocumentCore::SerializeNodes(platform::ArchiveWriter& ar, int count) const {
  count = std::clamp(count, 0, m_nodes.Count());
  ar.WriteI32(count);
  for (int i = 0; i < count; ++i) {
    const NodeRecord& node = m_nodes[i];
    ar.WriteI32(m_profile.stateKeepsPresentFlag ? node.present : node.selected);
    ArchivedHeader(node.header).Serialize(ar);
    const std::vector<std::uint8_t> block0 = ArchivedImage(*m_profile.FindBlock(0), node.Block(0).data());
    ar.WriteBytes(block0.data(), block0.size());
  }
  return true;
}

bool ModuleDocumentCore::Serialize(platform::ArchiveReader& ar) {
  const std::int32_t count = ar.ReadI32();
  const std::size_t block0Bytes = m_profile.FindBlock(0)->ArchivedBytes();
  const std::size_t perNode = 4 + RequestHeader::kSize + block0Bytes;
  if (ar.Failed() || count < 0 || count > NodeTable::kMaxNodes ||
      ar.Remaining() < static_cast<std::size_t>(count) * perNode)
    return false;
  // Parse everything first so a bad state leaves the table as it was.
  std::vector<NodeRecord> loaded;
  for (int i = 0; i < count; ++i) {
    NodeRecord node(m_profile);
    node.selected = ar.ReadI32();
    node.header.Serialize(ar);
    node.header = ArchivedHeader(node.header);
    auto b0 = node.Block(0);
    auto held = m_nodes[i].Block(0);
    std::copy(held.begin() + block0Bytes, held.end(), b0.begin() + block0Bytes);
    ar.ReadBytes(b0.data(), block0Bytes);
    ClearArchiveZeroes(*m_profile.FindBlock(0), b0.data(), block0Bytes);
    SwapArchiveNumbers(*m_profile.FindBlock(0), b0.data(), block0Bytes);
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
  // A project item with no bytes (its document stored none) holds nothing
  // to load; the table stays as it is.
  if (bytes.empty()) return true;
  platform::ArchiveReader ar(bytes);
  if (!Serialize(ar)) {
    m_s.ui.MessageBox(IDS_NONE, "The stored " + m_profile.name +
                                    " state does not fit the module and was not loaded");
    return false;
  }
  MarkNodesPresent();
  // The view may have painted the empty table before the project's state
  // came; it shows the restored nodes only when told.
  updateAllViews();
  return true;
}

bool ModuleDocumentCore::StoreToHost() {
  // As many nodes as the buffer holds, in table order; the rest are named
  // in the output window so the user knows which the project lacks.
  const std::size_t perNode = 4 + RequestHeader::kSize + m_profile.FindBlock(0)->ArchivedBytes();
  const int fitting =
      static_cast<int>(std::min<std::size_t>(m_nodes.Count(), (kStateBufferCapacity - 4) / perNode));
  platform::ArchiveWriter ar;
  SerializeNodes(ar, fitting);
  if (fitting < m_nodes.Count()) {
    std::string dropped;
    for (int i = fitting; i < m_nodes.Count(); ++i) {
      dropped += (i > fitting ? ", " : "") + DottedIpText(m_nodes[i].IpAddress());
    }
    m_s.host.AppendOutput(m_profile.name + ": the project has room for " +
                          std::to_string(fitting) + " nodes; not stored: " + dropped);
  }
  if (m_profile.storeMarksNodesPresent) MarkNodesPresent();
  const auto& bytes = ar.Bytes();
  if (!m_s.state.Set(bytes.data(), bytes.size())) {
    m_s.ui.MessageBox(IDS_NONE, "The state of " + std::to_string(fitting) + " " +
                                    m_profile.name +
                                    " nodes does not fit the project and was not stored");
    return false;
  }
  return fitting == m_nodes.Count();
}

}  // namespace fw
