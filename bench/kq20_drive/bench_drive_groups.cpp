// bench_kq20_drive: a KQ-20 document on the real Zentlink and Halvo reads
// the 16 groups of a simulated drive (2 + 14 x 16 requests, function 99
// mostly), then makes the same number of plain function 3 reads of one
// register over the same link, and prints both times and their ratio
// (about 1 on a quiet machine; a busy one moves it, so the ratio is
// reported, never judged). Exits non-zero only when a read fails.
#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/support/bench_services.h"
#include "comm/library_binding.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "modules/framework/core/links/halvo_modbus_link.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "modules/kq20/core/drive_access.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"
#include "sim/kqsim/drive_side.h"
#include "sim/kqsim/kq_sim.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  std::string fatal;
  auto zentlink = comm::BindZentlink(comm::ZentlinkBinding::Gateway, &fatal);
  auto halvo = comm::BindHalvo(comm::HalvoBinding::Full, &fatal);
  if (!zentlink || !halvo) {
    std::fprintf(stderr, "%s\n", fatal.c_str());
    return comm::kBindingFailedExitCode;
  }
  kqsim::KqSimOptions options;
  options.udpPort = 0;
  options.modbusTcp = true;
  options.modbusTcpPort = 0;
  kqsim::KqSim sim(options);
  sim.addDevice(kqsim::loadProfileFile(std::string(QRV_SOURCE_DIR "/sim/kqsim/profiles/kq20-107-drive.ini"),
                                       {"drive.groups=16"})
                    .at(0));
  sim.start();
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(sim.modbusTcpPort()).c_str(), 1);
  zentlink->SetCommType(fw::kLinkEthernet);
  zentlink->SetRemoteIPAddr(htonl(INADDR_LOOPBACK));

  fw::ModuleProfile profile = kq20::Profile();
  profile.remotePort = sim.udpPort();
  fw::ZentlinkDeviceLink link(*zentlink);
  fw::HalvoModbusLink modbus(*halvo);
  bench::Services services(false);
  // The Config folder (IPList.ini): a fresh one of this run's own, not a
  // fixed name in the shared temporary folder.
  std::string pattern = (std::filesystem::temp_directory_path() / "bench-kq20-drive.XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  const std::string folder = pattern;
  struct Remove {
    std::string path;
    ~Remove() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } remove{folder};
  kq20::CKQ20DocCore doc(profile, services.On(link, folder),
                         {modbus, [&](std::uint32_t a) { zentlink->SetRemoteIPAddr(a); }});
  doc.OnNewDocument();
  doc.SearchModules();
  if (doc.Nodes().Count() != 1 || !doc.OpenNode(0)) {
    std::fprintf(stderr, "the simulated card was not found or read\n");
    return 1;
  }
  kq20::DriveAccess access(doc, folder + "/Device.xml");
  auto start = std::chrono::steady_clock::now();
  const bool read = access.ReadDriveGroups();
  const double groupsMs = MsSince(start);
  if (!read || doc.DriveParameterTable.parameterCount != 1600) {
    std::fprintf(stderr, "the drive's groups were not read\n");
    return 1;
  }
  const int requests = 2 + 14 * 16;
  start = std::chrono::steady_clock::now();
  if (!doc.OpenModbusLink()) return 1;
  std::uint8_t word[2];
  int answered = 0;
  for (int i = 0; i < requests; ++i)
    answered += doc.Modbus()->ReadRegisters(5, 0x2110, 1, word, kq20::kDriveReplyWaitMs) ==
                fw::ModbusRead::Ok;
  doc.CloseModbusLink();
  const double plainMs = MsSince(start);
  sim.stop();
  const double ratio = groupsMs / plainMs;
  std::printf("requests: %d\n16 groups: %.1f ms\nplain reads: %.1f ms (%d answered)\nratio: %.2f\n",
              requests, groupsMs, plainMs, answered, ratio);
  return answered == requests ? 0 : 1;
}
