// The program's wx assertions in an unattended run: written to stderr
// instead of a dialog that would stop the run.
#pragma once

namespace qrv::ui {

// Installs the stderr handler when the run is unattended; otherwise leaves
// wx's own dialog.
void ReportAssertsOnStderrWhenUnattended();

}  // namespace qrv::ui
