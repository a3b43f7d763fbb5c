/*
 * Turns calendar fields into a count of seconds from 1970 and back by integer arithmetic, and
 * formats them as clock text. Both directions work in eras of 400 years, 146097 days each, with
 * years that start in March. DaysFromEpoch serves the conversion to seconds, the range check and
 * the weekday, while WallTimeFromSeconds undoes the same steps in reverse.
 */
#include "modules/framework/core/pages/wall_clock.h"

#include <cstdio>

namespace fw {
namespace {

// Days from 1970-01-01 to the date, proleptic Gregorian (civil-from-days
// inverse: years counted from March so the leap day falls last).
std::int64_t DaysFromEpoch(int year, int month, int day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01 the shifted year is 1969: era 4, yoe 369, doy 306, doe 135080, and 584388 +
  // 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

std::int64_t SecondsFromEpoch(const WallTime& t) {
  return DaysFromEpoch(t.year, t.month, t.day) * 86400 + std::int64_t{t.hour} * 3600 +
         t.minute * 60 + t.second;
}

}  // namespace

std::uint32_t WallTimeToSeconds(const WallTime& t) {
  // The cast keeps the low 32 bits, so one second before 1970 becomes 0xFFFFFFFF; ClockCanHold
  // tells whether the number is exact.
  return static_cast<std::uint32_t>(SecondsFromEpoch(t));
}

bool ClockCanHold(const WallTime& t) {
  const std::int64_t seconds = SecondsFromEpoch(t);
  return seconds >= 0 && seconds <= std::int64_t{0xFFFFFFFF};
}

WallTime WallTimeFromSeconds(std::uint32_t seconds) {
  const std::int64_t z = seconds / 86400 + 719468;
  const std::int64_t era = z / 146097;
  const std::int64_t doe = z - era * 146097;
  // Taking out the leap days lets 365 divide evenly. The last term acts only on day 146096 of an
  // era, a 29 February, which would otherwise land in year 400.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  WallTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2 ? 1 : 0));
  const std::uint32_t ofDay = seconds % 86400;
  t.hour = static_cast<int>(ofDay / 3600);
  t.minute = static_cast<int>(ofDay / 60 % 60);
  t.second = static_cast<int>(ofDay % 60);
  return t;
}

int WeekdayOf(const WallTime& t) {
  const std::int64_t days = DaysFromEpoch(t.year, t.month, t.day);
  // The remainder is negative before 1970, hence the added 7: day -1 gives (-1 + 7 + 4) % 7 = 3, a
  // Wednesday.
  return static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

std::string ClockDateText(const WallTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, " %4d/%2d/%2d", t.year, t.month, t.day);
  return text;
}

std::string ClockTimeText(const WallTime& t, const std::string& am, const std::string& pm) {
  // Noon to 12:59 is afternoon: "PM 12:30:00", not a morning hour.
  const bool morning = t.hour < 12;
  char text[64];
  std::snprintf(text, sizeof text, "%s %02d:%02d:%02d", (morning ? am : pm).c_str(),
                t.hour <= 12 ? t.hour : t.hour - 12, t.minute, t.second);
  return text;
}

}  // namespace fw
