// IPList.ini: the remembered device addresses ([IPList] IPCount, IP1..IPn),
// as the host's IP Setup dialog and the device modules' searches keep it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qrv {

// The most entries a list file is read with (a list box's worth), whatever
// IPCount claims; the editors add none beyond it, so that a saved list reads
// back whole.
inline constexpr std::size_t kMostIpListEntries = 0xFFFF;

// Entries IP1..IPCount in file order; empty entries are skipped. The
// folder is created when missing; a folder that cannot be made gives an
// empty list.
std::vector<std::string> LoadIPList(const std::string& path);

// Replaces the [IPList] section by IPCount and IP1..IPn. False when the
// folder or the file cannot be written (errno tells why).
bool SaveIPList(const std::string& path, const std::vector<std::string>& entries);

// Appends every address not yet listed as the next IPn and writes IPCount at
// the end (nothing is removed). False when the folder cannot be made or a
// write fails (errno tells why); the writes stop at the first that fails.
bool AppendToIPList(const std::string& path, const std::vector<std::uint32_t>& addresses);

}  // namespace qrv
