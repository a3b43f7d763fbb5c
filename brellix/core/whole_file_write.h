// A whole file the project tool writes (the project file, Result.txt, the
// project file a tool import starts), through the platform's atomic save;
// a write that fails is told to the user.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brellix/core/services.h"

namespace blx {

// False, after Notifier::WriteFailed, when the file could not be written;
// makeFolder first makes the file's folder.
bool WriteWholeFile(Notifier& notifier, const std::string& path, const std::vector<std::uint8_t>& bytes,
                    bool makeFolder = false);

}  // namespace blx
