// The toolkit's assertions (wxASSERT, wxCHECK, wxFAIL in wx and in our
// code) never reach a user: wx's own handler shows a box whose Stop ends
// the program with SIGTRAP, and the open work with it. They are written to
// stderr instead, as one line starting "assert ", and the program goes on.
// The program tests fail on such a line.
#pragma once

namespace qrv::ui {

// Installed by each program first thing at start-up.
void ReportAssertsOnStderr();

}  // namespace qrv::ui
