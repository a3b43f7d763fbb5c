/*
 * Chooses a card's sheet pages in two steps: the framework filters the rule table by firmware,
 * then the drive's product code may take out two more pages. The table is built once and shared;
 * each card gets its own list.
 */
#include "modules/kq20/core/kq20_pages.h"

#include <algorithm>

#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

// Only an exact match hides the pages, so a drive not yet identified, with an empty code, keeps
// them.
bool HasParameterPages(const std::string& driveProductCode) {
  return driveProductCode != kDriveWithoutParameters;
}

const std::vector<fw::PageRule>& PageTable() {
  static const std::vector<fw::PageRule> table{
      {{IDD_OVERVIEW, "Overview"}},
      {{IDD_BASIC, "Basic", false}},
      {{IDD_ALARM, "Alarm", false}},
      {{IDD_IP_FILTER, "IP Filter", false}},
      {{IDD_PARAMETER_LIST, "Parameter List", false}},
      {{IDD_MONITOR, "Monitor", false}},
      {{IDD_PERMISSION, "Permission and Stop Drive Condition", false},
       [](const fw::PageNode& node) { return node.firmwareNumber >= kPermissionFirmware; }},
      {{IDD_BACKUP, "Back up and Restore", false}},
      {{IDD_SECURITY, "Security"}},
  };
  return table;
}

std::vector<fw::PageEntry> Pages(int firmware, const std::string& driveProductCode) {
  // Firmware 106 fails the Permission rule, 107 passes it.
  std::vector<fw::PageEntry> pages = fw::PageSet(PageTable(), {firmware, 0});
  // The drive behind the card is not part of the node's header.
  if (!HasParameterPages(driveProductCode))
    std::erase_if(pages, [](const fw::PageEntry& e) {
      return e.dialogId == IDD_PARAMETER_LIST || e.dialogId == IDD_MONITOR;
    });
  return pages;
}

}  // namespace kq20
