// INI files with the semantics of the Windows private-profile functions:
// section and key names compared without case, the first match wins, values
// trimmed of blanks, a missing file reads as empty, and every write rewrites
// the file through a temporary file and a rename, keeping untouched lines
// byte for byte, under an advisory lock of this user's own that this
// user's other writers of the file wait for (up to a limit). A write reads and replaces the very file that
// the walk of its path reached (WritePlace, FileReplacement): it goes through
// the user's own symbolic links and refuses another user's link where
// others may write. Every call goes to the file; only an IniReadSession
// lets reads share one parse of a file that has not changed.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// While one lives on a thread, a read of a file that is still the one
// parsed before (same file, size and times) takes that parse instead of
// reading and parsing the file again: an import reads thousands of keys of
// one file. Sessions nest; the last one to end forgets the parses.
class IniReadSession {
 public:
  IniReadSession();
  ~IniReadSession();
  IniReadSession(const IniReadSession&) = delete;
  IniReadSession& operator=(const IniReadSession&) = delete;
};

// While one lives on a thread, the INI writes of that thread change the
// files they name in memory, and reads of those files see the changes; its
// Commit (or its end) then writes each changed file once, with the bytes
// the writes one by one would have left. A file is read, and held as one
// rewrite holds it (its lock taken), from its first write to the Commit.
// Batches nest: an inner one leaves its writes to the outermost.
class IniWriteBatch {
 public:
  IniWriteBatch();
  ~IniWriteBatch();
  IniWriteBatch(const IniWriteBatch&) = delete;
  IniWriteBatch& operator=(const IniWriteBatch&) = delete;
  // Writes what was gathered so far; false at the first file that could not
  // be written (its path in *failedPath, the cause in errno and
  // LastWriteRefusal as a write leaves them; the files after it stay as they
  // were). Does nothing in an inner batch.
  bool Commit(std::string* failedPath = nullptr);

 private:
  struct State;
  State* m_state = nullptr;
};

// How long a write waits for the file's lock before it rewrites without
// it (5 s; tests shorten it).
void SetIniWriteLockLimit(std::chrono::milliseconds limit);

// Value of [section] key, or nullopt when the file, section or key is missing.
std::optional<std::string> IniRead(const std::string& path, const std::string& section,
                                   const std::string& key);

// Like GetPrivateProfileString: the value, or def when missing.
std::string IniGetString(const std::string& path, const std::string& section,
                         const std::string& key, const std::string& def = "");

// Sets key=value, creating section and file as needed. False when the file
// cannot be written (the previous file is then left as it was).
bool IniWriteString(const std::string& path, const std::string& section,
                    const std::string& key, const std::string& value);

// Sets several keys of one section (and removes removeKeys from it) with one
// rewrite of the file; nothing is written when any name or value is invalid.
bool IniWriteStrings(const std::string& path, const std::string& section,
                     const std::vector<std::pair<std::string, std::string>>& values,
                     const std::vector<std::string>& removeKeys = {});
bool IniDeleteKey(const std::string& path, const std::string& section, const std::string& key);
bool IniDeleteSection(const std::string& path, const std::string& section);

// Section names in file order (each once, first spelling).
std::vector<std::string> IniSectionNames(const std::string& path);

// The key=value lines of the first section of that name, as stored (comments
// and blank lines left out), like GetPrivateProfileSection.
std::vector<std::string> IniSectionLines(const std::string& path, const std::string& section);

// Name and value of every key of the first section of that name, in file
// order, each as IniRead gives it; for callers that look up many keys with
// one read of the file.
std::vector<std::pair<std::string, std::string>> IniSectionValues(const std::string& path,
                                                                  const std::string& section);

// Replaces the whole section with the given key=value lines
// (like WritePrivateProfileSection), creating it at the end when missing.
bool IniWriteSection(const std::string& path, const std::string& section,
                     const std::vector<std::string>& lines);

}  // namespace platform
