// The host project file (*.qrv): which module documents were open and the
// state bytes each one produced, guarded by a CRC-16 over the whole file.
//
// Layout (little-endian, archive strings): "Quorvin.exe", "1.23", item
// count (int32), then per item module code, document title, byte count
// (int32) and the state bytes; last the CRC of everything before it, low
// byte first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qrv::host {

inline constexpr const char* kProjectMarker = "Quorvin.exe";
inline constexpr const char* kProjectVersion = "1.23";
inline constexpr const char* kProjectExtension = ".qrv";
// A module state crosses through the 10240-byte serialize buffer, so no
// stored state can be larger.
inline constexpr std::size_t kMaxModuleStateSize = 10240;

struct ProjectItem {
  std::string code;
  std::string title;
  std::vector<std::uint8_t> state;
};

std::uint16_t ProjectChecksum(const std::uint8_t* data, std::size_t size);

std::vector<std::uint8_t> EncodeProject(const std::vector<ProjectItem>& items);

enum class ProjectDecodeError {
  None,
  TooShort,        // no room for the checksum
  BadChecksum,     // damaged or altered
  BadStructure,    // a count or size that does not fit the file
};

struct ProjectDecodeResult {
  ProjectDecodeError error = ProjectDecodeError::None;
  std::vector<ProjectItem> items;
  bool Ok() const { return error == ProjectDecodeError::None; }
};

// Checks the checksum first, then every count and size against the bytes
// that are really there; nothing is returned unless the whole file is sound.
ProjectDecodeResult DecodeProject(const std::uint8_t* data, std::size_t size);

}  // namespace qrv::host
