// KQ-10's own texts by string id, with the framework's messages KQ-10
// numbers its own way (its profile's messages come from here).
#pragma once

#include <string>

#include "common/core/text/string_table.h"

namespace kq10 {

enum StringId : int {
  IDS_SEARCHING = 821,
  IDS_INQUIRE_INFO = 822,
  IDS_CANNOT_OPEN_DEVICE = 824,
  IDS_COMM_ERROR = 825,
  IDS_NOTHING_FOUND = 826,
  IDS_MODIFY_FAILED = 828,
  IDS_PASSWORD_INPUT_ERROR = 830,
  IDS_AUTH_FAILED = 831,
  IDS_NETWORK_IN_USE = 834,
  IDS_FACTORY_RESET_ASK = 835,
  IDS_CONFIG_OK = 836,
  IDS_CONFIG_FAILED = 837,
  IDS_OTHER_USER_MODIFYING = 838,
  IDS_PROCESSING = 842,
  // RTU Clock: weekday names from Sunday, the half-day marks, a clock of 0.
  IDS_WEEKDAY_FIRST = 805,
  IDS_TIME_AM = 861,
  IDS_TIME_PM = 862,
  IDS_TIME_ERROR = 863,
  // Gateway page tabs.
  IDS_TAB_COM_SETUP = 812,
  IDS_TAB_BIT_DEVICE = 813,
  IDS_TAB_WORD_DEVICE = 814,
  IDS_OUT_OF_RANGE = 854,
  IDS_STATION_RANGE = 909,
  // Bit and Word Device tabs and the I/O monitor.
  IDS_START_MONITOR = 815,
  IDS_STOP_MONITOR = 816,
  IDS_HEADING_STATION = 905,
  IDS_ADDRESS_RANGE = 910,
  IDS_HEADING_PRESENT_VALUE = 945,
  IDS_HEADING_MODBUS_HEX = 946,
  IDS_HEADING_MODBUS_DEC = 947,
  IDS_HEADING_ACCOUNT = 948,
  IDS_HEADING_FORMAT = 949,
  IDS_ACCOUNT_RANGE = 950,
  IDS_MODBUS_DEC_BIT_RANGE = 951,
  IDS_MODBUS_DEC_WORD_RANGE = 952,
  IDS_HEADING_DEVICE = 953,
  IDS_HEADING_NUMBER = 954,
  IDS_HEADING_BIT_STATUS = 955,
  IDS_IO_MONITOR_LEGEND = 2001,
  IDS_UNKNOWN_MODULES = 961,
};

const qrv::StringTable& Kq10Strings();
// The text of one of the ids above; empty for another id.
std::string Kq10String(int id);

}  // namespace kq10
