#include "modules/gateway/core/gateway_strings.h"

#include "modules/framework/core/document/string_table.h"

namespace gw {

const qrv::StringTable& GatewayStrings() {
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
      {IDS_WEEKDAY_FIRST, "Sunday"},
      {IDS_WEEKDAY_FIRST + 1, "Monday"},
      {IDS_WEEKDAY_FIRST + 2, "Tuesday"},
      {IDS_WEEKDAY_FIRST + 3, "Wednesday"},
      {IDS_WEEKDAY_FIRST + 4, "Thrisday"},
      {IDS_WEEKDAY_FIRST + 5, "Friday"},
      {IDS_WEEKDAY_FIRST + 6, "Saturday"},
      {IDS_TIME_AM, "AM"},
      {IDS_TIME_PM, "PM"},
      {IDS_TIME_ERROR, "Time error"},
  }, &fw::FrameworkStrings());
  return table;
}

std::string GatewayString(int id) { return GatewayStrings().Text(id); }

}  // namespace gw
