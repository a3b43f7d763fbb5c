/*
 * Turns the raw status block of a node into counts and slot codes, and turns type codes into model
 * names. ReadModuleStatus does the decoding, and HasUnknownExtensionModule runs its slots through
 * the name lookup, so a code added to that lookup stops being reported as unknown.
 */
#include "modules/kq10/core/module_status.h"

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq10/core/kq10_profile.h"

namespace kq10 {

namespace {
constexpr std::size_t kInputsOffset = 18, kOutputsOffset = 20, kCountOffset = 50,
                      kSlotsOffset = 52;
}  // namespace

std::string ModuleTypeName(std::uint16_t code) {
  switch (code) {
    case 73: case 136: case 137: case 138: case 139: case 144: case 145: case 200: case 202:
    case 204: case 212: case 272: case 335: case 591: case 847: case 1103: case 1359: case 1615:
      return "Kesto-E" + std::to_string(code);
    default:
      return kUnknownModelName;
  }
}

// Code 0 also counts as unknown here, so a caller must rule out empty slots first.
bool IsUnknownModuleCode(std::uint16_t code) { return ModuleTypeName(code) == kUnknownModelName; }

ModuleStatus ReadModuleStatus(const fw::NodeRecord& node) {
  ModuleStatus s;
  const auto b = node.Block(kStatusBlock);
  // The last slot ends at byte 52 + 2 * 8 = 68. A shorter or absent block gives the default
  // status, with zero counts and empty slots, instead of a partial one.
  if (b.size() < kSlotsOffset + 2 * kExtensionSlots) return s;
  s.inputs = static_cast<std::int16_t>(fw::GetBE16(&b[kInputsOffset]));
  s.outputs = static_cast<std::int16_t>(fw::GetBE16(&b[kOutputsOffset]));
  s.extensionCount = fw::GetBE16(&b[kCountOffset]);
  for (int i = 0; i < kExtensionSlots; ++i) s.slots[i] = fw::GetBE16(&b[kSlotsOffset + 2 * i]);
  return s;
}

bool HasUnknownExtensionModule(const fw::NodeRecord& node) {
  for (std::uint16_t code : ReadModuleStatus(node).slots)
    if (code != 0 && IsUnknownModuleCode(code)) return true;
  return false;
}

}  // namespace kq10
