/*
 * Sets a hidden window's client size to its current value, then shows it.
 */
#include "common/ui/main_window_show.h"

namespace qrv {

void ShowMainWindow(wxTopLevelWindow& window) {
  if (!window.IsShown()) window.SetClientSize(window.GetClientSize());
  window.Show(true);
}

}  // namespace qrv
