// KQ-20's own texts by string id. The framework's messages that KQ-20
// numbers its own way are in its profile's message table.
#pragma once

#include <string>

namespace kq20 {

enum StringId : int {
  IDS_SEARCHING = 853,
  IDS_INQUIRE_INFO = 854,
  IDS_CANNOT_OPEN_DEVICE = 856,
  IDS_COMM_ERROR = 857,
  IDS_NOTHING_FOUND = 858,
  IDS_MODIFY_FAILED = 860,
  IDS_RECIPIENT_FORMAT = 861,
  IDS_PASSWORD_INPUT_ERROR = 862,
  IDS_AUTH_FAILED = 863,
  IDS_NETWORK_IN_USE = 868,
  IDS_FACTORY_RESET_ASK = 869,
  IDS_CONFIG_OK = 870,
  IDS_CONFIG_FAILED = 871,
  IDS_OTHER_USER_MODIFYING = 872,
  IDS_ENTER_64_CHARS = 875,
  IDS_PROCESSING = 876,
  IDS_OUT_OF_RANGE = 888,
  // Alarm grid headings and row checks.
  IDS_HEADING_ADDRESS = 911,
  IDS_HEADING_CONDITION = 912,
  IDS_HEADING_VALUE = 913,
  IDS_HEADING_COMMAND = 914,
  IDS_VALUE_FORMAT = 915,
  IDS_VALUE_RANGE_INT = 916,
  IDS_VALUE_RANGE_REAL = 917,
  IDS_VALUE_DECIMALS = 918,
  IDS_ADDRESS_RANGE = 956,
  IDS_HEADING_MAIL = 978,
  IDS_PASSWORD_DIGITS = 983,
  IDS_PASSWORD_LENGTH = 984,
  IDS_NETWORK_CHANGE_WARNING = 3007,
};

// The text of one of the ids above; empty for another id.
std::string Kq20String(int id);

}  // namespace kq20
