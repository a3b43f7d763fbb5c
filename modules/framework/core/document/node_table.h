// The devices a module document found: up to 254 records in table order,
// the node the sheet and pages work on, and each node's firmware number.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/framework/core/document/node_record.h"

namespace fw {

class NodeTable {
 public:
  // Room for 255 records; the last is never filled by a search or a load
  // (modules with parameter dispatch keep a template there).
  static constexpr int kCapacity = 255;
  static constexpr int kMaxNodes = 254;
  static constexpr int kTemplateIndex = 254;

  explicit NodeTable(const ModuleProfile& profile);

  int Count() const { return m_count; }
  void Clear() { m_count = 0; }
  NodeRecord& operator[](int index) { return m_records.at(index); }
  const NodeRecord& operator[](int index) const { return m_records.at(index); }

  int CurrentIndex() const { return m_current; }
  void SetCurrentIndex(int index) { m_current = index; }
  // The current node, or null when none is chosen.
  NodeRecord* Current();

  int FirmwareNumberOf(int index) const { return m_firmware.at(index); }
  void SetFirmwareNumber(int index, int number) { m_firmware.at(index) = number; }

  int FindMac(const MacAddress& mac) const;
  // Appends a node with this header and block 0 (the bytes given, the rest
  // zero). False when the table is full.
  bool Append(const RequestHeader& header, const std::uint8_t* block0, std::size_t length);
  // Resets every record (header and blocks), as a new document does.
  void ResetAll();
  void SetCount(int count) { m_count = count; }

 private:
  std::vector<NodeRecord> m_records;
  std::vector<int> m_firmware;
  int m_count = 0;
  int m_current = -1;
};

}  // namespace fw
