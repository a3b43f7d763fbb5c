/*
 * Converts between line settings and format codes, and checks settings before they are applied.
 * The two code functions are inverses over 0 to 11, so their parity tables must change together.
 */
#include "comm/io/line_settings.h"

#include "comm/io/serial_port.h"

namespace comm::io {

// Code 9 is past 5, so 8 data bits; 9 % 6 / 2 is slot 1, odd parity; 9 is odd, so 2 stop bits:
// 8O2. The baud rate is copied unchecked.
std::optional<LineSettings> SettingsFromFormatCode(int code, int baudRate) {
  if (code < 0 || code > 11) return std::nullopt;
  static constexpr int kParityOrder[3] = {2, 1, 0};  // Even, Odd, None in the code list
  LineSettings s;
  s.baudRate = baudRate;
  s.dataBits = code < 6 ? 7 : 8;
  s.parity = kParityOrder[(code % 6) / 2];
  s.stopBits = code % 2 == 0 ? 1 : 2;
  return s;
}

int FormatCodeOf(int dataBits, int parity, int stopBits) {
  if (stopBits == 0) stopBits = 1;
  if ((dataBits != 7 && dataBits != 8) || parity < 0 || parity > 2 ||
      (stopBits != 1 && stopBits != 2)) {
    return -1;
  }
  static constexpr int kParitySlot[3] = {2, 1, 0};  // none, odd, even
  // 8O2 again: 6 + 1 * 2 + 1 = 9.
  return (dataBits == 7 ? 0 : 6) + kParitySlot[parity] * 2 + (stopBits - 1);
}

int ParityFromLetter(char letter) {
  switch (letter) {
    case 'N': case 'n': return 0;
    case 'O': case 'o': return 1;
    case 'E': case 'e': return 2;
    default: return -1;
  }
}

std::string CheckLineSettings(const LineSettings& s) {
  if (!IsSupportedBaudRate(s.baudRate)) return "unsupported baud rate " + std::to_string(s.baudRate);
  // Wider than the format codes, which know only 7 and 8 data bits.
  if (s.dataBits < 5 || s.dataBits > 8) return "unsupported data length " + std::to_string(s.dataBits);
  if (s.parity < 0 || s.parity > 2) return "unsupported parity " + std::to_string(s.parity);
  if (s.stopBits != 1 && s.stopBits != 2) return "unsupported stop bits " + std::to_string(s.stopBits);
  return {};
}

}  // namespace comm::io
