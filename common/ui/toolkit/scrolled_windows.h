// GTK's scrolled windows.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// The widget, when it is a scrolled window, takes classic scrollbars
// instead of overlay indicators.
void UseClassicScrollbars(GtkWidget* widget);

}  // namespace qrv::toolkit
