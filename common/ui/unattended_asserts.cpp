/*
 * Swaps wx's assert handler for a line on stderr, with the kind of run checked once, at the call.
 */
#include "common/ui/unattended_asserts.h"

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

#include "common/core/app/unattended_run.h"

namespace qrv::ui {

void ReportAssertsOnStderrWhenUnattended() {
  if (!UnattendedRun()) return;
  // The unnamed argument is the function's name, which this line leaves out.
  wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond, const wxString& msg) {
    std::fprintf(stderr, "assert %s:%d %s %s\n", file.utf8_str().data(), line, cond.utf8_str().data(),
                 msg.utf8_str().data());
  });
}

}  // namespace qrv::ui
