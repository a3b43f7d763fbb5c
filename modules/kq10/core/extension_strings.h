// The texts of the "Analog Input/Output Module" page and its register table
// by string id.
#pragma once

#include <string>

#include "common/core/text/string_table.h"

namespace kq10 {

enum ExtensionStringId : int {
  IDS_EDS_NOT_VALID = 817,
  IDS_EDS_OPEN_FAILED = 818,
  IDS_EDS_NOT_FOUND = 819,
  IDS_EDS_IS_WRONG = 820,
  IDS_EXT_PAGE_TITLE = 870,
  IDS_EXT_CLEAN_ASK = 871,
  IDS_EXT_LIST_FULL = 944,
  IDS_EXT_PRESENT_VALUE = 945,
  IDS_EXT_FORMAT = 949,
  IDS_EXT_READ = 956,
  IDS_EXT_WRITE = 957,
  IDS_EXT_CR_NO = 958,
  IDS_EXT_ACCESS = 959,
  IDS_EXT_REGISTER_NAME = 960,
};

const qrv::StringTable& ExtensionStrings();
// The text of one of the ids above; empty for another id.
std::string ExtensionString(int id);

}  // namespace kq10
