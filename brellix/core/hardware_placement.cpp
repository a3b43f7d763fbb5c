/*
 * Brings the project's records in line with the hardware's slots, matching them by sync id.
 * PlaceBySyncId handles one id: it moves or adds the module first, then moves the dependent
 * records found at their own old position. RemoveItemsNotInHardware sweeps four lists for ids the
 * slot summary lacks.
 */
#include "brellix/core/hardware_placement.h"

#include <algorithm>

namespace blx {

void PlaceBySyncId(ProjectRecords& records, RecordEdits& edits, const HardwareState& hardware, std::uint16_t id,
                   int rack, int slot) {
  // The table is 0-based: rack 2, slot 3 reads slots[1][2]. The clamp keeps an out-of-range
  // position inside the table, so rack 0 reads the first rack.
  const HardwareSlot& hw = hardware.slots[static_cast<std::size_t>(std::clamp(rack - 1, 0, 7))]
                                     [static_cast<std::size_t>(std::clamp(slot - 1, 0, 31))];
  // Each kind's holder: the first record with the sync id.
  const auto holder = [id](const auto& list, int& r, int& s) {
    for (const auto& rec : list) {
      if (rec.SyncId == id) {
        r = rec.Rack;
        s = rec.Slot;
        return true;
      }
    }
    return false;
  };
  int hr = 0, hs = 0;
  // A module already at the target is preferred to the first holder of the id; otherwise a second
  // module with the same id could be moved onto its position.
  const bool alreadyThere = records.Modules().FindByPosition(rack, slot, id) >= 0;
  if (alreadyThere || holder(records.Modules(), hr, hs)) {
    if (alreadyThere) {
      hr = rack;
      hs = slot;
    }
    if (BLXCOM* m = records.Modules().Get(records.Modules().FindByPosition(hr, hs, id))) {
      m->Rack = rack;
      m->Slot = slot;
      m->FwVersion = hw.fwVersion;
    }
  } else if (edits.AddModule()) {
    BLXCOM& m = *records.Modules().Last();
    m.Rack = rack;
    m.Slot = slot;
    m.SyncId = id;
    m.FwVersion = hw.fwVersion;
    if (hw.moduleId == 0x5841) m.Model = 0;
    if (hw.moduleId == 0x5842) m.Model = 1;
    // The last BACnet record is taken as the new module's map, so AddModule must have appended
    // one.
    BACnet& map = *records.BACnets().Last();
    map.Rack = rack;
    map.Slot = slot;
    map.SyncId = id;
  }
  // Each holder call overwrites hr and hs with this kind's own old position, which may differ from
  // the module's.
  if (holder(records.GroupLists(), hr, hs) && (hr != rack || hs != slot)) {
    if (GroupList* g = records.GroupLists().Get(records.GroupLists().FindByPosition(hr, hs, id))) {
      g->Rack = rack;
      g->Slot = slot;
    }
  }
  if (holder(records.Sequences(), hr, hs) && (hr != rack || hs != slot)) {
    // Ports 1 and 2 have separate records, and either may be absent.
    for (int port = 1; port <= 2; ++port) {
      if (Device* d = records.Sequences().Get(records.Sequences().FindByPosition(hr, hs, port, id))) {
        d->Rack = rack;
        d->Slot = slot;
      }
    }
  }
  if (holder(records.ModbusAdvances(), hr, hs) && (hr != rack || hs != slot)) {
    for (int port = 1; port <= 2; ++port) {
      if (ModAdv* a = records.ModbusAdvances().Get(records.ModbusAdvances().FindByPosition(hr, hs, port, id))) {
        a->Rack = rack;
        a->Slot = slot;
      }
    }
  }
  if (holder(records.BACnets(), hr, hs) && (hr != rack || hs != slot)) {
    for (BACnet& b : records.BACnets()) {
      if (b.Rack == hr && b.Slot == hs && b.SyncId == id) {
        b.Rack = rack;
        b.Slot = slot;
        break;
      }
    }
  }
}

void RemoveItemsNotInHardware(ProjectRecords& records, const SlotSummary& slots) {
  const auto removeUnconfigured = [&slots](auto list) {
    for (int i = 0; i < list.Count();) {
      // Deleting moves the next record into index i, so i advances only past a record that stays.
      if (!slots.IsSynchIdConfigured(list.Get(i)->SyncId)) list.Delete(i); else ++i;
    }
  };
  removeUnconfigured(records.Modules());
  removeUnconfigured(records.GroupLists());
  removeUnconfigured(records.Sequences());
  removeUnconfigured(records.ModbusAdvances());
}

}  // namespace blx
