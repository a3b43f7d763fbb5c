// The .blx project file: the magic "Brellix", the file version, the project
// information and link block, then the five record sections.
#pragma once

#include <cstdint>
#include <vector>

#include "brellix/core/project_records.h"

namespace blx {

constexpr std::uint16_t kNewProjectVersion = 120;
constexpr std::uint16_t kOldestReadableVersion = 110;

enum class ProjectLoad {
  kOk,
  kBadMagic,      // message 73
  kOldVersion,    // message 74
  kUnreadable,    // the file ends early or holds what this program cannot have written
};

// The file bytes of the records (packets get their ItemBytes set afresh).
std::vector<std::uint8_t> StoreProject(ProjectRecords& records);

// Reads the file into fresh records; on anything but kOk, out is left empty.
// The values are taken as they are, except a BACnet ObjectCount above 32,
// which is cut to 32.
ProjectLoad LoadProject(const std::uint8_t* data, std::size_t size, ProjectRecords& out);
inline ProjectLoad LoadProject(const std::vector<std::uint8_t>& bytes, ProjectRecords& out) {
  return LoadProject(bytes.data(), bytes.size(), out);
}

}  // namespace blx
