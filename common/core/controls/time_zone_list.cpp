/*
 * Holds one fixed table of zone texts and offsets and answers lookups into it by index, in a plain
 * form and in the gateways' form. The position of a row is its identity: the combo's choice, both
 * offset functions and the index constants all count rows from 0. The gateway functions read the
 * same rows and differ from the plain ones in the blank after the label and in the treatment of
 * Casablanca. Nothing here changes at run time, so there is no state to set up and no order of
 * calls to keep.
 */
#include "common/core/controls/time_zone_list.h"

#include <iterator>

namespace qrv {
namespace {

// The offsets follow the texts, except Casablanca (index 24): the device
// firmware takes it as GMT, and so it is sent as 0.
constexpr TimeZoneEntry kZones[] = {
    {"(GMT-12:00)Eniwetok, Kwajalein ", -43200},
    {"(GMT-11:00)Midway Island, Samoa ", -39600},
    {"(GMT-10:00)Hawaii ", -36000},
    {"(GMT-09:00)Alaska ", -32400},
    {"(GMT-08:00)Pacific Time (US & Canada); Tijuana ", -28800},
    {"(GMT-07:00)Arizona ", -25200},
    {"(GMT-07:00)Mountain Time (US & Canada) ", -25200},
    {"(GMT-06:00)Central America", -21600},
    {"(GMT-06:00)Central Time (US & Canada)", -21600},
    {"(GMT-06:00)Mexico City", -21600},
    {"(GMT-06:00)Saskatchewan ", -21600},
    {"(GMT-05:00)Bogota, Lima, Quito ", -18000},
    {"(GMT-05:00)Eastern Time (US & Canada) ", -18000},
    {"(GMT-05:00)Indiana (East) ", -18000},
    {"(GMT-04:00)Atlantic Time (Canada) ", -14400},
    {"(GMT-04:00)Caracas, La Paz ", -14400},
    {"(GMT-04:00)Santiago ", -14400},
    {"(GMT-03:30)Newfoundland ", -12600},
    {"(GMT-03:00)Brasilia ", -10800},
    {"(GMT-03:00)Buenos Aires, Georgetown ", -10800},
    {"(GMT-03:00)Greenland", -10800},
    {"(GMT-02:00)Mid-Atlantic ", -7200},
    {"(GMT-01:00)Azores", -3600},
    {"(GMT-01:00)Cape Verde Is. ", -3600},
    {"(GMT-01:00)Casablanca, Monrovia ", 0},
    {"(GMT)Greenwich Mean Time: Dublin, Edinburgh, Lisbon, London ", 0},
    {"(GMT+01:00)Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna ", 3600},
    {"(GMT+01:00)Belgrade, Bratislava, Budapest, Ljubljana, Prague ", 3600},
    {"(GMT+01:00)Brussels, Copenhagen, Madrid, Paris  ", 3600},
    {"(GMT+01:00)Sarajevo, Skopje, Sofija, Vilnius, Warsaw, Zagreb ", 3600},
    {"(GMT+01:00)West Central Africa", 3600},
    {"(GMT+02:00)Athens, Istanbul, Minsk ", 7200},
    {"(GMT+02:00)Bucharest ", 7200},
    {"(GMT+02:00)Cairo ", 7200},
    {"(GMT+02:00)Harare, Pretoria ", 7200},
    {"(GMT+02:00)Helsinki, Riga, Tallinn ", 7200},
    {"(GMT+02:00)Jerusalem ", 7200},
    {"(GMT+03:00)Baghdad", 10800},
    {"(GMT+03:00)Kuwait, Riyadh ", 10800},
    {"(GMT+03:00)Moscow, St. Petersburg, Volgograd ", 10800},
    {"(GMT+03:00)Nairobi ", 10800},
    {"(GMT+03:30)Tehran ", 12600},
    {"(GMT+04:00)Abu Dhabi, Muscat ", 14400},
    {"(GMT+04:00)Baku, Tbilisi, Yerevan ", 14400},
    {"(GMT+04:30)Kabul ", 16200},
    {"(GMT+05:00)Ekaterinburg ", 18000},
    {"(GMT+05:00)Islamabad, Karachi, Tashkent ", 18000},
    {"(GMT+05:30)Calcutta, Chennai, Mumbai, New Delhi ", 19800},
    {"(GMT+05:45)Kathmandu", 20700},
    {"(GMT+06:00)Almaty, Novosibirsk", 21600},
    {"(GMT+06:00)Astana, Dhaka ", 21600},
    {"(GMT+06:00)Sri Jayawardenepura", 21600},
    {"(GMT+06:30)Rangoon", 23400},
    {"(GMT+07:00)Bangkok, Hanoi, Jakarta ", 25200},
    {"(GMT+07:00)Krasnoyarsk", 25200},
    {"(GMT+08:00)Beijing, Chongqing, Hong Kong, Urumqi", 28800},
    {"(GMT+08:00)Irkutsk, Ulaan Bataar", 28800},
    {"(GMT+08:00)Kuala Lumpur, Singapore  ", 28800},
    {"(GMT+08:00)Perth  ", 28800},
    {"(GMT+08:00)Taipei ", 28800},
    {"(GMT+09:00)Osaka, Sapporo, Tokyo ", 32400},
    {"(GMT+09:00)Seoul ", 32400},
    {"(GMT+09:00)Yakutsk ", 32400},
    {"(GMT+09:30)Adelaide ", 34200},
    {"(GMT+09:30)Darwin ", 34200},
    {"(GMT+10:00)Brisbane ", 36000},
    {"(GMT+10:00)Canberra, Melbourne, Sydney ", 36000},
    {"(GMT+10:00)Guam, Port Moresby ", 36000},
    {"(GMT+10:00)Hobart ", 36000},
    {"(GMT+10:00)Vladivostok ", 36000},
    {"(GMT+11:00)Magadan, Solomon Is., New Caledonia ", 39600},
    {"(GMT+12:00)Auckland, Wellington ", 43200},
    {"(GMT+12:00)Fiji, Kamchatka, Marshall Is.", 43200},
    {"(GMT+13:00)Nuku'alofa", 46800},
};
// A row added or dropped stops the build here. The count does not catch two rows that change
// places, which would shift the meaning of an index just as much: kCasablanca (24) and
// kTaipeiTimeZone (59) both rely on the order.
static_assert(std::size(kZones) == 74);

}  // namespace

// The span views the static table itself, so it stays valid for the whole run and its size is the
// number of valid indexes.
std::span<const TimeZoneEntry> TimeZoneList() { return kZones; }

// The empty result keeps a bad index apart from a real offset of 0, which Casablanca (24) and
// Greenwich (25) both have.
std::optional<int> TimeZoneOffset(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kZones))) return std::nullopt;
  return kZones[index].offsetSeconds;
}

namespace {
// Counted from 0 in kZones, and to be moved along with that row.
constexpr int kCasablanca = 24;
}

std::string GatewayTimeZoneText(int index) {
  if (index < 0 || index >= static_cast<int>(std::size(kZones))) return {};
  std::string text = kZones[index].text;
  // One past the first closing bracket, where the place names start. For "(GMT+09:00)Seoul " the
  // bracket is at 10, so label is 11. Later brackets, as in "(US & Canada)", are not reached by
  // find.
  const std::size_t label = text.find(')') + 1;
  // The table's own label is replaced here, not just spaced: "(GMT-01:00)Casablanca, Monrovia "
  // becomes "(GMT) Casablanca, Monrovia ".
  if (index == kCasablanca) return "(GMT) " + text.substr(label);
  return text.insert(label, " ");
}

// Casablanca is answered before the table is asked, since its row there holds 0 and not -3600. Any
// other index, valid or not, takes the plain path and its range check.
std::optional<int> GatewayTimeZoneOffset(int index) {
  if (index == kCasablanca) return -3600;
  return TimeZoneOffset(index);
}

}  // namespace qrv
