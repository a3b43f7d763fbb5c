/*
 * Builds the record parts first, then starts a new project on them.
 */
#include "support/parts_project.h"

namespace blxtest {

PartsProject::PartsProject(const blx::DocServices& services, int family) : RecordsProject(services, family) {
  StartNewProject();
}

}  // namespace blxtest
