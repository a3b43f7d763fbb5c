// COMn to a device path. Order: environment QRV_COM<n> (tests point it at a
// pseudo-terminal), then the map file UserConfigFolder()/commap.ini (lines
// "COM3=/dev/ttyUSB0", optionally under a [COM] section; '#' and ';' start
// comments), then /dev/ttyS{n-1}.
#pragma once

#include <string>

namespace comm::io {

std::string ComMapFilePath();
// Empty for a port number below 1 or above 255.
std::string ComPortDevice(int port);
// "COM7" (any case) -> 7; -1 for anything else.
int ComPortNumber(const std::string& name);

}  // namespace comm::io
