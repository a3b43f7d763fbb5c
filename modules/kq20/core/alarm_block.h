// Block 0x2A, the card's sixteen alarm rows and mail server. The watched
// address and the comparison value of each row travel low byte first; every
// other field high byte first. Rows count from 0.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace kq20 {

inline constexpr int kAlarmRows = 16;
inline constexpr std::size_t kMailAddressBytes = 64;

struct AlarmRow {
  std::uint16_t address = 0;
  std::uint16_t value = 0;       // scaled by the parameter's decimals
  std::uint16_t attributes = 0;  // as the drive reported it
  std::uint8_t condition = 0;    // 0 "=" .. 5 "<>"
  std::uint8_t command = 0;      // 0 "None" .. 3 "Stop"
  std::string mail;
};

std::uint32_t AlarmSmtpServer(std::span<const std::uint8_t> block);
void SetAlarmSmtpServer(std::span<std::uint8_t> block, std::uint32_t address);
AlarmRow ReadAlarmRow(std::span<const std::uint8_t> block, int row);
// The mail address is cut to 63 characters and zero-padded.
void WriteAlarmRow(std::span<std::uint8_t> block, int row, const AlarmRow& values);

}  // namespace kq20
