/*
 * Replaces wx's assert handler with one that prints and returns.
 */
#include "common/ui/toolkit_asserts.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace qrv::ui {

void ReportAssertsOnStderr() {
  wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                        const wxString& msg) {
    std::fprintf(stderr, "assert %s:%d %s(): \"%s\" failed: %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
    // Flushed at once, so the line is out even if stderr is buffered and the program dies soon
    // after.
    std::fflush(stderr);
  });
}

}  // namespace qrv::ui
