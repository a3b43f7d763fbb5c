/*
 * Keeps short texts per module position in step with the project's records and answers counts and
 * lookups about them. RefreshSlotSummary finds the records by position and writes the texts: eight
 * positions for Kesto, the rack table for Orunel and Ilkara. The rack types in the shared hardware
 * state steer the rack walk, so they must be filled before a refresh. CountEmptySlotNames pairs
 * that state with the texts as the last refresh left them.
 */
#include "brellix/core/slot_summary.h"

#include "brellix/core/hardware_state.h"
#include "brellix/core/project_records.h"

namespace blx {

// An in-range result refers into the table, so a later refresh changes what the caller sees.
const std::string& SlotSummary::RackSlotSummary(int rack, int slot, int text) const {
  static const std::string empty;
  if (rack < 1 || rack > 8 || slot < 1 || slot > 32 || text < 0 || text > 3) return empty;
  return m_racks[static_cast<std::size_t>(rack - 1)][static_cast<std::size_t>(slot - 1)][static_cast<std::size_t>(text)];
}

void SlotSummary::ClearKesto() {
  for (auto& list : m_kesto) list.assign(8, std::string());
}

void SlotSummary::ResetHardwareTable() {
  m_hw.rackTypes.fill(-1);
  for (auto& rack : m_hw.slots) rack.fill(HardwareSlot{});
  // A refresh skips racks of type -1, so their old texts have to be emptied here.
  for (auto& rack : m_racks) {
    for (auto& slot : rack) slot.fill(std::string());
  }
}

int SlotSummary::CountUsedSlots() const {
  int n = 0;
  for (std::size_t r = 0; r < 8; ++r) {
    const int slots = GetRackSlotCount(m_hw.rackTypes[r]);
    for (int s = 0; s < slots; ++s) n += m_hw.slots[r][static_cast<std::size_t>(s)].used == 1 ? 1 : 0;
  }
  return n;
}

int SlotSummary::CountEmptySlotNames(int rack, int text) const {
  if (rack < 1 || rack > 8 || text < 0 || text > 3) return 0;
  const auto r = static_cast<std::size_t>(rack - 1);
  const int slots = GetRackSlotCount(m_hw.rackTypes[r]);
  int n = 0;
  for (int s = 0; s < slots; ++s) {
    const auto si = static_cast<std::size_t>(s);
    if (m_hw.slots[r][si].used == 1 && m_racks[r][si][static_cast<std::size_t>(text)].empty()) ++n;
  }
  return n;
}

// Compares the ids alone; a slot's used mark plays no part.
bool SlotSummary::IsSynchIdConfigured(std::uint16_t syncId) const {
  for (std::size_t r = 0; r < 8; ++r) {
    const int slots = GetRackSlotCount(m_hw.rackTypes[r]);
    for (int s = 0; s < slots; ++s) {
      if (m_hw.slots[r][static_cast<std::size_t>(s)].syncId == syncId) return true;
    }
  }
  return false;
}

void SlotSummary::RefreshSlotSummary() {
  const int family = m_records.Family();
  if (family == kKesto) {
    // The loop assigns names only where a record is found, so stale ones must go first.
    ClearKesto();
    for (int p = 1; p <= 8; ++p) {
      const auto e = static_cast<std::size_t>(p - 1);
      if (BLXCOM* m = m_records.Modules().Get(m_records.Modules().FindBySlot(p))) m_kesto[0][e] = FieldText(m->Name);
      if (GroupList* g = m_records.GroupLists().Get(m_records.GroupLists().FindBySlot(p)))
        m_kesto[1][e] = FieldText(g->Name);
      for (int port = 1; port <= 2; ++port) {
        std::string use;
        // A sequence hides a MODBUS Advance set on the same port; port 1 lands in list 2 and port
        // 2 in list 3.
        if (m_records.Sequences().FindBySlot(p, port) >= 0) {
          use = "Seq";
        } else if (m_records.ModbusAdvances().FindBySlot(p, port) >= 0) {
          use = "MODAdv";
        }
        m_kesto[static_cast<std::size_t>(1 + port)][e] = use;
      }
    }
    return;
  }
  if (family != kOrunel && family != kIlkara) return;
  for (int r = 1; r <= 8; ++r) {
    const auto ri = static_cast<std::size_t>(r - 1);
    if (m_hw.rackTypes[ri] == -1) continue;
    if (family == kIlkara && r != 1) continue;
    // Ilkara walks all 32 slots of rack 1, whatever slot count its type has.
    const int slots = family == kOrunel ? GetRackSlotCount(m_hw.rackTypes[ri]) : 32;
    for (int s = 1; s <= slots; ++s) {
      auto& texts = m_racks[ri][static_cast<std::size_t>(s - 1)];
      texts.fill(std::string());
      if (BLXCOM* m = m_records.Modules().Get(m_records.Modules().FindByPosition(r, s, 0)))
        texts[0] = FieldText(m->Name);
      if (GroupList* g = m_records.GroupLists().Get(m_records.GroupLists().FindByPosition(r, s, 0)))
        texts[1] = FieldText(g->Name);
      for (int port = 1; port <= 2; ++port) {
        if (m_records.Sequences().FindByPosition(r, s, port, 0) >= 0) {
          texts[static_cast<std::size_t>(1 + port)] = "Seq";
        } else if (m_records.ModbusAdvances().FindByPosition(r, s, port, 0) >= 0) {
          texts[static_cast<std::size_t>(1 + port)] = "MODAdv";
        }
      }
    }
  }
}

void SlotSummary::ReadSlotPortSettings(int groupList) {
  GroupList* list = m_records.GroupLists().Get(groupList);
  if (!list || list->Slot == 0) return;
  // Slot 1 reads section SLOT10 and slot 12 reads SLOT111: the rack digit 1, then the slot counted
  // from 0.
  const std::string section = "SLOT1" + std::to_string(list->Slot - 1);
  // The order must match the indices of portSettings, since key i fills entry i.
  static const char* const kKeys[6] = {"PROTOCOL1",        "PROTOCOL2",       "EXT1_INPUT_ADDR",
                                       "EXT1_OUTPUT_ADDR", "EXT2_INPUT_ADDR", "EXT2_OUTPUT_ADDR"};
  for (std::size_t i = 0; i < 6; ++i) m_hw.portSettings[i] = m_hw.hardwareIni.GetInt(section, kKeys[i], 0, 10);
}

}  // namespace blx
