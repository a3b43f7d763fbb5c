// Where a write lands: the folder that holds the file, held open, and the
// file's name in it. The path is walked a folder at a time from descriptors,
// so what the link rule checked is what the write then uses: no name is
// looked up twice, and a folder or link swapped after the check changes
// nothing of the write.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>

namespace platform {

// In a folder that other users may write (a shared folder, /tmp, another
// user's folder), a link may be theirs and point a write of ours at any file
// of ours: a writer follows only its own links (and root's) there. link is
// the link's lstat, folder the stat of the folder that holds it.
bool LinkMayBeFollowed(const struct stat& link, const struct stat& folder);

// The text of a refusal by that rule; path names the link.
std::string LinkRefusal(const std::string& path);

// False for a file of this user's own that the user made read-only (root's
// own too): the mark is the owner's word, which a rename over the file, or
// root's rights, would pass by. Another user's file is left to the
// kernel's checks. A writer refuses such a file with ReadOnlyRefusal's words.
bool MayChange(const struct stat& file);
std::string ReadOnlyRefusal();

// The one way a file is opened to be written where it stands (a log
// appended to, a file changed in place): path walked as a write's (the link
// rule above), the file opened never through a link, never waiting, and
// refused unless it is a regular file this process may change; O_TRUNC
// empties it only then. flags are open(2)'s, mode a new file's. A
// descriptor, or -1 with errno and *error ("cannot open <path>: <why>").
int OpenInPlace(const std::string& path, int flags, unsigned mode, std::string* error = nullptr);

class WritePlace {
 public:
  // Walks path. A link that the rule allows is followed (read through the
  // folder that holds it; at most 40 links), the last one too, so that a
  // write through the user's own link changes the file it names and keeps
  // the link. nullopt, with *error naming the path and the cause, for a link
  // the rule refuses, a folder that is missing or cannot be searched. A
  // missing last name is no failure: the write creates it.
  static std::optional<WritePlace> Open(const std::string& path, std::string* error = nullptr);

  WritePlace(WritePlace&& other) noexcept;
  WritePlace& operator=(WritePlace&& other) noexcept;
  WritePlace(const WritePlace&) = delete;
  WritePlace& operator=(const WritePlace&) = delete;
  ~WritePlace();

  // The held folder (an O_PATH descriptor): every step of the write names
  // the file relative to it.
  int Folder() const { return m_folder; }
  const std::string& Name() const { return m_name; }
  // For messages: the folder and the file as reached, links resolved.
  const std::string& FolderPath() const { return m_folderPath; }
  std::string FilePath() const;

  // The file now at the name, never through a link: a descriptor opened
  // with flags | O_NOFOLLOW, or -1 with errno (ENOENT: no file yet; ELOOP:
  // a link has taken the name since the walk).
  int OpenFile(int flags) const;

 private:
  WritePlace(int folder, std::string folderPath, std::string name);

  int m_folder = -1;
  std::string m_folderPath;
  std::string m_name;
};

}  // namespace platform
