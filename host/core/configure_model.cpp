/*
 * Sorts the module table into the Configure dialog's groups in one pass, and keeps the names the
 * user ticks there.
 */
#include "host/core/configure_model.h"

#include <algorithm>

namespace qrv::host {

std::vector<ConfigureGroup> BuildConfigureGroups(const ModuleTable& table,
                                                 const OpenModuleList& open) {
  std::vector<ConfigureGroup> groups;
  for (const ModuleEntry& entry : table.Entries()) {
    auto group = std::find_if(groups.begin(), groups.end(), [&](const ConfigureGroup& g) {
      return g.networkType == entry.networkType;
    });
    // The group is added before its module is tested, so a type whose modules are all open still
    // appears, empty. The iterator is taken anew because push_back may move the elements.
    if (group == groups.end()) {
      groups.push_back({entry.networkType, {}});
      group = groups.end() - 1;
    }
    // The tree is searched from this group onward: the group itself, later
    // groups and their modules all count as existing items.
    bool exists = std::any_of(group, groups.end(), [&](const ConfigureGroup& g) {
      return g.networkType == entry.name ||
             std::find(g.modules.begin(), g.modules.end(), entry.name) != g.modules.end();
    });
    if (!exists && !open.Contains(entry.name + ".dll")) group->modules.push_back(entry.name);
  }
  return groups;
}

void ChosenModules::SetTicked(const std::string& name, bool ticked) {
  // Ticking a name twice stores it twice, and unticking removes only the first; unticking an
  // absent name does nothing.
  if (ticked) {
    m_names.push_back(name);
    return;
  }
  auto it = std::find(m_names.begin(), m_names.end(), name);
  if (it != m_names.end()) m_names.erase(it);
}

}  // namespace qrv::host
