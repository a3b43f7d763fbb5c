/*
 * Keeps a short list of distinct paths in memory and mirrors it to per-user settings. Load refills
 * the list from the store, while Add and Remove edit it and rewrite every slot through Store. Load
 * therefore has to run before the first Add, or that Add overwrites the stored entries with a list
 * of one.
 */
#include "host/core/project_recent.h"

#include <algorithm>

#include "host/core/host_paths.h"
#include "platform/settings_store.h"

namespace qrv::host {
namespace {

using platform::SettingsRoot;
using platform::SettingsStore;

std::string RecentKey() { return std::string(kProfileKey) + "\\Recent File List"; }
std::string EntryName(std::size_t i) { return "File" + std::to_string(i + 1); }

}  // namespace

void RecentProjects::Load() {
  m_paths.clear();
  for (std::size_t i = 0; i < kRecentProjectCount; ++i) {
    auto path = SettingsStore::GetString(SettingsRoot::CurrentUser, RecentKey(), EntryName(i));
    if (!path || path->empty()) continue;
    if (std::find(m_paths.begin(), m_paths.end(), *path) == m_paths.end()) m_paths.push_back(*path);
  }
}

bool RecentProjects::Add(const std::string& path) {
  if (path.empty()) return true;
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  m_paths.insert(m_paths.begin(), path);
  if (m_paths.size() > kRecentProjectCount) m_paths.resize(kRecentProjectCount);
  return Store();
}

bool RecentProjects::Remove(const std::string& path) {
  const auto before = m_paths.size();
  m_paths.erase(std::remove(m_paths.begin(), m_paths.end(), path), m_paths.end());
  // A path that was not listed changes nothing, so no write happens and the result is true;
  // StoreFailure() then still tells of the previous write.
  return m_paths.size() == before || Store();
}

bool RecentProjects::Store() {
  std::vector<std::pair<std::string, std::optional<std::string>>> values;
  for (std::size_t i = 0; i < kRecentProjectCount; ++i) {
    // Slots past the end go in as nullopt, so the update names every slot: with two paths, File3
    // and File4 are nullopt.
    values.emplace_back(EntryName(i), i < m_paths.size() ? std::optional(m_paths[i]) : std::nullopt);
  }
  const std::string file = SettingsStore::FilePath(SettingsRoot::CurrentUser);
  m_storeFailure = {};
  return m_storeFailure.Run(file, [&] { return SettingsStore::UpdateStrings(SettingsRoot::CurrentUser, RecentKey(), values); });
}

}  // namespace qrv::host
