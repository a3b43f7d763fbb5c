/*
 * Carries out the dialog's link requests on its project, with opening and closing left to the
 * project's side.
 */
#include "brellix/core/editors/comm_speed_link.h"

#include "brellix/core/transfer/serial_setup.h"

namespace blx {

int DocCommSpeedLink::OpenLink() { return m_project.side.OpenLink(); }

void DocCommSpeedLink::CloseLink(int handle) { m_project.side.CloseLink(handle); }

// The serial setup objects live for one call; what links the calls is the handle, so OpenLink must
// come first.
bool DocCommSpeedLink::ScanSerialPorts(int handle, int& baudRate, int& formatCode) {
  RavlinkSerialSetupLink link(m_project.link);
  return SerialSetup(m_project, link).ScanSerialPorts(handle, baudRate, formatCode);
}

bool DocCommSpeedLink::SendCommSpeedSetup(int handle, int baudRate, int formatCode) {
  RavlinkSerialSetupLink link(m_project.link);
  return SerialSetup(m_project, link).SendCommSpeedSetup(handle, baudRate, formatCode);
}

}  // namespace blx
