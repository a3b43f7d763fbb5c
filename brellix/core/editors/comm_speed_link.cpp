#include "brellix/core/editors/comm_speed_link.h"

#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer/serial_setup.h"

namespace blx {

int DocCommSpeedLink::OpenLink() { return m_doc.OpenLink(); }

void DocCommSpeedLink::CloseLink(int handle) { m_doc.CloseLink(handle); }

bool DocCommSpeedLink::ScanSerialPorts(int handle, int& baudRate, int& formatCode) {
  RavlinkSerialSetupLink link(m_doc.Link());
  return SerialSetup(m_doc, link).ScanSerialPorts(handle, baudRate, formatCode);
}

bool DocCommSpeedLink::SendCommSpeedSetup(int handle, int baudRate, int formatCode) {
  RavlinkSerialSetupLink link(m_doc.Link());
  return SerialSetup(m_doc, link).SendCommSpeedSetup(handle, baudRate, formatCode);
}

}  // namespace blx
