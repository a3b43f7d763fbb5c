// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::string* error = nullptr);

// Writes to a temporary file in the same folder, syncs, then renames over
// path, so a failure never destroys the previous file. mode is applied to the
// new file (0600 for files that hold secrets).
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr, unsigned mode = 0644);
inline bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string* error = nullptr, unsigned mode = 0644) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), error, mode);
}

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path);
// Joins with exactly one '/' between the parts.
std::string JoinPath(const std::string& a, const std::string& b);
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);

}  // namespace platform
