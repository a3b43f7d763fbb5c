// The most-recently-used project files, kept in the host's profile like the
// framework's list: key "Recent File List", values "File1" to "File4",
// the most recent first.
#pragma once

#include <string>
#include <vector>

namespace qrv::host {

inline constexpr std::size_t kRecentProjectCount = 4;

class RecentProjects {
 public:
  // Reads the stored list; gaps and duplicates in the store are dropped.
  void Load();
  // Moves path to the top (adding it when new) and stores the list.
  void Add(const std::string& path);
  // Drops a path that no longer opens, and stores the list.
  void Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return m_paths; }

 private:
  void Store() const;
  std::vector<std::string> m_paths;
};

}  // namespace qrv::host
