// Whether the program has taken the keys and clicks a step sent through the
// display, before anything is judged or done next. The keys reach it
// through the X server and the toolkit's queue, later than the step that
// sends them, and a loaded machine makes that later still; some of their
// work the toolkit does later again: GTK clicks a dialog's default button on
// Return's release, or a quarter of a second after Return when the release
// missed it.
#pragma once

namespace qrv::explore {

// After each batch of keys and clicks: a mark sent behind them through the
// same connection to the X server, which reports it after the events the
// keys and clicks made. Nothing without real input.
void SendInputMark();

// How many marks were sent: a new one means new input.
unsigned long InputMarksSent();

// Nullptr once every key and click sent has been taken: every mark has come
// back through the program's event source (so the events before it have),
// the toolkit's queue holds no event, a yield that takes no user input
// holds none aside, and no button is held down by a key. Else what the
// input still waits for, for a finding.
const char* InputWaitingFor();

// A yield that takes no user input (a progress window's) keeps the events
// of keys and clicks aside until it ends: the program is busy on purpose.
bool YieldHoldsInput();

}  // namespace qrv::explore
