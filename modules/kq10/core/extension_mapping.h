// Block 0x28, the mapping of the analog extension modules' registers: the
// runs of registers the gateway reads from the modules and writes to them,
// the two sorted lists the page edits, and the numbering of the modules'
// control registers (0x3000 + 50 per module + control register).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace kq10 {

inline constexpr std::uint16_t kExtensionBlock = 0x28;
inline constexpr std::uint32_t kExtensionChanged = 0x80000000;
inline constexpr std::size_t kReadRunsOffset = 4, kWriteRunsOffset = 260;
inline constexpr std::size_t kMappingEntries = 64;
inline constexpr std::uint16_t kFirstModuleRegister = 0x3000;
inline constexpr int kRegistersPerModule = 50;
// A stored run may start at most this far from the first module register.
inline constexpr int kLastRunStart = 400;

struct MappingEntry {
  bool used = false;
  std::uint16_t reg = 0;
  bool operator==(const MappingEntry&) const = default;
};

// 64 entries, used ones first; the edits keep them sorted by register.
class MappingList {
 public:
  // Into the first free entry, then sorted; false when all 64 are used.
  bool Add(std::uint16_t reg);
  bool Contains(std::uint16_t reg) const;
  // Frees the entry that holds it (if any), then sorts.
  void Remove(std::uint16_t reg);
  void Clear() { m_entries = {}; }
  // As a stored block loads: the next used entry, unsorted; false when full.
  bool Append(std::uint16_t reg);
  int Count() const;
  const std::array<MappingEntry, kMappingEntries>& Entries() const { return m_entries; }

 private:
  void Sort();
  std::array<MappingEntry, kMappingEntries> m_entries{};
};

struct MappingRun {
  std::uint8_t count = 0;  // 0: unused
  std::uint16_t first = 0;
  bool operator==(const MappingRun&) const = default;
};
using MappingRuns = std::array<MappingRun, kMappingEntries>;

// The runs at runsOffset of a block to a list: runs with a count of 0 or
// above 64, or starting beyond register 0x3000 + 400, are skipped; a
// register already listed is not listed twice; the first 64 are kept.
void LoadMappingList(std::span<const std::uint8_t> block, std::size_t runsOffset,
                     MappingList& list);
// The used entries in list order cut into runs of consecutive registers.
MappingRuns BuildMappingRuns(const MappingList& list);
void StoreMappingRuns(std::span<std::uint8_t> block, std::size_t runsOffset, const MappingRuns& runs);

// Module number (from 1) and control register of a register number.
int ModuleOfRegister(std::uint16_t reg);
int ControlRegisterOf(std::uint16_t reg);
// "#%02d" of the control register.
std::string ControlRegisterLabel(std::uint16_t reg);
std::uint16_t ModuleRegister(int moduleIndex, int controlRegister);

}  // namespace kq10
