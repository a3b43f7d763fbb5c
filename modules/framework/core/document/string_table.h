// The framework's messages by string id, with their English texts. Texts
// that name the module take it from the profile (SearchProgressText,
// NothingFoundText, TypeMismatchText).
#pragma once

#include <initializer_list>
#include <map>
#include <string>

#include "common/core/text/string_table.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace fw {

enum StringId : int {
  IDS_NONE = 0,  // a message with no resource of its own
  IDS_SEARCHING = 900,
  IDS_INQUIRE_INFO = 901,
  IDS_CANNOT_OPEN_DEVICE = 904,
  IDS_COMM_ERROR = 905,
  IDS_NOTHING_FOUND = 906,
  IDS_MODIFY_FAILED = 908,
  IDS_PASSWORD_INPUT_ERROR = 910,
  IDS_AUTH_FAILED = 911,
  IDS_NETWORK_IN_USE = 916,
  IDS_FACTORY_RESET_ASK = 917,
  IDS_CONFIG_OK = 918,
  IDS_CONFIG_FAILED = 919,
  IDS_OTHER_USER_MODIFYING = 920,
  IDS_PROCESSING = 924,
  // Data exchange table: files, headings and cell checks.
  IDS_FILE_OVERWRITE_ASK = 883,
  IDS_FILE_FORMAT_ERROR = 884,
  IDS_FILE_IMPORT_OK = 885,
  IDS_FILE_IMPORT_FAILED = 886,
  IDS_FILE_EXPORT_OK = 887,
  IDS_FILE_EXPORT_FAILED = 888,
  IDS_CSV_MASTER_DEVICE = 889,
  IDS_CSV_SLAVE_TYPE = 890,
  IDS_CSV_SLAVE_ADDRESS = 891,
  IDS_ENABLE_VALUE_RANGE = 896,
  IDS_DEVICE_TYPE_RANGE = 897,
  IDS_HEADING_IP_ADDRESS = 933,
  IDS_MAC_INPUT_ERROR = 936,
  IDS_ADDRESS_RANGE_HEX = 957,
  IDS_IP_FORMAT = 958,
  IDS_QUANTITY_RANGE = 959,
  IDS_HEADING_SLAVE_ID = 960,
  IDS_HEADING_ENABLE = 961,
  IDS_HEADING_QUANTITY = 964,
  IDS_STATION_RANGE = 965,
  IDS_D_RANGE = 979,
  IDS_MASTER_AREA_RANGE = 987,
  IDS_SLAVE_D_AREA_RANGE = 988,
  IDS_SLAVE_HEX_AREA_RANGE = 989,
  IDS_COMMUNITY_EMPTY = 990,
  // RTU mapping: grid checks, start areas, timing.
  IDS_RTU_SLAVE_ID_RANGE = 942,
  IDS_RTU_RX_RY_RANGE = 943,
  IDS_RTU_AO_RANGE = 944,
  IDS_RTU_RX_START_RANGE = 975,
  IDS_RTU_RY_START_RANGE = 976,
  IDS_RTU_READ_START_RANGE = 977,
  IDS_RTU_WRITE_START_RANGE = 978,
  IDS_RTU_TIMEOUT_RANGE = 984,
  IDS_RTU_CYCLE_RANGE = 985,
  // Mail page: grid cells, event ranges and the SMTP port.
  IDS_RECIPIENT_FORMAT = 909,
  IDS_ENTER_64_CHARS = 923,
  IDS_MAIL_ADDRESS_EMPTY = 955,
  IDS_BEGIN_ABOVE_END = 982,
  IDS_ADDRESS_SPAN_RANGE = 983,
  IDS_PORT_RANGE = 998,
  IDS_TYPE_MISMATCH = 995,
  IDS_FIRMWARE_MISMATCH = 996,
  // Ours: every Basic page refuses to send block 0 without a name, and the
  // device has no message of its own for it.
  IDS_MODULE_NAME_EMPTY = 2160,
  // Texts of our own, above the ids of the messages the modules share.
  IDS_DEVICE_LOCKED = 2901,  // the sheet's notice while a login is needed
};

// The framework's own texts, the lowest layer of every module's table.
const qrv::StringTable& FrameworkStrings();
// Texts that do not depend on the module; empty for an unknown id.
std::string LoadString(int id);
// A profile's messages from the module's table: each entry that stands for
// a shared message, under the shared message's id.
std::map<int, ModuleMessage> MessagesOf(const qrv::StringTable& moduleStrings);
// The message a framework id names, as this module shows it: its own id and
// text when its profile lists one, else the framework's id with the text
// given (the framework's own text by default).
ModuleMessage MessageFor(const ModuleProfile& profile, int id);
ModuleMessage MessageFor(const ModuleProfile& profile, int id, const std::string& text);
// The same for a page or grid that may have no document yet: without a
// profile, the framework's id and text.
ModuleMessage MessageFor(const ModuleProfile* profile, int id);
// The text alone (headings, file headers, questions).
std::string TextFor(const ModuleProfile* profile, int id);
// The text with each %s or %d replaced by the next argument, in order; a
// placeholder without an argument is left as it stands.
std::string FillIn(const std::string& format, std::initializer_list<std::string> arguments);
// 995: "Module type does not match <module>".
std::string TypeMismatchText(const std::string& moduleName);

// The caption of the progress window while it is modal.
inline constexpr const char* kProgressCaption = "Progress";

}  // namespace fw
