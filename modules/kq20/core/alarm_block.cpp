/*
 * Converts between the raw bytes of the alarm block and one AlarmRow at a time. The block is laid
 * out by field, not by row: after the four server bytes come sixteen addresses, then sixteen
 * values and so on. Each access is therefore the field's start plus the row times the field's
 * width.
 */
#include "modules/kq20/core/alarm_block.h"

#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace kq20 {

namespace {

// Each start is the one before plus 16 rows of that field: 4 + 16 x 2 = 36, 100 + 16 x 1 = 116.
// The mail texts end at 132 + 16 x 64 = 1156, so callers must pass at least that many bytes and a
// row of 0 to 15.
constexpr std::size_t kAddressAt = 4, kValueAt = 36, kAttribAt = 68, kConditionAt = 100,
                      kCommandAt = 116, kMailAt = 132;

std::uint16_t GetLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
void PutLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::uint32_t AlarmSmtpServer(std::span<const std::uint8_t> block) {
  return fw::GetBE32(block.data());
}

void SetAlarmSmtpServer(std::span<std::uint8_t> block, std::uint32_t address) {
  fw::PutBE32(block.data(), address);
}

AlarmRow ReadAlarmRow(std::span<const std::uint8_t> block, int row) {
  AlarmRow r;
  const std::size_t i = static_cast<std::size_t>(row);
  r.address = GetLE16(block.data() + kAddressAt + 2 * i);
  r.value = GetLE16(block.data() + kValueAt + 2 * i);
  r.attributes = fw::GetBE16(block.data() + kAttribAt + 2 * i);
  r.condition = block[kConditionAt + i];
  r.command = block[kCommandAt + i];
  const char* mail = reinterpret_cast<const char*>(block.data() + kMailAt + kMailAddressBytes * i);
  // A mail field filled to its last byte has no terminator; strnlen then stops at 64 instead of
  // running into the next row.
  r.mail.assign(mail, strnlen(mail, kMailAddressBytes));
  return r;
}

void WriteAlarmRow(std::span<std::uint8_t> block, int row, const AlarmRow& values) {
  const std::size_t i = static_cast<std::size_t>(row);
  PutLE16(block.data() + kAddressAt + 2 * i, values.address);
  PutLE16(block.data() + kValueAt + 2 * i, values.value);
  fw::PutBE16(block.data() + kAttribAt + 2 * i, values.attributes);
  block[kConditionAt + i] = values.condition;
  block[kCommandAt + i] = values.command;
  std::uint8_t* mail = block.data() + kMailAt + kMailAddressBytes * i;
  // Cleared first so that no tail of a longer old address stays behind the new one.
  std::fill(mail, mail + kMailAddressBytes, 0);
  std::memcpy(mail, values.mail.data(), std::min(values.mail.size(), kMailAddressBytes - 1));
}

}  // namespace kq20
