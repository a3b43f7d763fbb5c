// The texts of KQ-10's Smart PLC page and its four tabs by string id.
#pragma once

#include <string>

#include "common/core/text/string_table.h"

namespace kq10 {

// The values are written out because the numbering has gaps, such as 921. A name added without a
// value takes the previous one plus 1: after IDS_COL_IF (864) it would equal IDS_COL_THEN (865).
enum SmartPlcStringId : int {
  IDS_MAX_RULES = 801,
  IDS_TRIGGER_RANGE = 802,
  // Has the same text, "Cyclic", as IDS_COL_CYCLIC (917), but is a separate id.
  IDS_COL_CYCLIC_TIMER = 803,
  IDS_COL_NO = 849,
  IDS_COL_IF = 864,
  IDS_COL_THEN = 865,
  IDS_TAB_IF_THEN = 866,
  IDS_TAB_COUNTER = 867,
  IDS_TAB_TIMER = 868,
  IDS_TAB_RTC = 869,
  IDS_COL_ENABLE = 913,
  IDS_COL_COUNT_DIRECTION = 914,
  IDS_COL_BOUND = 915,
  IDS_COL_COUNT_SOURCE = 916,
  IDS_COL_CYCLIC = 917,
  IDS_COL_RESET_ON_RUN = 918,
  IDS_COL_TIMEOUT_BOUND = 919,
  IDS_COL_TICK_BASE = 920,
  IDS_COL_AUTO_RESET = 922,
  IDS_COL_AUTO_RESET_TIME = 923,
  IDS_COL_UNIT = 924,
  IDS_COL_YEAR = 925,
  IDS_COL_MONTH = 926,
  IDS_COL_DAY = 927,
  IDS_COL_WEEK = 928,
  IDS_COL_HOUR = 929,
  IDS_COL_MINUTE = 930,
  IDS_COL_SECOND = 931,
  IDS_TIMEOUT_RANGE = 932,
  IDS_BOUND_RANGE = 933,
  IDS_SOURCE_RANGE = 934,
  IDS_SECONDS_RANGE = 935,
  IDS_MINUTES_RANGE = 936,
  IDS_HOURS_RANGE = 937,
  IDS_YEAR_RANGE = 938,
  IDS_MONTH_RANGE = 939,
  IDS_DAY_RANGE = 940,
  IDS_HOUR_RANGE = 941,
  IDS_MINUTE_RANGE = 942,
  IDS_SECOND_RANGE = 943,
};

// Each call returns the same table, so callers may keep the reference.
const qrv::StringTable& SmartPlcStrings();
// Empty for an id not above.
std::string SmartPlcText(int id);

}  // namespace kq10
