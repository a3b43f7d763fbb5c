/*
 * Words a failed write once, then shows it in a box or prints it.
 */
#include "common/ui/write_failure_box.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

#include <cstdio>

#include "common/core/app/unattended_run.h"
#include "common/core/text/write_failure.h"
#include "common/ui/box_owner.h"

namespace qrv {

void ShowWriteFailureBox(const std::string& path, const std::string& reason) {
  const std::string text = WriteFailureText(path, reason);
  // The caption below comes from wxTheApp, so a call without an application has to take the stderr
  // way too.
  if (UnattendedRun() || !wxTheApp) {
    std::fprintf(stderr, "%s\n", text.c_str());
    return;
  }
  ShowMessageBox(text, wxTheApp->GetAppDisplayName().utf8_string(), wxOK | wxICON_EXCLAMATION);
}

}  // namespace qrv
