// The most-recently-used project files, kept in the host's profile like the
// framework's list: key "Recent File List", values "File1" to "File4",
// the most recent first.
#pragma once

#include <string>
#include <vector>

#include "common/core/text/write_failure.h"

namespace qrv::host {

inline constexpr std::size_t kRecentProjectCount = 4;

class RecentProjects {
 public:
  // Reads the stored list; gaps and duplicates in the store are dropped.
  void Load();
  // Moves path to the top (adding it when new) and stores the list. Both
  // return false when the store could not be written (StoreFailure).
  bool Add(const std::string& path);
  // Drops a path that no longer opens, and stores the list.
  bool Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return m_paths; }
  const WriteFailures& StoreFailure() const { return m_storeFailure; }

 private:
  bool Store();
  std::vector<std::string> m_paths;
  WriteFailures m_storeFailure;
};

}  // namespace qrv::host
