// The pages of a KQ-20 card's property sheet by dialog id, and the page set
// of one card: by its firmware and by the drive behind it.
#pragma once

#include <string>
#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace kq20 {

enum PageDialog : int {
  IDD_PERMISSION = 107,
  IDD_BACKUP = 174,
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_IP_FILTER = 602,
  IDD_PARAMETER_LIST = 603,
  IDD_MONITOR = 604,
  IDD_SECURITY = 605,
  IDD_ALARM = 652,
};

// The drive that has no parameter pages.
inline constexpr const char* kDriveWithoutParameters = "00060000FFF0FF01";

bool HasParameterPages(const std::string& driveProductCode);

// In the sheet's order: Overview and Security show on a locked card, the
// others wait for the login. Permission comes with firmware 1.07.
const std::vector<fw::PageRule>& PageTable();

// The table's pages for one card: by its firmware, and without Parameter List
// and Monitor when its drive has no parameters.
std::vector<fw::PageEntry> Pages(int firmware, const std::string& driveProductCode);

}  // namespace kq20
