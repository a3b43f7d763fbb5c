// Block 0x0B, the module status a KQ-10 reports and nobody writes: its
// digital point counts and the analog extension modules fitted to its right,
// with the model name of each module's type code.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "modules/framework/core/document/node_record.h"

namespace kq10 {

inline constexpr int kExtensionSlots = 8;
// The model name of a type code no entry knows.
inline constexpr const char* kUnknownModelName = "Kesto-EXX";

// "Kesto-E73" ... for the known codes, kUnknownModelName for any other.
std::string ModuleTypeName(std::uint16_t typeCode);
bool IsUnknownModuleCode(std::uint16_t typeCode);

struct ModuleStatus {
  std::int16_t inputs = 0, outputs = 0;  // digital points
  std::uint16_t extensionCount = 0;
  std::array<std::uint16_t, kExtensionSlots> slots{};  // type codes, 0: empty
};

ModuleStatus ReadModuleStatus(const fw::NodeRecord& node);
// A fitted module (non-zero code in any slot) whose model is unknown.
bool HasUnknownExtensionModule(const fw::NodeRecord& node);

}  // namespace kq10
