// The one way every file of either program is rewritten: a temporary file
// of unguessable name, created exclusively in the folder the write lands in
// (held open by a WritePlace), filled, synced and renamed over the file's
// name within that same folder. A failure, or a rewrite never committed,
// removes the temporary file there again; the previous file stays whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/file_util.h"
#include "platform/write_place.h"

namespace platform {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { Abandon(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Walks path (WritePlace::Open) and creates the temporary file; mode as
  // WriteFileAtomic takes it.
  bool Begin(const std::string& path, unsigned mode, std::string* error = nullptr);
  // The same in a place already walked. current is a descriptor of the file
  // now at the place's name (the one the caller read), whose mode a rewrite
  // keeps; -1 to look at the name itself (never through a link).
  bool Begin(WritePlace place, unsigned mode, int current, std::string* error = nullptr);

  // The temporary file, open for writing; -1 before Begin.
  int Descriptor() const { return m_fd; }
  // Its path, for messages and for tests.
  std::string TempPath() const;
  // The file the rewrite replaces, as reached (links resolved).
  std::string TargetPath() const;

  // Writes all of it to the temporary file.
  bool Write(const void* data, std::size_t size, std::string* error = nullptr);
  // Syncs and renames the temporary file over the name. On failure the
  // temporary file is removed.
  bool Commit(std::string* error = nullptr);
  // Removes the temporary file, if still there and still ours.
  void Abandon();

 private:
  bool BeginAt(WritePlace place, unsigned mode, int current, std::string* error);
  bool CreateTemp(unsigned mode, int current, std::string* error);
  bool Fail(const char* what, std::string* error);
  bool Refuse(const std::string& why, int err, std::string* error);

  std::optional<WritePlace> m_place;
  std::string m_path;  // as the caller gave it, for messages
  std::string m_tempName;
  int m_fd = -1;
};

}  // namespace platform
