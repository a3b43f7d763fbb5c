/*
 * Holds the page's texts in one table keyed by string id, and looks a single text up in it by id.
 */
#include "modules/kq10/core/extension_strings.h"

namespace kq10 {

const qrv::StringTable& ExtensionStrings() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for callers that keep it.
  static const qrv::StringTable table = {
      {IDS_EDS_NOT_VALID, "Not a valid EDS file, "},
      {IDS_EDS_OPEN_FAILED, "Failed to open file"},
      {IDS_EDS_NOT_FOUND, "not found."},
      {IDS_EDS_IS_WRONG, "is wrong."},
      {IDS_EXT_PAGE_TITLE, "Analog Input/Output Module"},
      {IDS_EXT_CLEAN_ASK, "Clean mapping lists?"},
      {IDS_EXT_LIST_FULL, "Maximum number of records is 64"},
      {IDS_EXT_PRESENT_VALUE, "Present Value"},
      {IDS_EXT_FORMAT, "Format"},
      {IDS_EXT_READ, "Read"},
      {IDS_EXT_WRITE, "Write"},
      {IDS_EXT_CR_NO, "CR No."},
      {IDS_EXT_ACCESS, "R/W"},
      {IDS_EXT_REGISTER_NAME, "Register Name"},
  };
  return table;
}

std::string ExtensionString(int id) { return ExtensionStrings().Text(id); }

}  // namespace kq10
