// Block 12 of KQ-32: its four EtherNet/IP connections. The change mask is
// big-endian with one bit per connection; addresses stand first octet
// first, every other number little-endian. Bytes no page uses travel back
// as read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kq32::eip {

inline constexpr std::uint16_t kBlock = 12;
inline constexpr std::size_t kBlockBytes = 184;
inline constexpr int kConnections = 4;
// Bit 31 names connection 1, bit 28 connection 4.
inline constexpr std::uint32_t kAllConnections = 0xF0000000;
constexpr std::uint32_t ConnectionBit(int connection) { return 0x80000000u >> connection; }

inline constexpr std::size_t kDestIpOffset = 8, kParamOffset = 24, kParamBytes = 12,
                             kInstanceOffset = 72, kInstanceBytes = 28;
// Inside a connection parameter record.
inline constexpr std::size_t kTickCode = 0, kTimeoutTicks = 1, kTrigger = 3, kOtRpi = 4,
                             kToRpi = 8;
// Inside an instance record; the width code stands at 8, 9, 24 and 25.
inline constexpr std::size_t kInInstance = 0, kInSize = 2, kOutInstance = 4, kOutSize = 6,
                             kWidthCode = 8, kConfigInstance = 10, kStatusIn = 16,
                             kStatusInSize = 18, kStatusOut = 20, kStatusOutSize = 22;
inline constexpr std::size_t kWidthCopies[] = {8, 9, 24, 25};

inline constexpr int kTickCodes = 16;  // tick = 2^code ms
inline constexpr std::array<std::uint8_t, 3> kTriggerCodes = {0x00, 0x10, 0x20};
inline constexpr std::array<const char*, 3> kTriggerNames = {"Cyclic", "Change of State",
                                                            "Application Object"};
inline constexpr std::array<const char*, 3> kWidthNames = {"1 Byte", "2 Bytes", "4 Bytes"};
inline constexpr std::array<int, 3> kWidthBytes = {1, 2, 4};
// Size x width may fill at most this many bytes.
inline constexpr int kMaxSizeBytes = 511;

std::uint16_t GetLE16(const std::uint8_t* p);
std::uint32_t GetLE32(const std::uint8_t* p);
void PutLE16(std::uint8_t* p, std::uint16_t v);
void PutLE32(std::uint8_t* p, std::uint32_t v);

std::size_t ParamAt(int connection);
std::size_t InstanceAt(int connection);

// A code outside its table shows as its raw value, "0x" and two hex digits,
// which no list entry reads like; such a text stores nothing.
std::string RawCodeText(std::uint8_t code);
// "1" ... "32768" for codes 0-15.
std::string TickText(std::uint8_t code);
std::optional<std::uint8_t> TickCode(const std::string& text);
std::string TriggerText(std::uint8_t code);
std::optional<std::uint8_t> TriggerCode(const std::string& text);
std::string WidthText(std::uint8_t code);
std::optional<std::uint8_t> WidthCode(const std::string& text);
// The bytes of one size unit; 1 for a width outside the table.
int WidthBytesOf(const std::string& widthText);

// "a.b.c.d" from the four bytes, first octet first.
std::string DestIpText(const std::uint8_t* p);
// The text split at its dots, each part read as a number and the address
// rejoined; an address that does not come out whole (a part above 255, a
// missing part) is 255.255.255.255.
std::array<std::uint8_t, 4> DestIpBytes(const std::string& text);

}  // namespace kq32::eip
