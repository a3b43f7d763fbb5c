// The four recent project files of File menus, newest first, kept in
// Brellix.ini under [Recent File List] as File1 to File4.
#pragma once

#include <string>
#include <vector>

namespace blx::shell {

constexpr int kRecentFileCount = 4;
constexpr const char* kRecentFileSection = "Recent File List";

class RecentFiles {
 public:
  // Empty and duplicate entries of the file are skipped; at most four are kept.
  void Load(const std::string& iniPath);
  bool Save(const std::string& iniPath) const;
  // To the front; a path already listed moves there, the fifth drops off.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  const std::vector<std::string>& Paths() const { return m_paths; }
  // "&1 /plant/Line 1.blx": the number as the menu's key, "&" in the path doubled.
  std::string MenuText(int index) const;

 private:
  std::vector<std::string> m_paths;
};

}  // namespace blx::shell
