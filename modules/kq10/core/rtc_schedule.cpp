/*
 * Converts one clock schedule between its fields and consecutive big-endian words. Decode and
 * Encode name the fields in the same order, which is the wire order, so a change to one must be
 * made in the other.
 */
#include "modules/kq10/core/rtc_schedule.h"

#include "comm/wire/byte_order.h"

namespace kq10 {

RtcSchedule RtcSchedule::Decode(std::span<const std::uint8_t> bytes) {
  RtcSchedule s;
  if (bytes.size() < kBytes) return s;
  // The weekday comes before the month here, unlike the grid columns: year is at byte 4, weekday
  // at 6, month at 8.
  std::uint16_t* fields[] = {&s.flags, &s.autoResetTime, &s.year, &s.weekday, &s.month,
                             &s.day,   &s.hour,          &s.minute, &s.second};
  for (std::size_t i = 0; i < std::size(fields); ++i)
    *fields[i] = comm::wire::GetBE16(bytes.data() + 2 * i);
  return s;
}

void RtcSchedule::Encode(std::span<std::uint8_t> bytes) const {
  if (bytes.size() < kBytes) return;
  // The tenth word is written as zero and is not read by Decode, so one schedule fills 20 bytes.
  const std::uint16_t words[] = {flags, autoResetTime, year,   weekday, month,
                                 day,   hour,          minute, second,  0};
  for (std::size_t i = 0; i < std::size(words); ++i)
    comm::wire::PutBE16(bytes.data() + 2 * i, words[i]);
}

}  // namespace kq10
