// Whole-file reads and crash-safe writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The most a reader takes of one file when its format sets no smaller
// bound: far more than any file of ours holds, far less than memory.
inline constexpr std::size_t kFileReadLimit = std::size_t{16} << 20;

// The one way a file is opened to be read: never waits (a named pipe with
// no writer, a device), never takes a terminal for the process, and refuses
// what is not a regular file and a file of more than limit bytes. -1 with
// errno and *error ("cannot open <path>: <why>") when refused.
int OpenFileToRead(const std::string& path, std::size_t limit = kFileReadLimit,
                   std::string* error = nullptr);

// The rest of an open regular file, appended to text; refused (EFBIG) once
// more than limit bytes came, a file that grows while it is read included.
bool ReadOpenFile(int fd, const std::string& path, std::size_t limit, std::string& text,
                  std::string* error = nullptr);

// The refusal of a file that holds more than limit bytes, as the two above
// word it, for readers that take a file a line at a time.
std::string TooLargeToRead(const std::string& path, std::size_t limit);

// A whole file through OpenFileToRead and ReadOpenFile.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::string* error = nullptr,
                                                       std::size_t limit = kFileReadLimit);

// The mode of a written file: a rewrite keeps the existing file's mode, a new
// file follows the umask. Any other value is applied as it stands (0600 for
// files that hold secrets, whatever the file had).
inline constexpr unsigned kKeepOrUmaskMode = ~0u;

// Writes to a temporary file in the folder the file is in, syncs, then
// renames it over the file, so a failure never destroys the previous file
// (FileReplacement: the folder is reached by a walk from descriptors and
// held, and every step names the file relative to it). A symbolic link that
// the link rule lets the writer follow (its own, or any in a folder only
// this user may write) is written through: the file it names changes and
// the link stays. Another user's link in a folder that others may write, at
// path or on the way to it, is refused.
// *error names the file, or the folder when no temporary file can be made
// there, and the cause.
bool WriteFileAtomic(const std::string& path, const void* data, std::size_t size,
                     std::string* error = nullptr, unsigned mode = kKeepOrUmaskMode);
inline bool WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes,
                            std::string* error = nullptr, unsigned mode = kKeepOrUmaskMode) {
  return WriteFileAtomic(path, bytes.data(), bytes.size(), error, mode);
}

// Why the last write of this thread was refused, where errno has no words
// for it (another user's link, a file the user made read-only, a name that
// holds no file): the failed call's own cause, kept as errno is kept, so
// that nobody looks at the path a second time to find it. Empty when
// errno says it. The writers note it; a series of writes clears it first.
const std::string& LastWriteRefusal();
void NoteWriteRefusal(const std::string& why);
void ClearWriteRefusal();

// What a name holds when it is no file to read or write, in a user's words
// ("it is a named pipe, not a file").
std::string NotAFileReason(unsigned mode);
// The same for a file of more than limit bytes.
std::string TooLargeReason(std::size_t limit);

// The file that a write of path changes: path with the links that the link
// rule allows resolved (WritePlace). nullopt, with *error, when a link on the
// way is refused or a folder on the way cannot be reached. For messages
// only: a writer walks the path again and uses what it holds.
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
