// The PC's serial ports as the dialog lists them: "COMn" for every COM
// number that the COM map points at an existing port, followed by the
// port's stable /dev/serial/by-id name in brackets when it has one.
#pragma once

#include <string>
#include <vector>

namespace qrv::host {

std::vector<std::string> ListComPorts();

}  // namespace qrv::host
