// The value ranges by which a gateway variant's Basic and User Define pages
// differ from the family's.
#pragma once

#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/device_monitor_host.h"
#include "modules/gateway/core/mail_page.h"
#include "modules/gateway/core/overview_page.h"
#include "modules/gateway/core/relay_page.h"
#include "modules/gateway/core/user_define_page.h"

namespace gw {

struct VariantLimits {
  TimerRanges timers = kKq30TimerRanges;
  UserDefineLimits userDefine;
  BasicRules basic;
  RelayRules relay = {};
  // Mail: the heading of the alarm-subject column.
  const char* mailSubjectHeading = CMailDlg::kAlarmSubjectHeading;
  // Serial monitor: the master grid reports every key typed in an edit
  // (false: only an edit that ends with an accepted value).
  bool monitorReportsTypedKeys = true;
  // Device monitor: the numbers of its tab control and tab pages.
  MonitorTabIds monitorTabs = {};
  // Overview: its address edit's number and the hidden lock row.
  OverviewLayout overview = {};
};

}  // namespace gw
