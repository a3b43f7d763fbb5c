// The PC's serial ports as the settings dialogs of both programs list them:
// "COMn" for every COM number that the COM map points at an existing port,
// followed by the port's stable /dev/serial/by-id name in brackets when it
// has one. Exported from libRavlink.so.
#pragma once

#include <string>
#include <vector>

#if defined(__GNUC__)
#define RAVLINK_API __attribute__((visibility("default")))
#endif

namespace comm {

RAVLINK_API std::vector<std::string> ListComPorts();

}  // namespace comm
