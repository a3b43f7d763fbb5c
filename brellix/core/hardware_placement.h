// The project's records placed by the controller tool's hardware: a module
// found by its sync id moves to the position the hardware gives it (or is
// added there) and its group list, sequences, Modbus advance sets and BACnet
// map follow; records whose sync id the hardware lacks go.
#pragma once

#include <cstdint>

#include "brellix/core/hardware_state.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/slot_summary.h"

namespace blx {

// slot is 1-based, as records hold it.
void PlaceBySyncId(ProjectRecords& records, RecordEdits& edits, const HardwareState& hardware, std::uint16_t id,
                   int rack, int slot);
void RemoveItemsNotInHardware(ProjectRecords& records, const SlotSummary& slots);

}  // namespace blx
