/*
 * Works on 255 records built once from the profile, of which the first m_count are in use, so
 * adding or clearing nodes does not resize the table.
 */
#include "modules/framework/core/document/node_table.h"

#include <algorithm>

namespace fw {

NodeTable::NodeTable(const ModuleProfile& profile)
    : m_records(kCapacity, NodeRecord(profile)), m_firmware(kCapacity, 0) {}

NodeRecord* NodeTable::Current() {
  return (m_current >= 0 && m_current < kCapacity) ? &m_records[m_current] : nullptr;
}

int NodeTable::FindMac(const MacAddress& mac) const {
  for (int i = 0; i < m_count; ++i)
    if (m_records[i].header.Mac() == mac) return i;
  return -1;
}

bool NodeTable::Append(const RequestHeader& header, const std::uint8_t* block0,
                       std::size_t length) {
  if (m_count >= kMaxNodes) return false;
  NodeRecord& node = m_records[m_count];
  // Clear only sets the count to zero, so this slot may still hold an earlier node's blocks.
  node.Reset();
  node.header = header;
  auto b0 = node.Block(0);
  std::copy_n(block0, std::min(length, b0.size()), b0.begin());
  m_firmware[m_count] = FirmwareNumber(header.FirmwareVersion());
  ++m_count;
  return true;
}

// The count and the current index stay as they are.
void NodeTable::ResetAll() {
  for (auto& r : m_records) r.Reset();
  std::fill(m_firmware.begin(), m_firmware.end(), 0);
}

}  // namespace fw
