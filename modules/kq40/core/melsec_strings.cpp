/*
 * Supplies the page's texts by id from one table that is laid over the framework's, so a caller
 * needs a single lookup for both.
 */
#include "modules/kq40/core/melsec_strings.h"

namespace kq40 {

const qrv::StringTable& MelsecStrings() {
  // Built on the first call, which is also when FrameworkStrings() is called; later calls return
  // the same table.
  static const qrv::StringTable table({
      {IDS_CSV_VARNEX_TYPE, "Varnex Device (D / M)"},
      {IDS_CSV_VARNEX_ADDRESS, "Varnex Device (D / M Addr.)"},
      {IDS_CSV_MITSUBISHI_TYPE, "Mitsubishi Device (D / M)"},
      {IDS_CSV_MITSUBISHI_ADDRESS, "Mitsubishi Device (D / M Addr.)"},
      {IDS_VARNEX_AREA_RANGE, "(Varnex Device %s Reg. + Quantity) range in [0-%d]"},
      {IDS_MITSUBISHI_AREA_RANGE, "(Mitsubishi Device Reg. + Quantity) range in [0-65535]"},
      {IDS_HEADING_VARNEX_DEVICE, "Varnex Device\n(D / M)"},
      {IDS_HEADING_MITSUBISHI_DEVICE, "Mitsubishi Device\n(D / M)"},
      {IDS_M_TO_M_ONLY, "Item %d : M device can only transfer to M device"},
  }, &fw::FrameworkStrings());
  return table;
}

std::string MelsecString(int id) { return MelsecStrings().Text(id); }

}  // namespace kq40
