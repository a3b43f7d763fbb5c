// How promptly the program's event queue is served: a timer queues one
// event at a time and notes how long the queue went between serving two of
// them. A window blocked on a device, or a yield that serves only its
// repaints, shows as a long gap.
#pragma once

#include <string>

namespace qrv {

// Starts the probe afresh (its longest gap forgotten).
void StartQueueProbe();
// "served=<count> longest=<milliseconds> for=<milliseconds>" since the
// start, the gap up to now included.
std::string QueueProbeReport();

}  // namespace qrv
