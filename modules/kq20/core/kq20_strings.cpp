#include "modules/kq20/core/kq20_strings.h"

#include <map>

namespace kq20 {

std::string Kq20String(int id) {
  static const std::map<int, std::string> texts = {
      {IDS_SEARCHING, "\nKQ-20 searching..."},
      {IDS_INQUIRE_INFO, "\nInquire module information..."},
      {IDS_CANNOT_OPEN_DEVICE, "Cannot open the specified device"},
      {IDS_COMM_ERROR, "Communication error"},
      {IDS_NOTHING_FOUND, "No KQ-20 module found"},
      {IDS_MODIFY_FAILED, "Modify failed"},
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
      {IDS_RECIPIENT_FORMAT, "The entered recipient email is incorrect"},
      {IDS_PASSWORD_INPUT_ERROR, "Password input error"},
      {IDS_AUTH_FAILED, "Authentication failed"},
      {IDS_NETWORK_IN_USE,
       "The network connection is working.\nModifying any parameter may cause connection "
       "terminated!!"},
      {IDS_FACTORY_RESET_ASK, "Return to factory setting"},
      {IDS_CONFIG_OK, "Configuration is successful"},
      {IDS_CONFIG_FAILED, "Configuration is failed"},
      {IDS_OTHER_USER_MODIFYING,
       "Modification has failed. There are other users modidying the module now"},
      {IDS_ENTER_64_CHARS, "Enter 64 characters only"},
      {IDS_PROCESSING, "Processing..."},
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
  };
  const auto it = texts.find(id);
  return it != texts.end() ? it->second : std::string();
}

}  // namespace kq20
