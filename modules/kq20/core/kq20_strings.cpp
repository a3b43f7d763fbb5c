/*
 * Holds the message and heading texts in one table, looked up by string id. The profile builds the
 * framework's message list from the same table, while the grids fetch their headings and warnings
 * through Kq20String. Some texts state limits that code elsewhere enforces: the ranges 1-100 and
 * 400001-465536 are tested in MyCug2::OnEditFinish, so a changed limit has to be changed in both
 * places.
 */
#include "modules/kq20/core/kq20_strings.h"

#include "modules/framework/core/document/string_table.h"

namespace kq20 {

// A row with two fields is a text of KQ-20 alone; a third field names the framework message that
// the text stands in for; Renumbered pairs a KQ-20 number with a framework message without giving
// a text here. Equal texts under different ids, such as "Address (Hex)" and "Data", are separate
// rows and change separately. Texts with % are printf formats whose conversions must keep matching
// the arguments: IDS_VALUE_RANGE_INT takes three integers, IDS_VALUE_RANGE_REAL an integer and two
// floating-point numbers.
const qrv::StringTable& Kq20Strings() {
  // The framework's messages under KQ-20's own numbers; no fallback to its texts.
  static const qrv::StringTable table({
      {IDS_SEARCHING, "\nKQ-20 searching...", fw::IDS_SEARCHING},
      qrv::Renumbered(IDS_INQUIRE_INFO, fw::IDS_INQUIRE_INFO),
      qrv::Renumbered(IDS_CANNOT_OPEN_DEVICE, fw::IDS_CANNOT_OPEN_DEVICE),
      qrv::Renumbered(IDS_COMM_ERROR, fw::IDS_COMM_ERROR),
      {IDS_NOTHING_FOUND, "No KQ-20 module found", fw::IDS_NOTHING_FOUND},
      qrv::Renumbered(IDS_MODIFY_FAILED, fw::IDS_MODIFY_FAILED),
      {IDS_START_MONITOR, "Start Monitor"},
      {IDS_STOP_MONITOR, "Stop Monitor"},
      {IDS_EDS_GROUPS_FAILED, "Failed to get EDS group list from device"},
      {IDS_EDS_LIST_FAILED, "Failed to get EDS parameter list from device"},
      {IDS_AMOUNT_RANGE, "Amount range in [1-100]"},
      {IDS_HEADING_MODBUS, "MODBUS"},
      {IDS_HEADING_AMOUNT, "Amount"},
      {IDS_HEADING_PR_NO, "Pr.No"},
      {IDS_HEADING_DESCRIPTION, "Description"},
      {IDS_HEADING_UNIT, "Unit"},
      {IDS_HEADING_DATA, "Data"},
      {IDS_HEADING_DEFAULT, "Default"},
      {IDS_HEADING_MIN, "Min"},
      {IDS_HEADING_MAX, "Max"},
      {IDS_HEADING_ATTRIBUTE, "Attribute"},
      {IDS_DEC_ADDRESS_RANGE, "Address (Dec) range in [400001-465536]"},
      {IDS_HEADING_ADDRESS_HEX, "Address (Hex)"},
      {IDS_HEADING_ADDRESS_DEC, "Address (Dec)"},
      {IDS_HEADING_MONITOR_DATA, "Data"},
      {IDS_HEADING_DIGIT, "Digit Selection"},
      {IDS_SELECTION_FULL, "Account Max.=100"},
      {IDS_TOO_MANY_RANGES, "Monitor Table Quantity Exceed (Max. 16)"},
      {IDS_TOTAL_AMOUNT, "The total account cannot exceed 100"},
      {3000, "File read error! The module type is not match"},
      {3001, "File read error! The module version is not match"},
      {3002, "File read error! The file has been modified"},
      {3003, "File read successful"},
      {3004, "File read failed"},
      {3005, "File write successful"},
      {3006, "File write failed"},
      qrv::Renumbered(IDS_RECIPIENT_FORMAT, fw::IDS_RECIPIENT_FORMAT),
      qrv::Renumbered(IDS_PASSWORD_INPUT_ERROR, fw::IDS_PASSWORD_INPUT_ERROR),
      qrv::Renumbered(IDS_AUTH_FAILED, fw::IDS_AUTH_FAILED),
      qrv::Renumbered(IDS_NETWORK_IN_USE, fw::IDS_NETWORK_IN_USE),
      qrv::Renumbered(IDS_FACTORY_RESET_ASK, fw::IDS_FACTORY_RESET_ASK),
      qrv::Renumbered(IDS_CONFIG_OK, fw::IDS_CONFIG_OK),
      qrv::Renumbered(IDS_CONFIG_FAILED, fw::IDS_CONFIG_FAILED),
      qrv::Renumbered(IDS_OTHER_USER_MODIFYING, fw::IDS_OTHER_USER_MODIFYING),
      qrv::Renumbered(IDS_ENTER_64_CHARS, fw::IDS_ENTER_64_CHARS),
      qrv::Renumbered(IDS_PROCESSING, fw::IDS_PROCESSING),
      {IDS_OUT_OF_RANGE, "Out of range"},
      {IDS_HEADING_ADDRESS, "Address (Hex)"},
      {IDS_HEADING_CONDITION, "Condition"},
      {IDS_HEADING_VALUE, "Value (Dec)"},
      {IDS_HEADING_COMMAND, "Command"},
      {IDS_VALUE_FORMAT, "The entered Value(Dec) No. %d format is incorrect"},
      {IDS_VALUE_RANGE_INT, "The entered Value(Dec) No. %d is incorrect.\nValue range in [%d ~ %d]"},
      {IDS_VALUE_RANGE_REAL,
       "The entered Value(Dec) No. %d is incorrect.\nValue range in [%g ~ %g]"},
      {IDS_VALUE_DECIMALS,
       "The entered Value(Dec) No. %d is incorrect.\nDecimal point only support %d digit"},
      {IDS_ADDRESS_RANGE, "Address (Hex) range in [0-FFFF]"},
      {IDS_HEADING_MAIL, "Mail Address"},
      {IDS_PASSWORD_DIGITS, "Password only accepts numbers [0-9]"},
      {IDS_PASSWORD_LENGTH, "Password length isn't 4!"},
      {IDS_NETWORK_CHANGE_WARNING, "Modifying Network Setup may cause connection terminated!!"},
  }, nullptr, &fw::FrameworkStrings());
  // The table is built on the first call and lives until the program ends, so the profile can use
  // it while its own static is being built.
  return table;
}

std::string Kq20String(int id) { return Kq20Strings().Text(id); }

}  // namespace kq20
