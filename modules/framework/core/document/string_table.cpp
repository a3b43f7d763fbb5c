/*
 * Supplies message texts in two layers: the framework's own table, and the entries a module's
 * profile puts in its place. MessagesOf turns a module's table into a map keyed by the shared id,
 * which has the form MessageFor searches in a profile. A lookup tries that map first and falls
 * back to the framework's id and text. FillIn then completes texts that hold placeholders, such as
 * the device type range.
 */
#include "modules/framework/core/document/string_table.h"

namespace fw {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. IDS_SEARCHING, IDS_NOTHING_FOUND and IDS_TYPE_MISMATCH have no entry, because their
// texts depend on the module.
const qrv::StringTable& FrameworkStrings() {
  static const qrv::StringTable table = {
      {IDS_INQUIRE_INFO, "\nInquire module information..."},
      {IDS_CANNOT_OPEN_DEVICE, "Cannot open the specified device"},
      {IDS_COMM_ERROR, "Communication error"},
      {IDS_MODIFY_FAILED, "Modify failed"},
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
      {IDS_PROCESSING, "Processing..."},
      {IDS_FILE_OVERWRITE_ASK, "File already exist, overwrite it?"},
      {IDS_FILE_FORMAT_ERROR, "File format error"},
      {IDS_FILE_IMPORT_OK, "File import successful"},
      {IDS_FILE_IMPORT_FAILED, "File import failed"},
      {IDS_FILE_EXPORT_OK, "File export successful"},
      {IDS_FILE_EXPORT_FAILED, "File export failed"},
      {IDS_CSV_MASTER_DEVICE, "Master Device (D Address)"},
      {IDS_CSV_SLAVE_TYPE, "Slave Device (D / Hex)"},
      {IDS_CSV_SLAVE_ADDRESS, "Slave Device (D / Hex Addr.)"},
      {IDS_ENABLE_VALUE_RANGE, "Enable value range in [True | False]"},
      {IDS_DEVICE_TYPE_RANGE, "Device type range in [D | %s]"},
      {IDS_HEADING_IP_ADDRESS, "IP Address"},
      {IDS_MAC_INPUT_ERROR, "MAC address input error"},
      {IDS_ADDRESS_RANGE_HEX, "Address range in [0000-FFFF]"},
      {IDS_IP_FORMAT, "IP Address format is [192.168.1.1]"},
      {IDS_QUANTITY_RANGE, "Quantity range in [0-100]"},
      {IDS_HEADING_SLAVE_ID, "Slave ID"},
      {IDS_HEADING_ENABLE, "Enable"},
      {IDS_HEADING_QUANTITY, "Quantity"},
      {IDS_STATION_RANGE, "Station range in [0-255]"},
      {IDS_D_RANGE, "D range in [0-9999]"},
      {IDS_MASTER_AREA_RANGE, "(Master Address + Quantity) range in [0-4095] or [4096-9999]"},
      {IDS_SLAVE_D_AREA_RANGE, "D - > (Slave Device + Quantity) range in [0-4095] or [4096-9999]"},
      {IDS_SLAVE_HEX_AREA_RANGE, "Hex -> (Slave Device + Quantity) range in [0-FFFF]"},
      {IDS_COMMUNITY_EMPTY, "Community string can't be empty"},
      {IDS_RTU_SLAVE_ID_RANGE, "Slave ID range in [1-247]"},
      {IDS_RTU_RX_RY_RANGE, "RX+RY range in [0-256]"},
      {IDS_RTU_AO_RANGE, "Read/Write AO range in [0-64]"},
      {IDS_RTU_RX_START_RANGE, "RX range in [2000-4095]"},
      {IDS_RTU_RY_START_RANGE, "RY range in [2000-4095]"},
      {IDS_RTU_READ_START_RANGE, "RCR Read range in [2000-9999]"},
      {IDS_RTU_WRITE_START_RANGE, "RCR Write range in [2000-9999]"},
      {IDS_RTU_TIMEOUT_RANGE, "Communication Timeout range in [10-65535]"},
      {IDS_RTU_CYCLE_RANGE, "Update Cycle range in [1-65535]"},
      {IDS_RECIPIENT_FORMAT, "The entered recipient email is incorrect"},
      {IDS_ENTER_64_CHARS, "Enter 64 characters only"},
      {IDS_MAIL_ADDRESS_EMPTY, "Mail address cannot be empty"},
      {IDS_BEGIN_ABOVE_END, "Begin address must less then end address"},
      {IDS_ADDRESS_SPAN_RANGE, "(Begin + End) address range must in [0-100]"},
      {IDS_PORT_RANGE, "Port range in [1-65535]"},
      {IDS_FIRMWARE_MISMATCH, "Firmware version dose not match"},
      {IDS_MODULE_NAME_EMPTY, "The module name can't be empty."},
      {IDS_DEVICE_LOCKED,
       "This device is locked with a password. Log in on the Security page to open the other "
       "pages."},
  };
  return table;
}

std::string LoadString(int id) { return FrameworkStrings().Text(id); }

std::map<int, ModuleMessage> MessagesOf(const qrv::StringTable& moduleStrings) {
  std::map<int, ModuleMessage> messages;
  for (const auto& [sharedId, entry] : moduleStrings.Standing()) {
    // The key is the framework's id, while the value carries the module's own id. If a shared id
    // came twice, emplace would keep the first entry.
    messages.emplace(sharedId, ModuleMessage{entry.id, entry.text.value_or(std::string())});
  }
  return messages;
}

ModuleMessage MessageFor(const ModuleProfile& profile, int id) {
  return MessageFor(profile, id, LoadString(id));
}

// An entry in the profile replaces id and text together, and the text passed in is then dropped.
// For IDS_COMM_ERROR, a profile that lists 905 gives its own pair; any other gives 905 with the
// caller's text.
ModuleMessage MessageFor(const ModuleProfile& profile, int id, const std::string& text) {
  const auto it = profile.messages.find(id);
  return it != profile.messages.end() ? it->second : ModuleMessage{id, text};
}

// The reference overloads need a real profile, so null is caught here before anything is
// dereferenced.
ModuleMessage MessageFor(const ModuleProfile* profile, int id) {
  return profile ? MessageFor(*profile, id) : ModuleMessage{id, LoadString(id)};
}

std::string TextFor(const ModuleProfile* profile, int id) { return MessageFor(profile, id).text; }

// Copies the format in one pass and never scans inserted text again, so a "%s" inside an argument
// stays as it is. "Device type range in [D | %s]" with "X" becomes "Device type range in [D | X]".
// Arguments left over at the end are ignored, and %s and %d are treated alike because every
// argument is already a string.
std::string FillIn(const std::string& format, std::initializer_list<std::string> arguments) {
  std::string text;
  auto next = arguments.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    // There is no escape for a percent sign: in "%%d" the first one is copied and "%d" is still
    // replaced, so the argument "5" gives "%5". A percent sign at the very end is plain text.
    const bool placeholder = format[i] == '%' && i + 1 < format.size() &&
                             (format[i + 1] == 's' || format[i + 1] == 'd');
    if (placeholder && next != arguments.end()) {
      text += *next++;
      // Skips the letter after the percent sign, which the loop would otherwise copy behind the
      // argument.
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

std::string TypeMismatchText(const std::string& moduleName) {
  return "Module type does not match " + moduleName;
}

}  // namespace fw
