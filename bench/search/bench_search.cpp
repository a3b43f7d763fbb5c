// bench_search: one Ethernet search over loopback answered by 254 simulated
// KQ-40 devices. Prints the search time against its one unavoidable wait
// (the reply wait after the last reply) so a slow collection loop shows.
// Then the same search where every controller's Modbus port takes the
// connection and never answers: the extension-slot reads cost one Modbus
// reply time-out for a batch of controllers, printed as a ratio to one
// time-out (asked one after another, 254 controllers would cost 254).
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comm/ravlink.h"
#include "comm/zentlink_api.h"
#include "host/core/device_search.h"
#include "host/core/search_library_transport.h"
#include "platform/paths.h"
#include "sim/kqsim/device_profile.h"
#include "sim/kqsim/kq_sim.h"

namespace {

struct CountingHost : qrv::host::SearchHost {
  int opened = 0;
  bool OpenModule(const std::string&) override { return ++opened, true; }
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void AppendOutput(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

template <typename Fn>
void Bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
}

}  // namespace

int main() {
  constexpr int kDevices = 254;
  constexpr int kReplyWaitMs = 100;
  kqsim::KqSimOptions options;
  options.udpPort = 0;
  kqsim::KqSim sim(options);
  auto profiles = kqsim::loadProfileFile(std::string(QRV_SOURCE_DIR) + "/sim/kqsim/profiles/kq40-209.ini");
  for (int i = 0; i < kDevices; ++i) {
    kqsim::DeviceProfile p = profiles.at(0);
    p.mac[5] = static_cast<std::uint8_t>(i);
    p.modbus = false;
    sim.addDevice(p);
  }
  sim.start();
  setenv("QRV_CONFIG_PORT", std::to_string(sim.udpPort()).c_str(), 1);

  ZentlinkApi api;
  api.library = dlopen((platform::ProgramFolder() + "/libZentlink.so").c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!api.library) {
    std::fprintf(stderr, "cannot load libZentlink.so: %s\n", dlerror());
    return 1;
  }
  Bind(api.library, "OpenSocket", api.OpenSocket);
  Bind(api.library, "CloseSocket", api.CloseSocket);
  Bind(api.library, "SendData", api.SendData);
  Bind(api.library, "RecvData", api.RecvData);
  Bind(api.library, "ReadSelect", api.ReadSelect);

  CRavlink ravlink;
  qrv::host::LibrarySearchTransport transport(api, ravlink);
  CountingHost host;
  qrv::host::DeviceSearch search(transport, host);
  qrv::host::LinkSettings settings;
  settings.CommType = qrv::host::kLinkEthernet;
  settings.IPAddress = 0x7F000001;
  settings.ReplyWaitMs = kReplyWaitMs;

  const auto start = std::chrono::steady_clock::now();
  search.SearchDevices(settings);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("devices answering: %d, replies kept: %d\n", kDevices, search.ReplyCount());
  std::printf("search time %.1f ms, protocol wait %d ms, ratio %.2f\n", ms, kReplyWaitMs, ms / kReplyWaitMs);
  const bool allKept = search.ReplyCount() == kDevices;

  // A Modbus port that accepts (the kernel completes the connections) and
  // never answers.
  constexpr int kReplyTimeoutMs = 300;
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (silent < 0 || bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(silent, 1024) != 0 ||
      getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::fprintf(stderr, "cannot listen for the silent Modbus port\n");
    return 1;
  }
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
  setenv("QRV_MODBUS_TIMEOUT_MS", std::to_string(kReplyTimeoutMs).c_str(), 1);
  qrv::host::DeviceSearch silentSearch(transport, host);
  const auto silentStart = std::chrono::steady_clock::now();
  silentSearch.SearchDevices(settings);
  const double silentMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - silentStart).count();
  std::printf("silent Modbus ports: %d controllers, search time %.1f ms, reply time-out %d ms, "
              "ratio %.2f\n",
              kDevices, silentMs, kReplyTimeoutMs, silentMs / kReplyTimeoutMs);
  close(silent);
  sim.stop();
  return allKept && silentSearch.ReplyCount() == kDevices ? 0 : 2;
}
