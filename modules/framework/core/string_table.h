// The framework's messages by string id, with their English texts. Texts
// that name the module take it from the profile (SearchProgressText,
// NothingFoundText, TypeMismatchText).
#pragma once

#include <string>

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
  IDS_COMMUNITY_EMPTY = 990,
  IDS_TYPE_MISMATCH = 995,
  IDS_FIRMWARE_MISMATCH = 996,
};

// Texts that do not depend on the module; empty for an unknown id.
std::string LoadString(int id);
// 995: "Module type does not match <module>".
std::string TypeMismatchText(const std::string& moduleName);

// The caption of the progress window while it is modal.
inline constexpr const char* kProgressCaption = "Progress";

}  // namespace fw
