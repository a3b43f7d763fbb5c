// The question of closing a modified project: "Save changes to <title>?"
// with Yes, No and Cancel, before the project's own closing (the exchange
// file's question). The window side supplies the save, as File Save does.
#pragma once

#include <functional>
#include <string>

#include "brellix/core/services.h"

namespace blx::shell {

// "Save changes to <title>?"
std::string SaveChangesText(const std::string& title);

// True when the project may close: unmodified (nothing asked), No, or Yes
// with a save that worked. Cancel, or a save that failed or was cancelled
// (its file chooser closed), keeps the project.
bool SaveModified(Notifier& notifier, bool modified, const std::string& title, const std::function<bool()>& save);

// The close after a tool-mode job: a project made only to carry a batch
// download closes without the save question (the calling tool owns the
// file it named; nothing the user made would be lost).
bool NeedsSaveQuestion(bool modified, bool madeForJob, bool closingAfterJob);

}  // namespace blx::shell
