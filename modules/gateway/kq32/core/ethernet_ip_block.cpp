/*
 * Turns the raw bytes of block 12 into the texts the grids show, and back again. Each coded field
 * has a pair of functions over the same codes, so the text made for a known code is found again on
 * the way back. An unknown code becomes a hex text that matches no entry, and the empty optional
 * then tells the caller to leave the stored byte alone.
 */
#include "modules/gateway/kq32/core/ethernet_ip_block.h"

#include <cstdio>
#include <cstdlib>

namespace kq32::eip {

std::uint16_t GetLE16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t GetLE32(const std::uint8_t* p) {
  // Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more shifted by
  // 24 would reach the sign bit.
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
void PutLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutLE32(std::uint8_t* p, std::uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<std::uint8_t>(v >> (8 * k));
}

std::size_t ParamAt(int connection) {
  return kParamOffset + kParamBytes * static_cast<std::size_t>(connection);
}
// Connection 3 starts at 72 + 28 * 3 = 156 and its record ends at 184, the full block length. The
// index is not checked here, so it must be 0 to 3.
std::size_t InstanceAt(int connection) {
  return kInstanceOffset + kInstanceBytes * static_cast<std::size_t>(connection);
}

std::string RawCodeText(std::uint8_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", code);
  return text;
}

std::string TickText(std::uint8_t code) {
  return code < kTickCodes ? std::to_string(1u << code) : RawCodeText(code);
}

std::optional<std::uint8_t> TickCode(const std::string& text) {
  for (int code = 0; code < kTickCodes; ++code)
    if (text == std::to_string(1u << code)) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

std::string TriggerText(std::uint8_t code) {
  for (std::size_t i = 0; i < kTriggerCodes.size(); ++i)
    if (kTriggerCodes[i] == code) return kTriggerNames[i];
  return RawCodeText(code);
}

std::optional<std::uint8_t> TriggerCode(const std::string& text) {
  for (std::size_t i = 0; i < kTriggerNames.size(); ++i)
    if (text == kTriggerNames[i]) return kTriggerCodes[i];
  return std::nullopt;
}

std::string WidthText(std::uint8_t code) {
  return code < kWidthNames.size() ? kWidthNames[code] : RawCodeText(code);
}

std::optional<std::uint8_t> WidthCode(const std::string& text) {
  for (std::size_t i = 0; i < kWidthNames.size(); ++i)
    if (text == kWidthNames[i]) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

int WidthBytesOf(const std::string& widthText) {
  const auto code = WidthCode(widthText);
  return code ? kWidthBytes[*code] : 1;
}

std::string DestIpText(const std::uint8_t* p) {
  char text[20];
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", p[0], p[1], p[2], p[3]);
  return text;
}

std::array<std::uint8_t, 4> DestIpBytes(const std::string& text) {
  constexpr std::array<std::uint8_t, 4> kNone = {255, 255, 255, 255};
  std::array<std::uint8_t, 4> bytes{};
  std::size_t start = 0;
  for (int part = 0; part < 4; ++part) {
    const std::size_t dot = text.find('.', start);
    // The first three parts must end at a dot and the last must not: "10.0.1" fails at its third
    // part, "1.2.3.4.5" at its fourth.
    if ((part < 3) == (dot == std::string::npos)) return kNone;
    const std::string piece = text.substr(start, part < 3 ? dot - start : std::string::npos);
    // Each part as a number the way a C reader takes it: leading digits only.
    const long value = std::strtol(piece.c_str(), nullptr, 10);
    if (value < 0 || value > 255) return kNone;
    bytes[static_cast<std::size_t>(part)] = static_cast<std::uint8_t>(value);
    start = dot + 1;
  }
  return bytes;
}

}  // namespace kq32::eip
