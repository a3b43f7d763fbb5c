// The input event GTK is handling now.
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// The event being handled is a mouse button's press on widget.
bool PressingOn(GtkWidget* widget);

}  // namespace qrv::toolkit
