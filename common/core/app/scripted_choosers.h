// Answers that a test script gives in place of the user to the next file
// choosers, whichever library shows them (the program's or a module's).
// Nothing is queued in a normal run, and every chooser then asks the user.
#pragma once

#include <optional>
#include <string>

namespace qrv {

// path: the file chosen; an empty path cancels that chooser.
void QueueChooserAnswer(const std::string& path);
// The next queued answer (empty: cancelled); nullopt when none is queued.
std::optional<std::string> TakeChooserAnswer();

}  // namespace qrv
