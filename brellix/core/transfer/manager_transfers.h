// The document's transfer routines on the communication manager route
// (controller series 1 and 2). Each returns 1 or the failure code of the
// step that failed, leaves the link open and tells the user nothing.
#pragma once

#include <cstdint>

#include "brellix/core/transfer/manager_exchange.h"
#include "brellix/core/transfer/manager_link.h"
#include "brellix/core/transfer_project.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

class ManagerTransfers : public ManagerRoutines {
 public:
  // link is the document's CRavlink, or a stand-in.
  ManagerTransfers(const TransferProject& project, ManagerLink& link) : m_project(project), m_link(link) {}

  // Module parameters: 1 done (also without a module at that index);
  // -1 protocol or BACnet word, -2 name, -3 mapping words failed.
  int DownloadModuleParamsByManager(int link, int station, int rack, int slot, int module) override;
  // Reads the parameter block into the module at (rack, slot), adding one
  // when there is none.
  bool UploadModuleParamsByManager(int link, int station, int rack, int slot) override;
  // BACnet map: 1 done (also without a map at that index); -1 object
  // image, -2 description image failed (or too large for the module).
  int DownloadBacnetByManager(int link, int station, int rack, int slot, int bacnet) override;
  // True also when the project has no map at (rack, slot).
  bool UploadBacnetByManager(int link, int station, int rack, int slot) override;

  // Return to default: 1 done, -1 failed.
  int RestoreDefaultsByManager(int link, int station, int rack, int slot) override;
  // History switch of both ports (1 record, 0 stop): true when both writes went through.
  bool SendShortCommandByManager(int link, int station, int rack, int slot, int value) override;
  bool ClearModuleLogByManager(int link, int station, int rack, int slot, int value) override;
  // Stops the recording (series 1), reads both ports' history blocks and
  // keeps their frames in recording order in the document's history areas.
  bool UploadHistoryByManager(int link, int station, int rack, int slot) override;
  // As received (big-endian), 0 on failure.
  std::uint16_t ReadFirmwareVersionByManager(int link, int station, int rack, int slot) override;
  std::uint32_t ReadFirmwareVersionLongByManager(int link, int station, int rack, int slot) override;
  // Status words into the document's status area: the first 9 (short) or
  // all 20 (long), cleared first and filled only on success.
  bool ReadModuleStatusByManager(int link, int station, int rack, int slot) override;
  bool ReadModuleStatusLongByManager(int link, int station, int rack, int slot) override;

  // Group list of the module: 1 done, -1 failed (also for an index that
  // names no list). The Alt form sends each chunk until it is answered
  // (-1 the manager reported a failure, -2 no good reply); its index -1
  // sends an empty group-list area.
  int DownloadGroupListsByManager(int link, int station, int rack, int slot, int groupList) override;
  int DownloadGroupListsAltByManager(int link, int station, int rack, int slot, int groupList) override;
  // Replaces (or adds) the group list of (rack, slot); true and no change
  // when the module holds none.
  bool UploadGroupListsByManager(int link, int station, int rack, int slot) override;
  // Sequence of a port (1, 2): 1 done (also without a sequence at that index), -1 failed.
  int DownloadSequencesByManager(int link, int station, int rack, int slot, int port, int sequence) override;
  // Replaces (or adds) the sequence of (rack, slot, port); true and no
  // change when the module holds none or the project has no group list there.
  bool UploadSequencesByManager(int link, int station, int rack, int slot, int port) override;

  // Modbus-advanced item set of a port: 1 done (also without a set at that
  // index); -1 set header, -2 table header, -3 items, -4 codes, -5 descriptions.
  int DownloadModAdvByManager(int link, int station, int rack, int slot, int port, int set) override;
  // Fills (or adds) the item set of (rack, slot, port).
  bool UploadModAdvByManager(int link, int station, int rack, int slot, int port) override;
  // The MODBUS Advance wizard on a new module and item set, then its
  // download when asked for; tells the user the outcome and returns what
  // the project's window shows of it.
  WindowChange DownloadModAdvWizardByManager() override;

 private:
  ManagerExchange MakeExchange();
  int DownloadGroupLists(const ManagerTarget& to, int groupList, bool resend);
  bool ReadStatus(const ManagerTarget& to, std::uint32_t address, std::size_t words);

  TransferProject m_project;
  ManagerLink& m_link;
};

}  // namespace blx
