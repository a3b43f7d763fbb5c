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

// Writes to a temporary file in the same folder (CreateTempBeside), syncs,
// then renames over path, so a failure never destroys the previous file.
// A symbolic link at path is replaced, never written through; another
// user's link in a folder that others may write, at path or on the way to
// it, is refused (MayFollowLink).
// *error names the file, or the folder when no temporary file can be made
// there, and the cause.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr, unsigned mode = kKeepOrUmaskMode);
inline bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string* error = nullptr, unsigned mode = kKeepOrUmaskMode) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), error, mode);
}

// Creates the temporary file that a rewrite of path renames over it:
// ".<name>.tmp.XXXXXX" in path's folder, the suffix random and the file
// created exclusively, so that no other user can take or hold the name
// beforehand (shared folders such as /tmp). It gets the mode that
// WriteFileAtomic gives and is locked: keep the descriptor open until the
// file is renamed or removed, since the lock tells other writers that it is
// in use. Temporary files of path that this user's writers left behind
// (unlocked) are removed first; others' files and locked ones are left, and
// nothing is waited for. -1 with errno set on failure.
int CreateTempBeside(const std::string& path, unsigned mode, std::string* tempPath);

// In a folder that other users may write (a shared folder, /tmp, another
// user's folder), a link may be theirs and point a write of ours at any file
// of ours: a writer follows or replaces only its own links (and root's)
// there. False, with *error naming the link, for another user's link in such
// a folder; true for anything that is no link and for links in a folder that
// only this user may write.
bool MayFollowLink(const std::string& path, std::string* error = nullptr);

// The file that a rewrite of path changes: path with its symbolic links
// resolved (like realpath) under the rule of MayFollowLink, so that a user's
// own link is written through. path as given when some part of it does not
// exist yet; nullopt, with *error, when a link on the way is refused.
std::optional<std::string> WriteTarget(const std::string& path, std::string* error = nullptr);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// mkdir -p; true when the folder exists afterwards.
bool MakeDirectories(const std::string& path);
// Joins with exactly one '/' between the parts.
std::string JoinPath(const std::string& a, const std::string& b);
std::string DirName(const std::string& path);
std::string BaseName(const std::string& path);

}  // namespace platform
