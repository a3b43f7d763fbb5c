// One clock schedule of KQ-10's rule engine as block 0x26 holds it: ten
// big-endian words (flags, auto-reset time, year, weekday, month, day, hour,
// minute, second, 0).
#pragma once

#include <cstdint>
#include <span>

namespace kq10 {

inline constexpr std::uint16_t kRtcBlock = 0x26;
inline constexpr std::size_t kRtcBlockBytes = 336, kRtcSchedules = 16;

struct RtcSchedule {
  static constexpr std::size_t kBytes = 20;
  static constexpr std::uint16_t kEnabled = 0x8000, kAutoReset = 0x0800;
  enum Cycle : int { kSingle = 0, kDaily, kWeekly, kMonthly };
  enum Unit : int { kSecond = 0, kMinute, kHour };

  std::uint16_t flags = 0;
  std::uint16_t autoResetTime = 0, year = 0, weekday = 0, month = 0, day = 0, hour = 0,
                minute = 0, second = 0;

  int CycleBits() const { return (flags >> 12) & 3; }
  int UnitBits() const { return (flags >> 8) & 3; }

  // Shorter input decodes as an empty schedule; the last word is always 0.
  static RtcSchedule Decode(std::span<const std::uint8_t> bytes);
  void Encode(std::span<std::uint8_t> bytes) const;
  bool operator==(const RtcSchedule&) const = default;
};

inline constexpr std::size_t RtcScheduleOffset(std::size_t row) {
  return 4 + RtcSchedule::kBytes * row;
}

}  // namespace kq10
