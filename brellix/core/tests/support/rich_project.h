// A project with every record kind, names and descriptions at full length
// and spare fields set, for the round-trip tests, the fuzz seeds and the bench.
#pragma once

#include "brellix/core/brellix_doc.h"

namespace blxtest {

// Fills an empty new document (family 0 or 1).
void BuildRichProject(blx::CBrellixDoc& doc);

// A 32-character text that fills a name field without a terminator.
std::string FullName(char c);

}  // namespace blxtest
