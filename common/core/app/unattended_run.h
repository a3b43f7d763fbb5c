// A run without a user (tests, scripted runs): QRV_NONINTERACTIVE set to
// anything but "" or "0". Such a run never stops at a box; what a box would
// say goes to stderr instead.
#pragma once

namespace qrv {

bool UnattendedRun();

}  // namespace qrv
