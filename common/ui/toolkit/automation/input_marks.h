// Marks sent through the program's own connection to the X server behind
// the keys and clicks sent with the test extension: the server reports each
// after the events those made, and the report is read back from the
// program's event source ahead of anything the toolkit makes of the events.
// And what else of the input the toolkit may still hold.
#pragma once

namespace qrv::toolkit {

// A mark sent (a property of an unmapped window of the automation's own,
// changed); nothing without an X display.
void SendDisplayMark();

// How many marks were sent, and how many of their reports came back.
unsigned long DisplayMarksSent();
unsigned long DisplayMarksBack();

// An event waits in GDK's queue, to be handed to the toolkit.
bool ToolkitQueueHoldsEvent();

// The widget that holds the keyboard in a top-level window's group is a
// button: GTK grabs it for a button a key activated until the key's release
// or its quarter of a second is over, and clicks the button then.
bool ButtonHeldByKey();

}  // namespace qrv::toolkit
