/*
 * Looks up the framework's fixed English messages by id and builds the type mismatch message,
 * which has to name the module.
 */
#include "modules/framework/core/string_table.h"

#include <map>

namespace fw {

std::string LoadString(int id) {
  // Built on the first call and kept for the later ones. Ids whose wording depends on the module,
  // such as IDS_NOTHING_FOUND (906) and IDS_TYPE_MISMATCH (995), have no entry, so asking for them
  // here gives an empty string, just like an unknown id.
  static const std::map<int, std::string> kTexts = {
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
      {IDS_COMMUNITY_EMPTY, "Community string can't be empty"},
      {IDS_FIRMWARE_MISMATCH, "Firmware version dose not match"},
  };
  auto it = kTexts.find(id);
  return it == kTexts.end() ? std::string() : it->second;
}

std::string TypeMismatchText(const std::string& moduleName) {
  return "Module type does not match " + moduleName;
}

}  // namespace fw
