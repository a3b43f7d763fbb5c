/*
 * Holds the texts KQ-10 shows, keyed by its own string ids, and looks them up. One table, built on
 * first use, joins KQ-10's texts, framework messages under KQ-10's numbers and the clock page's
 * texts. The profile draws its messages from this table, and the I/O monitor page gets its
 * captions and error texts through the lookup by id.
 */
#include "modules/kq10/core/kq10_strings.h"

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/clock_page.h"

namespace kq10 {

// The clock table must be declared before the main one, which takes its address; both are static
// so that the address stays good. The weekday names start at 805 and the seven of them run to 811,
// right below IDS_TAB_COM_SETUP at 812, so that range has no room to grow. In the rows, a plain
// IDS_ name is KQ-10's number and an fw:: name the framework's: a row with a text and an fw:: id
// words that message anew, and a row with only an id and a text is KQ-10's own.
const qrv::StringTable& Kq10Strings() {
  // The clock page's texts under KQ-10's ids.
  static const qrv::StringTable clock =
      fw::ClockStrings({IDS_WEEKDAY_FIRST, IDS_TIME_AM, IDS_TIME_PM, IDS_TIME_ERROR}, nullptr);
  // The framework's messages under KQ-10's own numbers; no fallback to its texts.
  static const qrv::StringTable table({
      {IDS_SEARCHING, "\nKQ-10 searching...", fw::IDS_SEARCHING},
      qrv::Renumbered(IDS_INQUIRE_INFO, fw::IDS_INQUIRE_INFO),
      qrv::Renumbered(IDS_CANNOT_OPEN_DEVICE, fw::IDS_CANNOT_OPEN_DEVICE),
      qrv::Renumbered(IDS_COMM_ERROR, fw::IDS_COMM_ERROR),
      {IDS_NOTHING_FOUND, "No KQ-10 module found", fw::IDS_NOTHING_FOUND},
      qrv::Renumbered(IDS_MODIFY_FAILED, fw::IDS_MODIFY_FAILED),
      qrv::Renumbered(IDS_PASSWORD_INPUT_ERROR, fw::IDS_PASSWORD_INPUT_ERROR),
      qrv::Renumbered(IDS_AUTH_FAILED, fw::IDS_AUTH_FAILED),
      qrv::Renumbered(IDS_NETWORK_IN_USE, fw::IDS_NETWORK_IN_USE),
      qrv::Renumbered(IDS_FACTORY_RESET_ASK, fw::IDS_FACTORY_RESET_ASK),
      {IDS_CONFIG_OK, "Configuration is succeessful", fw::IDS_CONFIG_OK},
      qrv::Renumbered(IDS_CONFIG_FAILED, fw::IDS_CONFIG_FAILED),
      qrv::Renumbered(IDS_OTHER_USER_MODIFYING, fw::IDS_OTHER_USER_MODIFYING),
      qrv::Renumbered(IDS_PROCESSING, fw::IDS_PROCESSING),
      {IDS_TAB_COM_SETUP, "COM Setup"},
      {IDS_TAB_BIT_DEVICE, "Bit Device"},
      {IDS_TAB_WORD_DEVICE, "Word Device"},
      {IDS_OUT_OF_RANGE, "Out of range"},
      {IDS_STATION_RANGE, "Station range in [1-247]"},
      {IDS_START_MONITOR, "Start Monitor"},
      {IDS_STOP_MONITOR, "Stop Monitor"},
      {IDS_HEADING_STATION, "Station Address"},
      {IDS_ADDRESS_RANGE, "Address range in [0-FFFF]"},
      {IDS_HEADING_PRESENT_VALUE, "Present Value"},
      {IDS_HEADING_MODBUS_HEX, "MODBUS (Hex)"},
      {IDS_HEADING_MODBUS_DEC, "MODBUS (Dec)"},
      {IDS_HEADING_ACCOUNT, "Account"},
      {IDS_HEADING_FORMAT, "Format"},
      {IDS_ACCOUNT_RANGE, "Account range in [1-100]"},
      {IDS_MODBUS_DEC_BIT_RANGE, "MODBUS (Dec) range in [000001-065536] or [100001-165536]"},
      {IDS_MODBUS_DEC_WORD_RANGE, "MODBUS (Dec) range in [300001-365536] or [400001-465536]"},
      {IDS_HEADING_DEVICE, "Device"},
      {IDS_HEADING_NUMBER, "Number"},
      {IDS_HEADING_BIT_STATUS, "Bit Status"},
      {IDS_IO_MONITOR_LEGEND,
       "RX   : External Input Contacts\n\nRY   : External Output Contacts\n\nT     : Word "
       "Devices && Bit Devices for Timers\n\nC     : Word Devices && Bit Devices for "
       "Counters\n\nR     : Bit Devices for Real-Time Clock\n\nRCR : Control Register for "
       "Extension Modules\n\nBR    : Basic Register"},
      {IDS_UNKNOWN_MODULES,
       "There are unknown modules, please confirm if there is a new version of Quorvin can "
       "update!"},
  }, &clock, &fw::FrameworkStrings());
  return table;
}

// Returns a string of the caller's own, so the I/O monitor page can keep it as its button caption.
std::string Kq10String(int id) { return Kq10Strings().Text(id); }

}  // namespace kq10
