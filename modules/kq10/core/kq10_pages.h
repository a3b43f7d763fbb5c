// The pages of a KQ-10 node's property sheet, the same for every firmware,
// and the ids under which KQ-10 shows the pages it shares with the
// framework (some of them as the gateways show them).
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"
#include "modules/framework/core/pages/clock_page.h"

namespace kq10 {

enum PageDialog : int {
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_RTU_CLOCK = 603,
  IDD_IP_FILTER = 604,
  IDD_GATEWAY = 605,
  IDD_SMART_PLC = 613,
  IDD_IO_MONITOR = 614,
  IDD_ANALOG_MODULES = 615,
  IDD_SECURITY = 616,
};

// In the sheet's order, the same for every node: Overview and Security show
// on a locked device, the others wait for the login.
const std::vector<fw::PageRule>& PageTable();
std::vector<fw::PageEntry> Pages();

// The framework's time-server and clock page as KQ-10's "RTU Clock": the
// variant table its page entry carries.
const fw::ClockPageIds& RtuClockIds();

}  // namespace kq10
