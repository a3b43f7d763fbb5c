// Time of a whole block-list read against the pauses the protocol must take
// (100 ms after every send): what is left over is the code's own overhead.
// A simulated KQ-40 and a simulated KQ-10 (its thirteen blocks on KQ-10's
// protocol), each on its own simulator.
#include <arpa/inet.h>

#include <chrono>
#include <cstdio>

#include "bench/support/bench_services.h"
#include "comm/library_binding.h"
#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_protocol.h"
#include "platform/paths.h"
#include "sim/kqsim/kq_sim.h"

namespace {

// The overhead ratio of one device's block-list read, or a negative value
// when the device was not found or not read.
double Measure(ZentlinkApi& api, const char* profileFile, fw::ModuleProfile profile,
               const fw::ModuleDocumentCore::ProtocolFactory& makeProtocol) {
  kqsim::KqSimOptions options;
  options.udpPort = 0;
  kqsim::KqSim sim(options);
  sim.addDevice(kqsim::loadProfileFile(std::string(QRV_SOURCE_DIR "/sim/kqsim/profiles/") + profileFile).at(0));
  sim.start();
  profile.remotePort = sim.udpPort();
  fw::ZentlinkDeviceLink link(api);
  bench::Services services(true);  // the protocol's pauses slept for real
  bench::CountingPacer& pacer = services.pacer;
  const std::string folder = platform::UserConfigFolder() + "/bench-framework";
  fw::ModuleDocumentCore doc(profile, services.On(link, folder), makeProtocol);
  doc.OnNewDocument();
  doc.SearchModules();
  if (doc.Nodes().Count() != 1) {
    std::fprintf(stderr, "%s: the simulated device was not found\n", profile.name.c_str());
    return -1;
  }
  pacer.pausedMs = 0;
  const auto start = std::chrono::steady_clock::now();
  const bool ok = doc.OpenNode(0);
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  sim.stop();
  if (!ok) {
    std::fprintf(stderr, "%s: reading the block list failed\n", profile.name.c_str());
    return -1;
  }
  const double ratio = elapsedMs / static_cast<double>(pacer.pausedMs);
  std::printf("%s\nblocks read: %zu\nelapsed: %.1f ms\nprotocol pauses: %ld ms\nratio: %.4f\n"
              "overhead: %.2f%%\n",
              profile.name.c_str(), doc.Profile().BlockListFor(doc.Nodes().FirmwareNumberOf(0)).size(),
              elapsedMs, pacer.pausedMs, ratio, (ratio - 1.0) * 100.0);
  return ratio;
}

}  // namespace

int main() {
  std::string fatal;
  auto api = comm::BindZentlink(comm::ZentlinkBinding::Module, &fatal);
  if (!api) {
    std::fprintf(stderr, "%s\n", fatal.c_str());
    return comm::kBindingFailedExitCode;
  }
  api->SetCommType(fw::kLinkEthernet);
  api->SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
  const double kq40 = Measure(*api, "kq40-209.ini", kq40::Profile(), nullptr);
  const double kq10 = Measure(*api, "kq10-106.ini", kq10::Profile(),
                              [](const fw::ModuleProfile& p, fw::NodeTable& n, fw::ProtocolServices s) {
                                return std::make_unique<kq10::CKQ10Protocol>(p, n, s);
                              });
  if (kq40 < 0 || kq10 < 0) return 1;
  return kq40 < 1.05 && kq10 < 1.05 ? 0 : 2;
}
