// The gateway modules' own texts by string id; ids they share with the
// framework fall back to its texts.
#pragma once

#include <string>

#include "common/core/text/string_table.h"

namespace gw {

enum GatewayStringId : int {
  IDS_GW_COMM_ERROR = 905,
  IDS_GW_MODIFY_FAILED = 908,
  // User-define framing page.
  IDS_LISTEN_SAME_AS_COM2 = 942,
  IDS_LISTEN_SAME_AS_COM1 = 943,
  IDS_DEST_SAME_AS_COM2 = 944,
  IDS_DEST_SAME_AS_COM1 = 945,
  IDS_LISTEN_PORT_RANGE = 946,
  IDS_FIX_LENGTH_RANGE = 948,
  IDS_DEST_PORT_RANGE = 991,
  // Mail page.
  IDS_GW_MAIL_ADDRESS_EMPTY = 975,
  // Relay table.
  IDS_RELAY_STATION_RANGE = 983,
  IDS_RELAY_IP_FORMAT = 985,
  // Time-server page: weekday names from Sunday, the half-day marks.
  IDS_WEEKDAY_FIRST = 860,
  IDS_TIME_AM = 867,
  IDS_TIME_PM = 868,
  IDS_TIME_ERROR = 869,
};

// The family's texts over the framework's.
const qrv::StringTable& GatewayStrings();
std::string GatewayString(int id);

}  // namespace gw
