// The time-zone list of the Basic page's combo: 74 entries, each with the
// offset east of GMT in seconds that the device takes beside the index.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace qrv {

struct TimeZoneEntry {
  const char* text;
  int offsetSeconds;
};

std::span<const TimeZoneEntry> TimeZoneList();
// The offset of an index of the list; nothing for an index outside it.
std::optional<int> TimeZoneOffset(int index);

// The gateways' time-server combo lists the same zones with a blank after
// the GMT label; their firmware takes Casablanca (index 24) as "(GMT)" one
// hour west. Empty text and nothing for an index outside the list.
std::string GatewayTimeZoneText(int index);
std::optional<int> GatewayTimeZoneOffset(int index);

inline constexpr int kTaipeiTimeZone = 59;

}  // namespace qrv
