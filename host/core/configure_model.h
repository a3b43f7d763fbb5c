// What the Configure dialog offers and what the user ticked: every module of
// the table that is not open yet, grouped by network type in table order.
#pragma once

#include <string>
#include <vector>

#include "host/core/module_registry.h"
#include "host/core/module_table.h"

namespace qrv::host {

struct ConfigureGroup {
  std::string networkType;
  std::vector<std::string> modules;
};

// Groups in order of first appearance. A module is offered once, and not
// when its name + ".dll" is open already. Names compare in full.
std::vector<ConfigureGroup> BuildConfigureGroups(const ModuleTable& table,
                                                 const OpenModuleList& open);

// The module names ticked so far, in ticking order.
class ChosenModules {
 public:
  void SetTicked(const std::string& name, bool ticked);
  const std::vector<std::string>& Names() const { return m_names; }
  void Clear() { m_names.clear(); }

 private:
  std::vector<std::string> m_names;
};

}  // namespace qrv::host
