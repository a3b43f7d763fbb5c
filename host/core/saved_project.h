// Where a project file, read back, differs from the modules the program
// holds: after a save, every item and every node's fields as the file
// keeps them; after an open, the nodes the file holds must be there.
//
// A module's state is its node count (int32), then per node a flag
// (int32), the node's 36-byte reply header and its block 0; the block's
// size differs by module, and is what is left of a node's share of the
// state. A state that does not split so is compared as bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/core/project_file.h"

namespace qrv::host {

struct ProjectDifference {
  std::string record;  // "the project", "item 1 'KQ-40'", "KQ-40 node 0 'Pump'"
  std::string field;   // "title", "header bytes 10-15 (MAC address)", "block 0 bytes 4-35 (name)"
  std::string held;    // in the program
  std::string saved;   // in the file
};

// After a save: the first place where the file's items differ from those
// the program held, in file order.
std::optional<ProjectDifference> FirstProjectDifference(const std::vector<ProjectItem>& held,
                                                        const std::vector<ProjectItem>& saved);

// After an open: the first module or node of the file that the program
// does not hold as the file has it. Modules open beside the file's are
// not looked at, nor the nodes' flags (an open clears them).
std::optional<ProjectDifference> FirstNodeNotOpened(const std::vector<ProjectItem>& held,
                                                    const std::vector<ProjectItem>& file);

}  // namespace qrv::host
