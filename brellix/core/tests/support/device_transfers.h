// Transfers and link opens that behave like the modules: each module keeps
// what a download wrote (parameters, group-list image), an upload adds the
// module's records to the project as the routines do, and the firmware
// reads answer in network byte order. Failures come from RecordingTransfers'
// results by routine name; every call is logged there too.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "brellix/core/project_parts.h"
#include "brellix/core/link_ports.h"
#include "brellix/core/recording_services.h"

namespace blxtest {

struct FakeModule {
  blx::PortParams params;
  std::string name = "Uploaded";
  std::uint16_t firmware = 0x0102;  // as the module reports it
  std::uint32_t firmwareLong = 0x00010203;
  std::vector<std::uint8_t> groupListImage;
};

class DeviceTransfers : public blx::RecordingTransfers {
 public:
  blx::ProjectParts* project = nullptr;  // the project the uploads and reads act on
  blx::LinkPorts* ports = nullptr;  // a failed firmware read closes the link, as the route does
  std::map<int, FakeModule> extension;                // Kesto, by extension position 1-8
  std::map<std::pair<int, int>, FakeModule> racked;   // Orunel and Ilkara, by (rack, slot)

  int DownloadModuleParamsByPlc(int link, int station, int position, int module) override;
  int DownloadModuleParamsByManager(int link, int station, int rack, int slot, int module) override;
  int DownloadGroupListsByPlc(int link, int station, int position, int groupList) override;
  int UploadModuleParamsByPlc(int link, int station, int position) override;
  bool UploadModuleParamsByManager(int link, int station, int rack, int slot) override;
  int UploadModAdvByPlc(int link, int station, int position, int port) override;
  bool UploadModAdvByManager(int link, int station, int rack, int slot, int port) override;
  int UploadGroupListsByPlc(int link, int station, int position) override;
  bool UploadGroupListsByManager(int link, int station, int rack, int slot) override;
  int UploadSequencesByPlc(int link, int station, int position, int port) override;
  bool UploadSequencesByManager(int link, int station, int rack, int slot, int port) override;
  std::uint16_t ReadFirmwareVersionByPlc(int link, int station, int position) override;
  std::uint16_t ReadFirmwareVersionByManager(int link, int station, int rack, int slot) override;
  std::uint32_t ReadFirmwareVersionLongByManager(int link, int station, int rack, int slot) override;

 private:
  FakeModule* At(int position);
  FakeModule* At(int rack, int slot);
  void AddModuleAt(int rack, int slot, const FakeModule& m);
};

// Link opens without a port: serial gives the port, TCP the next connection number.
class FakePorts : public blx::LinkPorts {
 public:
  int OpenSerial(int port, int baud, int formatCode, int modbusMode) override;
  int OpenTcp(std::uint32_t addrHostOrder, int port) override;
  void CloseSerial(int port) override;
  void CloseSocket(int conn) override;

  bool failSerial = false, failTcp = false;
  int nextConn = 1;
  std::vector<std::string> log;  // "open-serial 3 9600 10 2", "open-tcp 7f000001 502", "close-serial 3"
  int open = 0;                  // links opened and not yet closed
};

}  // namespace blxtest
