/*
 * Keeps a short list of file paths, newest first and without duplicates, and moves it to and from
 * numbered keys of an ini section. Changes stay in memory until Save is called.
 */
#include "brellix/core/shell/recent_files.h"

#include <algorithm>

#include "common/core/ini/ini.h"

namespace blx::shell {

void RecentFiles::Load(const std::string& iniPath) {
  m_paths.clear();
  const CIni ini(iniPath);
  for (int i = 1; i <= kRecentFileCount; ++i) {
    const std::string path = ini.GetString(kRecentFileSection, "File" + std::to_string(i), "");
    // The first of two equal entries stays, which is the newer one. Skipped entries leave no gap:
    // with File2 empty, File3 becomes the second path.
    if (!path.empty() && std::find(m_paths.begin(), m_paths.end(), path) == m_paths.end()) m_paths.push_back(path);
  }
}

bool RecentFiles::Save(const std::string& iniPath) const {
  const CIni ini(iniPath);
  bool ok = true;
  for (int i = 0; i < kRecentFileCount; ++i) {
    // Unused places are written as empty texts, so that paths from a longer, earlier list don't
    // come back at the next Load.
    const std::string value = i < static_cast<int>(m_paths.size()) ? m_paths[static_cast<std::size_t>(i)] : "";
    // The first write that fails ends it (errno tells why).
    ok = ok && ini.WriteString(kRecentFileSection, "File" + std::to_string(i + 1), value);
  }
  return ok;
}

void RecentFiles::Add(const std::string& path) {
  if (path.empty()) return;
  // Removing first keeps the list free of duplicates and saves the last entry from dropping off:
  // with A, B, C, D, adding C gives C, A, B, D.
  Remove(path);
  m_paths.insert(m_paths.begin(), path);
  if (m_paths.size() > static_cast<std::size_t>(kRecentFileCount)) m_paths.resize(kRecentFileCount);
}

void RecentFiles::Remove(const std::string& path) { std::erase(m_paths, path); }

std::string RecentFiles::MenuText(int index) const {
  if (index < 0 || index >= static_cast<int>(m_paths.size())) return {};
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (char c : m_paths[static_cast<std::size_t>(index)]) {
    // A single & would be taken as the mark of a menu key and not be shown.
    if (c == '&') text += '&';
    text += c;
  }
  return text;
}

}  // namespace blx::shell
