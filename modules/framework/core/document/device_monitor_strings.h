// The texts of the gateway's device monitor pages by string id. The
// gateway's resources number them apart from the framework's table.
#pragma once

#include <string>

#include "common/core/text/string_table.h"

namespace fw {

enum DeviceMonitorString : int {
  IDS_MON_MODBUS_DEC_BIT_RANGE = 876,
  IDS_MON_MODBUS_DEC_WORD_RANGE = 877,
  IDS_MON_AMOUNT_RANGE = 875,
  IDS_MON_HEADING_HEX = 871,
  IDS_MON_HEADING_DEC = 872,
  IDS_MON_HEADING_AMOUNT = 873,
  IDS_MON_START = 952,
  IDS_MON_STOP = 953,
  IDS_MON_TAB_BIT = 954,
  IDS_MON_TAB_WORD = 955,
  IDS_MON_HEADING_STATION = 977,
  IDS_MON_HEADING_DEVICE_ADDRESS = 978,
  IDS_MON_HEADING_MONITOR_BIT = 980,
  IDS_MON_HEADING_MONITOR_WORD = 981,
  IDS_MON_HEADING_DECIMAL = 986,
  IDS_MON_HEADING_HEXADECIMAL = 987,
  IDS_MON_STATION_RANGE = 983,
  IDS_MON_ADDRESS_RANGE = 984,
  IDS_MON_HEADING_PRESENT = 988,
  IDS_MON_HEADING_FORMAT = 989,
  IDS_MON_HEADING_BIT_STATUS = 990,
  IDS_MON_MENU_CUT = 1900,
  IDS_MON_MENU_COPY = 1901,
  IDS_MON_MENU_PASTE = 1902,
};

const qrv::StringTable& DeviceMonitorStrings();
// Empty for an id that is not one of the above.
std::string DeviceMonitorText(int id);

}  // namespace fw
