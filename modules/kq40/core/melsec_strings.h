// KQ-40's texts of the "MELSEC Protocol" page by string id; the framework's
// shared texts come from the module's string table over the framework's.
#pragma once

#include <string>

#include "modules/framework/core/document/string_table.h"

namespace kq40 {

enum MelsecStringId : int {
  IDS_CSV_VARNEX_TYPE = 892,
  IDS_CSV_VARNEX_ADDRESS = 893,
  IDS_CSV_MITSUBISHI_TYPE = 894,
  IDS_CSV_MITSUBISHI_ADDRESS = 895,
  IDS_VARNEX_AREA_RANGE = 898,  // %s the type letter, %d the limit
  IDS_MITSUBISHI_AREA_RANGE = 899,
  IDS_HEADING_VARNEX_DEVICE = 991,
  IDS_HEADING_MITSUBISHI_DEVICE = 992,
  IDS_M_TO_M_ONLY = 994,  // %d the item number
};

// The page's texts over the framework's.
const qrv::StringTable& MelsecStrings();
// The text of a KQ-40 page id, else the framework's text of the id.
std::string MelsecString(int id);
using fw::FillIn;

}  // namespace kq40
