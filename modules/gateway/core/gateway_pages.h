// The property pages of the gateway family by dialog id. A variant's page
// set is a list of fw::PageEntry; a Basic or User Define entry may carry the
// variant's VariantLimits.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"

namespace gw {

// The gateway's "IP Filter" page is the framework's under dialog 609.
inline constexpr int kIpFilterDialogId = 609;

enum PageDialog : int {
  IDD_OVERVIEW = 600,
  IDD_BASIC = 601,
  IDD_MAIL = 602,
  IDD_RTC = 603,
  IDD_RELAY = 604,
  IDD_MONITOR = 605,
  IDD_MONITOR1 = 606,
  IDD_IP_FILTER = 609,
  IDD_USER_DEF = 610,
  IDD_SECURITY = 611,
};

// The page table of a variant whose devices up to lastSerialMonitorFirmware
// show the serial monitor and later ones the device monitor with the slave
// mode; ownPages go after IP Filter. Basic, IP Filter and a variant's own
// pages wait for a login on a locked device.
std::vector<fw::PageRule> GatewayPageRules(int lastSerialMonitorFirmware,
                                           const std::vector<fw::PageRule>& ownPages = {});

}  // namespace gw
