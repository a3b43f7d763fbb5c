// What each module position of the project uses, as the hardware views and
// the module dialogs show it: the module and group list names and the
// ports' use ("Seq", "MODAdv") per Kesto position or per rack slot, with
// the counts read from the imported hardware.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/core/text/string_array.h"

namespace blx {

class ProjectRecords;
struct HardwareState;

class SlotSummary {
 public:
  SlotSummary(ProjectRecords& records, HardwareState& hw) : m_records(records), m_hw(hw) {}
  // The Kesto positions' texts (0 module, 1 group list, 2 and 3 the ports).
  const meStringArray& KestoSlotSummary(int text) const { return m_kesto[static_cast<std::size_t>(text)]; }
  // A rack slot's text (rack and slot 1-based); empty outside the racks.
  const std::string& RackSlotSummary(int rack, int slot, int text) const;
  void RefreshSlotSummary();
  void ClearKesto();
  // Empties the hardware table (rack types and slots) and the racks' texts.
  void ResetHardwareTable();
  int CountUsedSlots() const;
  int CountEmptySlotNames(int rack, int text) const;
  bool IsSynchIdConfigured(std::uint16_t syncId) const;
  // The hardware file's port settings of the slot of a group list.
  void ReadSlotPortSettings(int groupList);

 private:
  ProjectRecords& m_records;
  HardwareState& m_hw;
  std::array<meStringArray, 4> m_kesto;
  std::array<std::array<std::array<std::string, 4>, 32>, 8> m_racks;
};

}  // namespace blx
