// A module's document through its own CRavlink link against kqsim on
// 127.0.0.1, with the framework's recording services: the simulator, the
// host's link settings, and the requests of its frame log. A fixture
// derives from it (and from ::testing::Test).
#pragma once

#include <arpa/inet.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "comm/ravlink.h"
#include "modules/framework/core/links/ravlink_device_link.h"
#include "sim/kqsim/kq_sim.h"
#include "support/document_harness.h"

namespace fwtest {

struct RavlinkKqsim : ServicesOn<fw::RavlinkDeviceLink> {
  std::unique_ptr<kqsim::KqSim> sim;
  fw::ModuleProfile module;

  static std::string ProfilePath(const std::string& name) {
    const char* source = std::getenv("QRV_SOURCE_DIR");
    return std::string(source ? source : "") + "/sim/kqsim/profiles/" + name;
  }

  // Starts kqsim with these devices on a free UDP port of 127.0.0.1; the
  // host's settings (process-wide) say Ethernet to 127.0.0.1.
  void StartUdp(const std::vector<kqsim::DeviceProfile>& devices) {
    kqsim::KqSimOptions o;
    o.udpPort = 0;
    o.udpAddress = "127.0.0.1";
    sim = std::make_unique<kqsim::KqSim>(o);
    for (const kqsim::DeviceProfile& d : devices) sim->addDevice(d);
    sim->start();
    CRavlink settings;
    settings.SetCommType(CRavlink::kCommTypeEthernet);
    settings.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
  }

  // A new document of the profile on the simulator's port (or the one
  // given); its search ends at a silence of replyTimeoutMs.
  template <class Core>
  std::unique_ptr<Core> MakeDocument(fw::ModuleProfile profile, int replyTimeoutMs, int port = -1) {
    module = std::move(profile);
    module.remotePort = port < 0 ? sim->udpPort() : port;
    auto doc = std::make_unique<Core>(module, this->Services());
    doc->OnNewDocument();
    doc->Protocol().timing.replyTimeoutMs = replyTimeoutMs;
    return doc;
  }

  // The incoming requests of the frame log on this transport.
  std::vector<Bytes> Requests(const std::string& transport = "udp") {
    std::vector<Bytes> out;
    for (const auto& e : sim->log().entries())
      if (e.incoming && e.transport == transport && e.bytes.size() >= 36) out.push_back(e.bytes);
    return out;
  }

  void StopSim() {
    if (sim) sim->stop();
  }
};

}  // namespace fwtest
