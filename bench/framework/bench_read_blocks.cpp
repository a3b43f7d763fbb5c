// Time of a whole block-list read against the pauses the protocol must take
// (100 ms after every send): what is left over is the code's own overhead.
#include <arpa/inet.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "comm/library_binding.h"
#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/zentlink/zentlink_device_link.h"
#include "platform/paths.h"
#include "sim/kqsim/kq_sim.h"

namespace {

struct Ui : fw::ModuleUi {
  fw::BoxAnswer MessageBox(int, const std::string& text, fw::BoxStyle) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    return fw::BoxAnswer::Ok;
  }
  void ShowFileError(const std::string&, const std::string&) override {}
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override { return {}; }
};
struct Progress : fw::ProgressSink {
  void Begin(const std::string&, const std::string&, int, int, int, const std::string&) override {}
  void StepIt() override {}
  void SetPos(int) override {}
  void End() override {}
};
struct Host : qrv::HostServices {
  void AppendOutput(const std::string&) override {}
  void ModuleClosed(const std::string&) override {}
  void ClearOutput() override {}
  void RefreshStatus() override {}
};
// Sleeps for real and counts what it slept.
struct CountingPacer : fw::Pacer {
  void SleepMs(int ms) override {
    pausedMs += ms;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  long pausedMs = 0;
};
struct NoState : fw::StateBuffer {
  std::vector<std::uint8_t> Get() override { return {}; }
  bool Set(const std::uint8_t*, std::size_t) override { return true; }
};

}  // namespace

int main() {
  kqsim::KqSimOptions options;
  options.udpPort = 0;
  kqsim::KqSim sim(options);
  sim.addDevice(kqsim::loadProfileFile(QRV_SOURCE_DIR "/sim/kqsim/profiles/kq40-209.ini").at(0));
  sim.start();

  std::string fatal;
  auto api = comm::BindZentlink(comm::ZentlinkBinding::Module, &fatal);
  if (!api) {
    std::fprintf(stderr, "%s\n", fatal.c_str());
    return comm::kBindingFailedExitCode;
  }
  api->SetCommType(fw::kLinkEthernet);
  api->SetRemoteIPAddr(htonl(INADDR_LOOPBACK));

  fw::ModuleProfile profile = kq40::Profile();
  profile.remotePort = sim.udpPort();
  fw::ZentlinkDeviceLink link(*api);
  CountingPacer pacer;
  Progress progress;
  Ui ui;
  Host host;
  NoState state;
  const std::string folder = platform::UserConfigFolder() + "/bench-framework";
  fw::ModuleDocumentCore doc(profile, {link, pacer, progress, ui, host, state, folder});
  doc.OnNewDocument();
  doc.SearchModules();
  if (doc.Nodes().Count() != 1) {
    std::fprintf(stderr, "the simulated device was not found\n");
    return 1;
  }
  pacer.pausedMs = 0;
  const auto start = std::chrono::steady_clock::now();
  const bool ok = doc.OpenNode(0);
  const double elapsedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  sim.stop();
  if (!ok) {
    std::fprintf(stderr, "reading the block list failed\n");
    return 1;
  }
  const double ratio = elapsedMs / static_cast<double>(pacer.pausedMs);
  std::printf("blocks read: %zu\nelapsed: %.1f ms\nprotocol pauses: %ld ms\nratio: %.4f\n"
              "overhead: %.2f%%\n",
              profile.BlockListFor(209).size(), elapsedMs, pacer.pausedMs, ratio,
              (ratio - 1.0) * 100.0);
  return ratio < 1.05 ? 0 : 2;
}
