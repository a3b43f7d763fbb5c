/*
 * Builds the gateway's message table on first use, on top of the clock texts and the framework's.
 * Both lookups below read that one table.
 */
#include "modules/gateway/core/gateway_strings.h"

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/clock_page.h"

namespace gw {

const qrv::StringTable& GatewayStrings() {
  // The clock page's texts under the family's ids.
  static const qrv::StringTable clock = fw::ClockStrings(
      {IDS_WEEKDAY_FIRST, IDS_TIME_AM, IDS_TIME_PM, IDS_TIME_ERROR}, &fw::FrameworkStrings());
  // It takes the address of clock, so clock is static too and has to be declared first: statics
  // are built in this order and destroyed in reverse.
  static const qrv::StringTable table({
      {IDS_LISTEN_SAME_AS_COM2, "Listen port can't same as COM2 (RS-485)"},
      {IDS_LISTEN_SAME_AS_COM1, "Listen port can't same as COM1 (RS-232)"},
      {IDS_DEST_SAME_AS_COM2, "IP and port can't same as COM2 (RS-485)"},
      {IDS_DEST_SAME_AS_COM1, "IP and port can't same as COM1 (RS-232)"},
      {IDS_LISTEN_PORT_RANGE, "Listen Port range in [900-65535]"},
      {IDS_FIX_LENGTH_RANGE, "Fix length range in [1-255]"},
      {IDS_DEST_PORT_RANGE, "Destination Port range in [900-65535]"},
      {IDS_GW_MAIL_ADDRESS_EMPTY, "Mail address cannot be empty"},
      {IDS_RELAY_STATION_RANGE, "Station range in [1-255]"},
      {IDS_RELAY_IP_FORMAT, "IP Address format is [192.168.1.1]"},
  }, &clock, &fw::FrameworkStrings());
  return table;
}

// Returns the text by value. Its plain int-to-string signature lets the mail page use it as a
// callback.
std::string GatewayString(int id) { return GatewayStrings().Text(id); }

}  // namespace gw
