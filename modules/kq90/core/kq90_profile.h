// KQ-90: the module that finds the BLX serial modules in the extension slots
// of Kesto controllers and hands a found controller to Brellix. It reads and
// writes no configuration block; its record is a search reply's header and
// block 0.
#pragma once

#include "comm/slots/slot_words.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace kq90 {

inline constexpr const char* kModuleName = "KQ-90";
// The search request's type code, and the reply types that are controllers.
inline constexpr std::uint16_t kSearchType = 0x0405;
// The slot word of the module that makes a controller a node; the other
// BLX model (0x4041) does not.
inline constexpr std::uint16_t kSlotWordBlx = comm::slots::kSlotWordBlx90;
inline constexpr const char* kNodeName = "BLX Device";

const fw::ModuleProfile& Profile();

// True for the reply types a search takes (0x0405, 0x0015, 0x0022, 0x0023).
bool IsControllerType(std::uint16_t type);

}  // namespace kq90
