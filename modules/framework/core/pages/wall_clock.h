// Wall-clock dates and times as the devices' clocks count them: seconds
// since 1970-01-01 00:00:00 on the calendar fields themselves, with no time
// zone applied, so the same fields give the same number on every PC.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace fw {

struct WallTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const WallTime&) const = default;
};

// The PC's local clock; tests give a fixed one.
class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual WallTime Now() = 0;
};

// Gregorian days from 1970-01-01, times 86400, plus the time of day, kept
// to 32 bits.
std::uint32_t WallTimeToSeconds(const WallTime& t);
// Whether a device's clock can count this wall-clock time: from 1970-01-01
// 00:00:00 up to 2106-02-07 06:28:15, where its 32 bits of seconds end.
bool ClockCanHold(const WallTime& t);
WallTime WallTimeFromSeconds(std::uint32_t seconds);
// 0 Sunday .. 6 Saturday.
int WeekdayOf(const WallTime& t);

// " 2024/ 3/ 1"
std::string ClockDateText(const WallTime& t);
// "PM 01:30:00": the hour as it stands up to 12, less 12 above; am and pm
// are the texts of the two halves of the day, noon starting the second.
std::string ClockTimeText(const WallTime& t, const std::string& am, const std::string& pm);

}  // namespace fw
