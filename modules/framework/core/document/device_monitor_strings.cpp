/*
 * Holds the texts of the device monitor pages (headings, tab names, menu items and range messages)
 * in one table keyed by string id. DeviceMonitorText gets its text through DeviceMonitorStrings,
 * so both functions work on the same single table.
 */
#include "modules/framework/core/document/device_monitor_strings.h"

namespace fw {

const qrv::StringTable& DeviceMonitorStrings() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // between calls. The entries do not follow numeric order: 876 and 877 stand before 875.
  static const qrv::StringTable table = {
      {IDS_MON_MODBUS_DEC_BIT_RANGE, "MODBUS (Dec) range in [000001-065536] or [100001-165536]"},
      {IDS_MON_MODBUS_DEC_WORD_RANGE, "MODBUS (Dec) range in [300001-365536] or [400001-465536]"},
      {IDS_MON_AMOUNT_RANGE, "Amount range in [1-100]"},
      {IDS_MON_HEADING_HEX, "MODBUS (Hex)"},
      {IDS_MON_HEADING_DEC, "MODBUS (Dec)"},
      {IDS_MON_HEADING_AMOUNT, "Amount"},
      {IDS_MON_START, "Start Monitor"},
      {IDS_MON_STOP, "Stop Monitor"},
      {IDS_MON_TAB_BIT, "Bit Device"},
      {IDS_MON_TAB_WORD, "Word Device"},
      {IDS_MON_HEADING_STATION, "Station Address"},
      {IDS_MON_HEADING_DEVICE_ADDRESS, "Device Address"},
      {IDS_MON_HEADING_MONITOR_BIT, "Monitor Bit"},
      {IDS_MON_HEADING_MONITOR_WORD, "Monitor Word"},
      {IDS_MON_HEADING_DECIMAL, "Decimal"},
      {IDS_MON_HEADING_HEXADECIMAL, "Hexadecimal"},
      {IDS_MON_STATION_RANGE, "Station range in [1-255]"},
      {IDS_MON_ADDRESS_RANGE, "Address range in [0-FFFF]"},
      {IDS_MON_HEADING_PRESENT, "Present Value"},
      {IDS_MON_HEADING_FORMAT, "Format"},
      {IDS_MON_HEADING_BIT_STATUS, "Bit Status"},
      {IDS_MON_MENU_CUT, "Cut"},
      {IDS_MON_MENU_COPY, "Copy"},
      {IDS_MON_MENU_PASTE, "Paste"},
  };
  return table;
}

std::string DeviceMonitorText(int id) { return DeviceMonitorStrings().Text(id); }

}  // namespace fw
