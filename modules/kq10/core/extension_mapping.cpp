/*
 * Converts between the runs of registers in a block and a list of single registers, and splits
 * register numbers into module and control register. LoadMappingList expands runs into a
 * MappingList; BuildMappingRuns and StoreMappingRuns go the other way. Used entries must stay in
 * front, because BuildMappingRuns stops at the first free one.
 */
#include "modules/kq10/core/extension_mapping.h"

#include <algorithm>
#include <cstdio>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq10 {

// Does not look for duplicates; the caller checks Contains first.
bool MappingList::Add(std::uint16_t reg) {
  for (MappingEntry& e : m_entries) {
    if (!e.used) {
      e = {true, reg};
      Sort();
      return true;
    }
  }
  return false;
}

bool MappingList::Contains(std::uint16_t reg) const {
  return std::any_of(m_entries.begin(), m_entries.end(),
                     [reg](const MappingEntry& e) { return e.used && e.reg == reg; });
}

void MappingList::Remove(std::uint16_t reg) {
  for (MappingEntry& e : m_entries) {
    if (e.used && e.reg == reg) {
      e = {};
      break;
    }
  }
  // Closes the gap that a freed entry leaves in the middle.
  Sort();
}

bool MappingList::Append(std::uint16_t reg) {
  for (MappingEntry& e : m_entries) {
    if (!e.used) {
      e = {true, reg};
      return true;
    }
  }
  return false;
}

int MappingList::Count() const {
  return static_cast<int>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const MappingEntry& e) { return e.used; }));
}

void MappingList::Sort() {
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const MappingEntry& a, const MappingEntry& b) {
    // Free entries hold register 0 and would come first if sorted by register alone.
    if (a.used != b.used) return a.used;
    return a.reg < b.reg;
  });
}

void LoadMappingList(std::span<const std::uint8_t> block, std::size_t runsOffset,
                     MappingList& list) {
  list.Clear();
  // At offset 4 the 64 runs take 256 bytes and end at 260, where the write runs begin.
  if (block.size() < runsOffset + 4 * kMappingEntries) return;
  for (std::size_t i = 0; i < kMappingEntries; ++i) {
    const std::uint8_t* run = &block[runsOffset + 4 * i];
    const int count = run[0];
    const std::uint16_t first = fw::GetBE16(run + 2);
    // The 16-bit wrap lets one test catch both sides: 0x2FFF gives 65535, which is above 400.
    const auto distance = static_cast<std::uint16_t>(first - kFirstModuleRegister);
    if (count == 0 || count > static_cast<int>(kMappingEntries) || distance > kLastRunStart) continue;
    for (int j = 0; j < count; ++j) {
      const auto reg = static_cast<std::uint16_t>(first + j);
      if (list.Contains(reg)) continue;
      if (!list.Append(reg)) return;
    }
  }
}

// Registers 3000, 3001 and 3005 (hex) become {2, 3000} and {1, 3005}. Each entry opens at most one
// run, so 64 places suffice.
MappingRuns BuildMappingRuns(const MappingList& list) {
  MappingRuns runs{};
  std::size_t next = 0;
  MappingRun current;
  for (const MappingEntry& e : list.Entries()) {
    if (!e.used) break;
    if (current.count != 0 && e.reg == static_cast<std::uint16_t>(current.first + current.count)) {
      ++current.count;
      continue;
    }
    if (current.count != 0) runs[next++] = current;
    current = {1, e.reg};
  }
  if (current.count != 0) runs[next] = current;
  return runs;
}

void StoreMappingRuns(std::span<std::uint8_t> block, std::size_t runsOffset, const MappingRuns& runs) {
  if (block.size() < runsOffset + 4 * kMappingEntries) return;
  // Unused runs are written as zeros, which overwrites older runs in the block.
  for (std::size_t i = 0; i < kMappingEntries; ++i) {
    std::uint8_t* run = &block[runsOffset + 4 * i];
    run[0] = runs[i].count;
    run[1] = 0;
    fw::PutBE16(run + 2, runs[i].first);
  }
}

// 0x3035 is 53 past the start: 53 / 50 + 1 is module 2, and 53 % 50 is control register 3.
int ModuleOfRegister(std::uint16_t reg) {
  return static_cast<std::uint16_t>(reg - kFirstModuleRegister) / kRegistersPerModule + 1;
}

int ControlRegisterOf(std::uint16_t reg) {
  return static_cast<std::uint16_t>(reg - kFirstModuleRegister) % kRegistersPerModule;
}

std::string ControlRegisterLabel(std::uint16_t reg) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02d", ControlRegisterOf(reg));
  return text;
}

// moduleIndex counts from 0, unlike the result of ModuleOfRegister.
std::uint16_t ModuleRegister(int moduleIndex, int controlRegister) {
  return static_cast<std::uint16_t>(kFirstModuleRegister + kRegistersPerModule * moduleIndex +
                                    controlRegister);
}

}  // namespace kq10
