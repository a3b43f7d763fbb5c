// Whole-file reads and crash-safe writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::string* error = nullptr);

// The mode of a written file: a rewrite keeps the existing file's mode, a new
// file follows the umask. Any other value is applied as it stands (0600 for
// files that hold secrets, whatever the file had).
inline constexpr unsigned kKeepOrUmaskMode = ~0u;

// Writes to a temporary file in the same folder, syncs, then renames over
// path, so a failure never destroys the previous file.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr, unsigned mode = kKeepOrUmaskMode);
inline bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string* error = nullptr, unsigned mode = kKeepOrUmaskMode) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), error, mode);
}

// The one temporary file of a rewrite of path: ".<name>.tmp" beside it. One
// name per target lets the next rewrite find a temporary file that a writer
// killed mid-way left behind, and remove it.
std::string TempPathFor(const std::string& path);

// Creates the temporary file of path (TempPathFor) that a rewrite renames
// over it, with the mode that WriteFileAtomic gives, and locks it: keep the
// descriptor open until the file is renamed or removed, since the lock tells
// other writers that it is in use (they wait for it). A left-behind file of
// that name is removed first. -1 with errno set on failure.
int CreateTempBeside(const std::string& path, unsigned mode, std::string* tempPath);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path);
// Joins with exactly one '/' between the parts.
std::string JoinPath(const std::string& a, const std::string& b);
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);

}  // namespace platform
