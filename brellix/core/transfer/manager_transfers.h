// The document's transfer routines on the communication manager route
// (controller series 1 and 2). Each returns 1 or the failure code of the
// step that failed, leaves the link open and tells the user nothing.
#pragma once

#include <cstdint>

#include "brellix/core/transfer/manager_exchange.h"
#include "brellix/core/transfer/manager_link.h"

namespace blx {

class CBrellixDoc;

class ManagerTransfers {
 public:
  // link is the document's CRavlink, or a stand-in.
  ManagerTransfers(CBrellixDoc& doc, ManagerLink& link) : m_doc(doc), m_link(link) {}

  // Module parameters: 1 done (also without a module at that index);
  // -1 protocol or BACnet word, -2 name, -3 mapping words failed.
  int DownloadModuleParamsByManager(int link, int station, int rack, int slot, int module);
  // Reads the parameter block into the module at (rack, slot), adding one
  // when there is none.
  bool UploadModuleParamsByManager(int link, int station, int rack, int slot);
  // BACnet map: 1 done (also without a map at that index); -1 object
  // image, -2 description image failed (or too large for the module).
  int DownloadBacnetByManager(int link, int station, int rack, int slot, int bacnet);
  // True also when the project has no map at (rack, slot).
  bool UploadBacnetByManager(int link, int station, int rack, int slot);

  // Return to default: 1 done, -1 failed.
  int RestoreDefaultsByManager(int link, int station, int rack, int slot);
  // History switch of both ports (1 record, 0 stop): true when both writes went through.
  bool SendShortCommandByManager(int link, int station, int rack, int slot, std::uint16_t value);
  bool ClearModuleLogByManager(int link, int station, int rack, int slot, std::uint16_t value);
  // Stops the recording (series 1), reads both ports' history blocks and
  // keeps their frames in recording order in the document's history areas.
  bool UploadHistoryByManager(int link, int station, int rack, int slot);
  // As received (big-endian), 0 on failure.
  std::uint16_t ReadFirmwareVersionByManager(int link, int station, int rack, int slot);
  std::uint32_t ReadFirmwareVersionLongByManager(int link, int station, int rack, int slot);

 private:
  ManagerExchange MakeExchange();

  CBrellixDoc& m_doc;
  ManagerLink& m_link;
};

}  // namespace blx
