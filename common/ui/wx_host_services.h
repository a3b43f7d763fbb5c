// HostServices for wx programs: every notice becomes a thread event queued
// to the application (id = the HostMessage number, string = the text), so a
// module may call it from any thread, and modules loaded with RTLD_LOCAL
// need no symbol of the host: the event type lives in the wx library.
#pragma once

#include "common/core/app/host_services.h"

namespace qrv {

// A module's copy is the program's twin: it holds nothing, and its notices
// go to the one application.
HostServices& WxHostServices();

}  // namespace qrv
