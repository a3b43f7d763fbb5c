// Serial line settings and the format codes 0-11 that name common ones.
#pragma once

#include <optional>
#include <string>

namespace comm::io {

struct LineSettings {
  int baudRate = 9600;
  int dataBits = 8;
  int parity = 0;  // 0 none, 1 odd, 2 even
  int stopBits = 1;
};

// 7E1 7E2 7O1 7O2 7N1 7N2 8E1 8E2 8O1 8O2 8N1 8N2; nullopt outside 0-11.
std::optional<LineSettings> SettingsFromFormatCode(int code, int baudRate);
// -1 for a combination outside the list; stopBits 0 counts as 1.
int FormatCodeOf(int dataBits, int parity, int stopBits);
// 'N', 'O', 'E' (either case) to 0, 1, 2; -1 otherwise.
int ParityFromLetter(char letter);
// Empty when the settings can be applied, else why not.
std::string CheckLineSettings(const LineSettings& settings);

}  // namespace comm::io
