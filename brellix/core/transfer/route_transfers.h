// The document's transfer routines of both routes behind one Transfers:
// the manager route (controller series 1 and 2) runs here, the controller
// route (series 0) through the PlcTransfers half attached to it.
#pragma once

#include <cstdint>
#include <memory>

#include "brellix/core/services.h"
#include "brellix/core/transfer/manager_link.h"

namespace blx {

class CBrellixDoc;
class ManagerTransfers;

// The controller route's routines, as Transfers names them.
class PlcTransfers {
 public:
  virtual ~PlcTransfers() = default;
  virtual int DownloadModuleParamsByPlc(int link, int station, int position, int module) = 0;
  virtual int DownloadModAdvByPlc(int link, int station, int position, int port, int set) = 0;
  virtual int DownloadGroupListsByPlc(int link, int station, int position, int groupList) = 0;
  virtual int DownloadSequencesByPlc(int link, int station, int position, int port, int sequence) = 0;
  virtual int DownloadBacnetByPlc(int link, int station, int position, int bacnet) = 0;
  virtual int RestoreDefaultsByPlc(int link, int station, int position) = 0;
  virtual int UploadModuleParamsByPlc(int link, int station, int position) = 0;
  virtual int UploadModAdvByPlc(int link, int station, int position, int port) = 0;
  virtual int UploadGroupListsByPlc(int link, int station, int position) = 0;
  virtual int UploadSequencesByPlc(int link, int station, int position, int port) = 0;
  virtual int UploadBacnetByPlc(int link, int station, int position) = 0;
  virtual bool UploadHistoryByPlc(int link, int station, int position) = 0;
  virtual bool SendShortCommandByPlc(int link, int station, int position, int value) = 0;
  virtual bool WriteControlRegisterByPlc(int link, int station, int position) = 0;
  virtual std::uint16_t ReadFirmwareVersionByPlc(int link, int station, int position) = 0;
  virtual bool ReadModuleStatusByPlc(int link, int station, int position) = 0;
  virtual std::uint32_t QueryPresentModules() = 0;
  virtual void DownloadModAdvWizard() = 0;
};

class RouteTransfers : public Transfers {
 public:
  RouteTransfers();
  ~RouteTransfers() override;

  // The document's services may name this object before the document
  // exists, so the halves are attached afterwards. link null: the
  // document's own CRavlink. Until attached, every routine fails.
  void AttachManagerRoute(CBrellixDoc& doc, ManagerLink* link = nullptr);
  void AttachControllerRoute(PlcTransfers* plc) { m_plc = plc; }
  ManagerTransfers* ManagerRoute() { return m_manager.get(); }

  int DownloadModuleParamsByPlc(int link, int station, int position, int module) override;
  int DownloadModuleParamsByManager(int link, int station, int rack, int slot, int module) override;
  int DownloadModAdvByPlc(int link, int station, int position, int port, int set) override;
  int DownloadModAdvByManager(int link, int station, int rack, int slot, int port, int set) override;
  int DownloadGroupListsByPlc(int link, int station, int position, int groupList) override;
  int DownloadGroupListsByManager(int link, int station, int rack, int slot, int groupList) override;
  int DownloadGroupListsAltByManager(int link, int station, int rack, int slot, int groupList) override;
  int DownloadSequencesByPlc(int link, int station, int position, int port, int sequence) override;
  int DownloadSequencesByManager(int link, int station, int rack, int slot, int port, int sequence) override;
  int DownloadBacnetByPlc(int link, int station, int position, int bacnet) override;
  int DownloadBacnetByManager(int link, int station, int rack, int slot, int bacnet) override;
  int RestoreDefaultsByPlc(int link, int station, int position) override;
  int RestoreDefaultsByManager(int link, int station, int rack, int slot) override;

  int UploadModuleParamsByPlc(int link, int station, int position) override;
  bool UploadModuleParamsByManager(int link, int station, int rack, int slot) override;
  int UploadModAdvByPlc(int link, int station, int position, int port) override;
  bool UploadModAdvByManager(int link, int station, int rack, int slot, int port) override;
  int UploadGroupListsByPlc(int link, int station, int position) override;
  bool UploadGroupListsByManager(int link, int station, int rack, int slot) override;
  int UploadSequencesByPlc(int link, int station, int position, int port) override;
  bool UploadSequencesByManager(int link, int station, int rack, int slot, int port) override;
  int UploadBacnetByPlc(int link, int station, int position) override;
  bool UploadBacnetByManager(int link, int station, int rack, int slot) override;
  bool UploadHistoryByPlc(int link, int station, int position) override;
  bool UploadHistoryByManager(int link, int station, int rack, int slot) override;

  bool SendShortCommandByPlc(int link, int station, int position, int value) override;
  bool SendShortCommandByManager(int link, int station, int rack, int slot, int value) override;
  bool WriteControlRegisterByPlc(int link, int station, int position) override;
  std::uint16_t ReadFirmwareVersionByPlc(int link, int station, int position) override;
  std::uint16_t ReadFirmwareVersionByManager(int link, int station, int rack, int slot) override;
  std::uint32_t ReadFirmwareVersionLongByManager(int link, int station, int rack, int slot) override;
  bool ClearModuleLogByManager(int link, int station, int rack, int slot, int value) override;
  bool ReadModuleStatusByPlc(int link, int station, int position) override;
  bool ReadModuleStatusByManager(int link, int station, int rack, int slot) override;
  bool ReadModuleStatusLongByManager(int link, int station, int rack, int slot) override;
  std::uint32_t QueryPresentModules() override;
  void DownloadModAdvWizard() override;
  void DownloadModAdvWizardByManager() override;

 private:
  std::unique_ptr<ManagerLink> m_ownLink;
  std::unique_ptr<ManagerTransfers> m_manager;
  PlcTransfers* m_plc = nullptr;
};

}  // namespace blx
