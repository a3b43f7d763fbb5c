// bench_search: Ethernet searches over loopback answered by 254 simulated
// KQ-40 controllers, each time printed as a ratio to the one wait it
// cannot avoid:
//   answering, Modbus refused   the reply wait after the last reply (the
//                               controllers' Modbus ports refuse at once)
//   answering, Modbus answers   the same wait; every controller's Modbus
//                               port (its own loopback address, served by
//                               kqsim's one thread) answers the slot read
//   answering, lean responder   the same, the slot reads answered by one
//                               small responder thread at 127.0.0.1 (what the
//                               scan costs when the controllers are quick)
//   silent                      one Modbus reply time-out: every port takes
//                               the connection (the kernel does) and nobody
//                               answers
//   dropped                     one connect time-out: the port's queue is
//                               full, so connections get no answer at all
// With 32 controllers asked at a time, the silent and dropped cases cost at
// most ceil(254 / 32) = 8 time-outs; asked one after another they would
// cost 254.
// Each line says to how many addresses the slot reads went; the run exits 2
// when a search missed a reply or its reads missed a controller's address
// (times alone never fail it).
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <memory>
#include <set>
#include <utility>
#include <vector>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "comm/ravlink.h"
#include "comm/slots/slot_scan.h"
#include "comm/zentlink_api.h"
#include "host/core/device_search.h"
#include "host/core/search_library_transport.h"
#include "platform/paths.h"
#include "sim/kqsim/device_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "sim/common/text_config.h"
#include "support/slot_controllers.h"

namespace {

constexpr int kDevices = 254;
constexpr int kReplyWaitMs = 100;
constexpr int kTimeOutMs = 300;

struct CountingHost : qrv::host::SearchHost {
  int opened = 0;
  bool OpenModule(const std::string&) override { return ++opened, true; }
  void ShowMessage(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
  void AppendOutput(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

// The program's links, timed from their opening to their end: the slot
// scan's share of a search.
class TimedLinks : public comm::slots::SlotLinks {
 public:
  TimedLinks(std::unique_ptr<comm::slots::SlotLinks> inner, double& ms, std::set<std::uint32_t>& addresses)
      : addresses(addresses), m_inner(std::move(inner)), m_ms(ms) {}
  ~TimedLinks() override { m_ms = MsBetween(m_start, Clock::now()); }
  std::set<std::uint32_t>& addresses;  // where the slot reads went
  std::size_t Capacity() const override { return m_inner->Capacity(); }
  void Begin(std::size_t index, const comm::slots::SlotTarget& target,
             const std::array<std::uint8_t, 4>& data) override {
    addresses.insert(target.address);
    m_inner->Begin(index, target, data);
  }
  std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> Wait(int ms) override { return m_inner->Wait(ms); }

 private:
  std::unique_ptr<comm::slots::SlotLinks> m_inner;
  double& m_ms;
  Clock::time_point m_start = Clock::now();
};

class TimedTransport : public qrv::host::SearchTransport {
 public:
  explicit TimedTransport(qrv::host::SearchTransport& inner) : m_inner(inner) {}
  double scanMs = 0;
  std::set<std::uint32_t> scanAddresses;
  std::unique_ptr<qrv::host::ModbusPort> OpenSerialModbus(const qrv::host::LinkSettings& s) override {
    return m_inner.OpenSerialModbus(s);
  }
  std::unique_ptr<qrv::host::SearchPort> OpenSerialSearch(int port, int waitMs) override {
    return m_inner.OpenSerialSearch(port, waitMs);
  }
  std::unique_ptr<qrv::host::SearchPort> OpenUdpSearch(std::uint32_t address) override {
    return m_inner.OpenUdpSearch(address);
  }
  std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() override {
    return std::make_unique<TimedLinks>(m_inner.OpenSlotLinks(), scanMs, scanAddresses);
  }
  int QueryManagerPort() override { return m_inner.QueryManagerPort(); }
  std::unique_ptr<qrv::host::SearchPort> OpenManagerSearch(int port, int driver, std::uint32_t address) override {
    return m_inner.OpenManagerSearch(port, driver, address);
  }

 private:
  qrv::host::SearchTransport& m_inner;
};

template <typename Fn>
void Bind(void* lib, const char* name, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(lib, name));
}

// 254 controllers answering the search on one UDP port; withModbus: each
// answers Modbus TCP at its own address 127.0.0.<n> too; oneAddress: all
// at 127.0.0.1. The address goes in as the profile's own, since the profile
// writes it into block 0 (what the search reply tells the host) as it is read.
std::unique_ptr<kqsim::KqSim> Controllers(bool withModbus, bool oneAddress = false) {
  kqsim::KqSimOptions options;
  options.udpPort = 0;
  options.modbusTcp = withModbus;
  options.modbusTcpEach = withModbus;
  options.modbusTcpPort = 0;
  auto sim = std::make_unique<kqsim::KqSim>(options);
  const std::string profile = simcommon::readTextFile(std::string(QRV_SOURCE_DIR) + "/sim/kqsim/profiles/kq40-209.ini");
  for (int i = 0; i < kDevices; ++i) {
    const std::string ip = "ip=127.0.0." + std::to_string(oneAddress ? 1 : 1 + i);
    kqsim::DeviceProfile p = kqsim::parseProfiles(profile, {ip}).at(0);
    p.mac[5] = static_cast<std::uint8_t>(i);
    p.modbus = withModbus;
    sim->addDevice(p);
  }
  sim->start();
  setenv("QRV_CONFIG_PORT", std::to_string(sim->udpPort()).c_str(), 1);
  if (withModbus) setenv("QRV_MODBUS_TCP_PORT", std::to_string(sim->modbusTcpPort()).c_str(), 1);
  return sim;
}

// A port on every loopback address that never answers: backlog 1024 takes
// every connection; backlog 0 (and nobody accepting) drops all but one.
int ListenSilently(int backlog) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_ANY);
  socklen_t length = sizeof address;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, backlog) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::fprintf(stderr, "cannot listen for the silent Modbus port\n");
    std::exit(1);
  }
  setenv("QRV_MODBUS_TCP_PORT", std::to_string(ntohs(address.sin_port)).c_str(), 1);
  return fd;
}

}  // namespace

int main() {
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
  qrv::host::LibrarySearchTransport library(api, ravlink);
  TimedTransport transport(library);
  qrv::host::LinkSettings settings;
  settings.CommType = qrv::host::kLinkEthernet;
  settings.IPAddress = 0x7F000001;
  settings.ReplyWaitMs = kReplyWaitMs;
  setenv("QRV_MODBUS_TIMEOUT_MS", std::to_string(kTimeOutMs).c_str(), 1);
  setenv("QRV_TCP_CONNECT_TIMEOUT_MS", std::to_string(kTimeOutMs).c_str(), 1);

  bool allKept = true;
  // One search; the time as a ratio to the wait it is measured against.
  // addresses: how many controllers' own addresses the slot reads must reach.
  auto run = [&](const char* name, int waitMs, const char* waitName, int expectedModules, std::size_t addresses) {
    CountingHost host;
    qrv::host::DeviceSearch search(transport, host);
    transport.scanMs = 0;
    transport.scanAddresses.clear();
    const auto start = Clock::now();
    search.SearchDevices(settings);
    const double ms = MsBetween(start, Clock::now());
    std::printf("%-26s %d controllers, %d replies kept, %d modules, slot reads to %zu addresses, search %.1f ms "
                "(slot scan %.1f ms), %s %d ms, ratio %.2f (slot scan %.2f)\n",
                name, kDevices, search.ReplyCount(), host.opened, transport.scanAddresses.size(), ms,
                transport.scanMs, waitName, waitMs, ms / waitMs, transport.scanMs / waitMs);
    allKept = allKept && search.ReplyCount() == kDevices && host.opened == expectedModules &&
              transport.scanAddresses.size() == addresses;
  };

  {
    auto sim = Controllers(false);
    setenv("QRV_MODBUS_TCP_PORT", "1", 1);  // nothing listens there: refused
    run("answering, Modbus refused", kReplyWaitMs, "reply wait", 1, kDevices);
  }
  {
    auto sim = Controllers(true);
    // The controller's own module and the serial module its slots name.
    run("answering, Modbus answers", kReplyWaitMs, "reply wait", 2, kDevices);
  }
  {
    auto sim = Controllers(false, true);
    commtest::SlotControllers responder({0x40, 0x41, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    setenv("QRV_MODBUS_TCP_PORT", std::to_string(responder.Port()).c_str(), 1);
    run("answering, lean responder", kReplyWaitMs, "reply wait", 2, 1);
  }
  {
    auto sim = Controllers(false);
    const int fd = ListenSilently(1024);
    run("silent Modbus ports", kTimeOutMs, "reply time-out", 1, kDevices);
    close(fd);
  }
  {
    auto sim = Controllers(false);
    const int fd = ListenSilently(0);
    run("dropped connections", kTimeOutMs, "connect time-out", 1, kDevices);
    close(fd);
  }
  return allKept ? 0 : 2;
}
