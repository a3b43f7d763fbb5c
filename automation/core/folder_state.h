// A folder's files as they were before a walk's first program run, put
// back before each later one: the files a run made are removed, those it
// changed or removed written again. So every run starts from the same
// files, as a repeat from one of its steps does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qrv::explore {

class FolderState {
 public:
  // Records the folder's regular files now. Paths (relative to root) that
  // start with one of leftOut are neither recorded nor touched: running
  // simulators' output, sockets, each run's error output. A file larger
  // than a program's data (the program's own copy) is only kept as it is.
  FolderState(std::string root, std::vector<std::string> leftOut);
  // Puts the recorded files back and removes the others (and the folders
  // that held only those).
  void Restore() const;

 private:
  struct File {
    std::uintmax_t size = 0;
    bool large = false;
    std::string content;
    std::filesystem::perms perms = std::filesystem::perms::none;
  };
  bool LeftOut(const std::string& relative) const;
  // Every folder and file below the root that is not left out, a left-out
  // folder's contents neither, with its path relative to the root.
  void ForEachEntry(
      const std::function<void(const std::filesystem::directory_entry&, const std::string& relative)>& visit) const;
  std::string m_root;
  std::vector<std::string> m_leftOut;
  std::map<std::string, File> m_files;
  std::vector<std::string> m_folders;
};

}  // namespace qrv::explore
