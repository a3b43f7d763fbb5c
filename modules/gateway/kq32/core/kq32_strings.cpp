/*
 * Builds the string table that puts KQ-32's numbers on messages known elsewhere by framework or
 * family ids, with the gateway family's table behind it.
 */
#include "modules/gateway/kq32/core/kq32_strings.h"

#include "modules/framework/core/document/string_table.h"
#include "modules/gateway/core/gateway_strings.h"

namespace kq32 {

const qrv::StringTable& Kq32Strings() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  // Rows that spell out a text give KQ-32's own wording; Renumbered rows give just KQ-32's number
  // and the shared id.
  static const qrv::StringTable table(
      {
          {851, "\nKQ-32 searching...", fw::IDS_SEARCHING},
          qrv::Renumbered(852, fw::IDS_INQUIRE_INFO),
          qrv::Renumbered(854, fw::IDS_CANNOT_OPEN_DEVICE),
          qrv::Renumbered(855, fw::IDS_COMM_ERROR),
          {856, "No KQ-32 module found", fw::IDS_NOTHING_FOUND},
          qrv::Renumbered(858, fw::IDS_MODIFY_FAILED),
          qrv::Renumbered(860, fw::IDS_PASSWORD_INPUT_ERROR),
          qrv::Renumbered(874, fw::IDS_PROCESSING),
          // The User Define page's checks.
          qrv::Renumbered(887, gw::IDS_LISTEN_SAME_AS_COM2),
          qrv::Renumbered(888, gw::IDS_LISTEN_SAME_AS_COM1),
          qrv::Renumbered(889, gw::IDS_DEST_SAME_AS_COM2),
          qrv::Renumbered(890, gw::IDS_DEST_SAME_AS_COM1),
          {891, "Listen Port range in [1024-65535]", gw::IDS_LISTEN_PORT_RANGE},
          qrv::Renumbered(893, gw::IDS_FIX_LENGTH_RANGE),
          {989, "Destination Port range in [1024-65535]", gw::IDS_DEST_PORT_RANGE},
      },
      &gw::GatewayStrings());
  return table;
}

}  // namespace kq32
