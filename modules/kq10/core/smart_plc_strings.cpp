/*
 * Holds the page's texts in one table and looks them up by id. SmartPlcStrings builds the table
 * and hands out a reference to it, and SmartPlcText goes through that same table to return a
 * single text.
 */
#include "modules/kq10/core/smart_plc_strings.h"

namespace kq10 {

const qrv::StringTable& SmartPlcStrings() {
  // Built on the first call and kept until the program ends, so references to it stay valid. Each
  // id of the enum has a row here; an id added there without a row compiles but gives an empty
  // text. The limits in the range messages are plain text, so a changed check needs its message
  // changed by hand.
  static const qrv::StringTable table = {
      {IDS_MAX_RULES, "Maximum number of records is 16"},
      {IDS_TRIGGER_RANGE, "Trigger value range in [-32768~32767]"},
      {IDS_COL_CYCLIC_TIMER, "Cyclic"},
      {IDS_COL_NO, "No."},
      {IDS_COL_IF, "IF"},
      {IDS_COL_THEN, "THEN"},
      {IDS_TAB_IF_THEN, "IF-THEN"},
      {IDS_TAB_COUNTER, "Counter"},
      {IDS_TAB_TIMER, "Timer"},
      {IDS_TAB_RTC, "RTC"},
      {IDS_COL_ENABLE, "Enable"},
      {IDS_COL_COUNT_DIRECTION, "Count UP / Count Down"},
      {IDS_COL_BOUND, "Up Bound / Low Bound"},
      {IDS_COL_COUNT_SOURCE, "Count Source RX NO."},
      {IDS_COL_CYCLIC, "Cyclic"},
      {IDS_COL_RESET_ON_RUN, "Reset When STOP -> RUN"},
      {IDS_COL_TIMEOUT_BOUND, "Timeout Bound"},
      {IDS_COL_TICK_BASE, "Tick Based"},
      {IDS_COL_AUTO_RESET, "Output Auto-Reset"},
      {IDS_COL_AUTO_RESET_TIME, "Auto-Reset Time"},
      {IDS_COL_UNIT, "Unit"},
      {IDS_COL_YEAR, "Year"},
      {IDS_COL_MONTH, "Month"},
      {IDS_COL_DAY, "Day"},
      {IDS_COL_WEEK, "Week"},
      {IDS_COL_HOUR, "Hour"},
      {IDS_COL_MINUTE, "Min."},
      {IDS_COL_SECOND, "Sec."},
      {IDS_TIMEOUT_RANGE, "Timeout bound range in [0-65535]"},
      {IDS_BOUND_RANGE, "Up/Low Bound range in [-32768~32767]"},
      {IDS_SOURCE_RANGE, "RX NO. range in [0-255]"},
      {IDS_SECONDS_RANGE, "[Unit] Second -> [Auto-Reset Time] range in [1-32767]"},
      {IDS_MINUTES_RANGE, "[Unit] Minute -> [Auto-Reset Time] range in [1-3600]"},
      {IDS_HOURS_RANGE, "[Unit] Hour -> [Auto-Reset Time] range in [1-24]"},
      {IDS_YEAR_RANGE, "Year range in [2000-2037]"},
      {IDS_MONTH_RANGE, "Month range in [1-12]"},
      {IDS_DAY_RANGE, "Day range in [1-31]"},
      {IDS_HOUR_RANGE, "Hour range in [0-23]"},
      {IDS_MINUTE_RANGE, "Minute range in [0-59]"},
      {IDS_SECOND_RANGE, "Second range in [0-59]"},
  };
  return table;
}

std::string SmartPlcText(int id) { return SmartPlcStrings().Text(id); }

}  // namespace kq10
