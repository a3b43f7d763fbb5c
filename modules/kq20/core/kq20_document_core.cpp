/*
 * Ties the framework's document to the drive pages: it routes the tool-start and search commands,
 * clears the drive data when a document or card opens, and limits the Modbus link to Ethernet. A
 * start by another tool only sets toolStart; the sheet opens later, at the end of a search that
 * found a node.
 */
#include "modules/kq20/core/kq20_document_core.h"

#include <arpa/inet.h>

#include "common/core/app/host_services.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/kq20/core/kq20_protocol.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {

CKQ20DocCore::CKQ20DocCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
                           fw::ModbusServices modbus)
    : fw::ModbusDocumentCore(profile, std::move(services), modbus, fw::MakeProtocolOf<CKQ20Protocol>),
      m_setRemoteIPAddr(modbus.setRemoteIPAddr) {
  remoteAddress = Services().link.GetRemoteIPAddr();
}

bool CKQ20DocCore::OnCommand(int commandId) {
  switch (commandId) {
    case qrv::ID_MODULE_STARTED_BY_TOOL:
      toolStart = true;
      return true;
    case qrv::ID_MODULE_SEARCH:
      OnSearch();
      // Started by another tool that named the card: its sheet opens by
      // itself, on this document's own first node.
      if (toolStart && !m_openedAfterToolStart && remoteAddress != kNoRemoteAddress &&
          Nodes().Count() > 0) {
        // Set before the pause and the sheet, so a further search finds it set and opens nothing.
        m_openedAfterToolStart = true;
        PagePacer().SleepMs(kToolStartPauseMs);
        openNodeSheet(0);
      }
      return true;
    default:
      return fw::ModbusDocumentCore::OnCommand(commandId);
  }
}

void CKQ20DocCore::OnNewDocument() {
  fw::ModuleDocumentCore::OnNewDocument();
  ResetDriveData();
}

// Drops what belongs to one drive. The monitor selection and range lists are not touched here.
void CKQ20DocCore::ResetDriveData() {
  DriveIdentification = {};
  DriveModelName.clear();
  DriveParameterTable.ClearNumbers();
  MonitorSelectionChanged = false;
  CardAsRead.reset();
}

void CKQ20DocCore::Kq20Message(int id) { Services().ui.MessageBox(id, Kq20String(id)); }

std::string CKQ20DocCore::DeviceXmlPath() { return Services().ipListFolder + "/Device.xml"; }

bool CKQ20DocCore::OpenNode(int index) {
  // Cleared before the framework opens the node, so a failed opening leaves no data of the
  // previous drive.
  ResetDriveData();
  return fw::ModbusDocumentCore::OpenNode(index);
}

void CKQ20DocCore::SetRemoteIPAddr(std::uint32_t address) {
  // The host's setter may be empty; it gets the address in network byte order.
  if (m_setRemoteIPAddr) m_setRemoteIPAddr(htonl(address));
}

bool CKQ20DocCore::OpenModbusLink() {
  return LinkType() == fw::kLinkEthernet && fw::ModbusDocumentCore::OpenModbusLink();
}

bool CKQ20DocCore::CloseModbusLink() {
  // On another link type this returns false without reaching the framework.
  return LinkType() == fw::kLinkEthernet && fw::ModbusDocumentCore::CloseModbusLink();
}

// The label shows the number big-endian; the order follows the label.
}  // namespace kq20
