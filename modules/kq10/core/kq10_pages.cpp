/*
 * Supplies the fixed page table of a KQ-10 property sheet, the entries the framework makes from
 * it, and the ids of its clock page.
 */
#include "modules/kq10/core/kq10_pages.h"

#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

const std::vector<fw::PageRule>& PageTable() {
  // Built once, on the first call. The clock row keeps a pointer into RtuClockIds(), which stays
  // valid because that object is a static too; a local there would leave it dangling.
  static const std::vector<fw::PageRule> table{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_RTU_CLOCK, "RTU Clock", false, &RtuClockIds()}},
      {{IDD_IP_FILTER, "IP Filter", false}},
      {{IDD_SMART_PLC, "Smart PLC", false}},
      {{IDD_ANALOG_MODULES, "Analog Input/Output Module", false}},
      {{IDD_IO_MONITOR, "I/O Monitor", false}},
      {{IDD_GATEWAY, "Gateway", false}},
      {{IDD_SECURITY, "Security"}},
  };
  return table;
}

std::vector<fw::PageEntry> Pages() { return fw::PageSet(PageTable(), {}); }

const fw::ClockPageIds& RtuClockIds() {
  // Controls 1700-1714, clock timer 1715. The weekday names (805-811) and
  // the half-day marks (861, 862) are the page's own texts.
  static const fw::ClockPageIds ids{IDD_RTU_CLOCK, "RTU Clock", 1700, 1715, IDS_TIME_ERROR,
                                    IDS_MODIFY_FAILED, true};
  return ids;
}

}  // namespace kq10
