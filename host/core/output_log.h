// Rows of the host's output window: a local time stamp and the notice text.
#pragma once

#include <ctime>
#include <string>

namespace qrv::host {

// Local time as "%Y/%m/%d  %H:%M:%S" (two blanks between date and time).
std::string FormatLogTime(std::time_t when);

}  // namespace qrv::host
