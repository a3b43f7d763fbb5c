// The fitted extension modules as the EDS file describes them: the groups
// of the fitted models in slot order (each one module of the tree, the
// register table and the mapping lists), their parameters with the control
// register label and register number appended, and one present value per
// module parameter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/kq10/core/eds_file.h"
#include "modules/kq10/core/module_status.h"

namespace kq10 {

// The tree, the register numbering and the mapping cover eight modules;
// a module shows (and reads) at most 49 control registers.
inline constexpr int kMaxModules = 8;
inline constexpr int kMaxModuleRegisters = 49;

struct ExtensionModules {
  std::vector<std::string> matchedGroups;  // field n + 2: first module parameter
  std::vector<std::string> moduleParams;   // fields 21 "#kk" and 22 "%04X" appended
  std::vector<std::string> presentValues;  // one per module parameter, "%04X" or empty

  int Count() const { return static_cast<int>(matchedGroups.size()); }
  std::string ModelName(int module) const;
  // Member parameters of the module, at most 49.
  int RegisterCount(int module) const;
  // Index of the module's first entry in moduleParams.
  int FirstParam(int module) const;
};

// MatchModuleGroups and AssignRegisters: the slots' type codes in order up
// to the first empty slot, each with every group of its model name (at
// most eight in all), numbered from 0x3000 by 50 per group.
ExtensionModules MatchModules(const EdsContents& eds,
                              const std::array<std::uint16_t, kExtensionSlots>& slots);

// "R" for a descriptor whose low byte is not 0, "R/W" for 0, empty for an
// empty descriptor. The descriptor is trimmed before its two-character
// prefix is dropped.
std::string AccessOf(const std::string& descriptor);

// Present value texts: "H%04X", "K%d" (signed), "B...." in four groups.
std::string FormatPresentValue(std::uint16_t value, const std::string& format);

}  // namespace kq10
