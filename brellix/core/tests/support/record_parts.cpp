#include "support/record_parts.h"

namespace blxtest {

using namespace blx;

namespace {

// A new project's window: the tree gives a root only to a window.
constexpr FrameHandle kProjectFrame = 2;

}  // namespace

RecordsProject::RecordsProject(const DocServices& services, int family) : OpenProject(services) {
  m_records.comm[kPLCSeries] = family;
  InsertRootNode(kProjectFrame, "Project");
  InsertFixedNodes();
}

}  // namespace blxtest
