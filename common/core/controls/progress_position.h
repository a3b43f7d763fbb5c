// Where the progress window last stood, kept in the user's profile under
// the application's key, section "Settings", values "X" and "Y".
#pragma once

#include <optional>
#include <string>

#include "common/core/text/write_failure.h"

namespace qrv {

// The application's profile key below the current-user root. Each program
// (and each module, which has its own copy of the helpers) sets its own;
// the host's key applies until then.
void SetProgressProfileKey(const std::string& key);
std::string ProgressProfileKey();

struct ScreenPoint {
  int x = -1;
  int y = -1;
};

// The stored corner, -1 for a value that was never saved.
ScreenPoint LoadProgressPosition();
// False when the settings store did not take the corner; failures then
// names the settings file and the cause, for the user.
bool SaveProgressPosition(ScreenPoint corner, WriteFailures& failures);

// A stored corner is used only when it lies on the screen; otherwise the
// window is centred over its owner (nullopt).
std::optional<ScreenPoint> UsableProgressPosition(ScreenPoint stored, int screenWidth,
                                                  int screenHeight);

}  // namespace qrv
