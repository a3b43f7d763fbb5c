#include "modules/kq20/core/kq20_pages.h"

#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

bool HasParameterPages(const std::string& driveProductCode) {
  return driveProductCode != kDriveWithoutParameters;
}

std::vector<gw::PageEntry> Pages(int firmware, const std::string& driveProductCode) {
  std::vector<gw::PageEntry> pages = {
      {IDD_OVERVIEW, "Overview"},
      {IDD_BASIC, "Basic", false},
      {IDD_ALARM, "Alarm", false},
      {IDD_IP_FILTER, "IP Filter", false},
  };
  if (HasParameterPages(driveProductCode)) {
    pages.push_back({IDD_PARAMETER_LIST, "Parameter List", false});
    pages.push_back({IDD_MONITOR, "Monitor", false});
  }
  if (firmware >= kPermissionFirmware)
    pages.push_back({IDD_PERMISSION, "Permission and Stop Drive Condition", false});
  pages.push_back({IDD_BACKUP, "Back up and Restore", false});
  pages.push_back({IDD_SECURITY, "Security"});
  return pages;
}

}  // namespace kq20
