// A new project as the program starts one (blx::OpenProject's start: the
// link settings read from the shell's Brellix.ini, the history cleared and
// the slot tables reset), without the document: what the views and editors
// are tested on.
#pragma once

#include "brellix/core/tests/support/record_parts.h"

namespace blxtest {

class PartsProject : public RecordsProject {
 public:
  // family: the tree's fixed nodes; the family itself is Brellix.ini's.
  PartsProject(const blx::DocServices& services, int family);
};

}  // namespace blxtest
