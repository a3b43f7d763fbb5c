// A widget's word that it is on the screen (GTK's "map-event": the
// display has mapped its window).
#pragma once

#include "common/ui/toolkit/toolkit_types.h"

namespace qrv::toolkit {

// handler(widget, event, data) returns 0 for GTK's own handling to go on.
using MapHandler = int (*)(void* widget, void* event, void* data);

// The handler's id, 0 for no widget.
unsigned long ConnectMapEvent(GtkWidget* widget, MapHandler handler, void* data);

// Disconnected, unless the widget has lost its handlers already (a window
// another client destroyed): disconnecting one twice is a GLib warning.
void DisconnectMapEvent(GtkWidget* widget, unsigned long handler);

bool Mapped(GtkWidget* widget);

}  // namespace qrv::toolkit
