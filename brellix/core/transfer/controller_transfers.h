// The controller route's routines (controller series 0) as its callers
// take them, run by ControllerRoute. By default the route runs over the
// document's own CRavlink.
#pragma once

#include <cstdint>
#include <memory>

#include "brellix/core/transfer/controller_link.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

struct TransferProject;

// Passes the PlcRoutines calls on to the one ControllerRoute it holds, with the arguments in the
// same order and the route's failure codes unchanged. The class adds no transfer logic; what it
// does add is the ownership of the link in the default case.
class ControllerTransfers : public PlcRoutines {
 public:
  explicit ControllerTransfers(const TransferProject& project);
  // The link is borrowed: m_ownLink stays empty, and the caller must keep the link alive for as
  // long as this object is used.
  ControllerTransfers(const TransferProject& project, ControllerLink& link);

  // Gives access to steps that have no forwarder here, such as Exchange and ReadChunked. The
  // reference is valid only while this object lives.
  ControllerRoute& Route() { return m_route; }

  // In these routines link is the integer handle of an open connection, not the ControllerLink
  // given to the constructor.
  int DownloadModuleParamsByPlc(int link, int station, int position, int module) override {
    return m_route.DownloadModuleParamsByPlc(link, station, position, module);
  }
  int DownloadModAdvByPlc(int link, int station, int position, int port, int set) override {
    return m_route.DownloadModAdvByPlc(link, station, position, port, set);
  }
  int DownloadGroupListsByPlc(int link, int station, int position, int groupList) override {
    return m_route.DownloadGroupListsByPlc(link, station, position, groupList);
  }
  int DownloadSequencesByPlc(int link, int station, int position, int port, int sequence) override {
    return m_route.DownloadSequencesByPlc(link, station, position, port, sequence);
  }
  int DownloadBacnetByPlc(int link, int station, int position, int bacnet) override {
    return m_route.DownloadBacnetByPlc(link, station, position, bacnet);
  }
  int RestoreDefaultsByPlc(int link, int station, int position) override {
    return m_route.RestoreDefaultsByPlc(link, station, position);
  }
  int UploadModuleParamsByPlc(int link, int station, int position) override {
    return m_route.UploadModuleParamsByPlc(link, station, position);
  }
  int UploadModAdvByPlc(int link, int station, int position, int port) override {
    return m_route.UploadModAdvByPlc(link, station, position, port);
  }
  int UploadGroupListsByPlc(int link, int station, int position) override {
    return m_route.UploadGroupListsByPlc(link, station, position);
  }
  int UploadSequencesByPlc(int link, int station, int position, int port) override {
    return m_route.UploadSequencesByPlc(link, station, position, port);
  }
  int UploadBacnetByPlc(int link, int station, int position) override { return m_route.UploadBacnetByPlc(link, station, position); }
  bool UploadHistoryByPlc(int link, int station, int position) override {
    return m_route.UploadHistoryByPlc(link, station, position);
  }
  // The value is cut to its low 16 bits, the width of one register: 65537 is sent as 1, and -1 as
  // 65535.
  bool SendShortCommandByPlc(int link, int station, int position, int value) override {
    return m_route.SendShortCommandByPlc(link, station, position, static_cast<std::uint16_t>(value));
  }
  bool WriteControlRegisterByPlc(int link, int station, int position) override {
    return m_route.WriteControlRegisterByPlc(link, station, position);
  }
  // 0xFFFF is a failed read (the link is then closed): callers take it as failure.
  std::uint16_t ReadFirmwareVersionByPlc(int link, int station, int position) override {
    return m_route.ReadFirmwareVersionByPlc(link, station, position);
  }
  bool ReadModuleStatusByPlc(int link, int station, int position) override {
    return m_route.ReadModuleStatusByPlc(link, station, position);
  }
  std::uint32_t QueryPresentModules() override { return static_cast<std::uint32_t>(m_route.QueryPresentModules()); }
  WindowChange DownloadModAdvWizard() override { return m_route.DownloadModAdvWizard(); }

 private:
  // Must stay declared before m_route. Members are built in the order of their declaration and
  // destroyed in reverse, so the link exists when the route binds to it and is still there when
  // the route goes. As a unique_ptr it also keeps this class from being copied, so two objects
  // cannot own the same link.
  std::unique_ptr<ControllerLink> m_ownLink;
  ControllerRoute m_route;
};

}  // namespace blx
