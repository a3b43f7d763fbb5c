// A module document on the real Zentlink (blocks over UDP) and the real
// Halvo (Modbus TCP), both bound by name, against kqsim on 127.0.0.1 with
// one device from a shipped profile that also serves Modbus TCP: what the
// end-to-end tests of pages that poll over Modbus start from. A fixture
// derives from it (and from ::testing::Test).
#pragma once

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "comm/library_binding.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/links/halvo_modbus_link.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/bound_libraries.h"
#include "support/quiet_services.h"

namespace fwtest {

template <class Core, class Modbus = fw::HalvoModbusLink>
class ModbusKqsimDocument {
 protected:
  // The source tree, for the files the tests read from it.
  static std::string SourceDir() {
    const char* source = std::getenv("QRV_SOURCE_DIR");
    return source ? source : "";
  }

  // Starts kqsim with the device of sim/kqsim/profiles/profileFile
  // (overrides as kqsim takes them) on free UDP and Modbus TCP ports, the
  // host's Modbus port 502 sent to the latter; binds the libraries as the
  // module does and makes a new document of module on them, its Config
  // folder a new folder dirName.<pid> under the temporary folder. The
  // reply timeout allows for loopback under load (no case here is silent);
  // the search's closing silence is a short one.
  void StartDocument(comm::ZentlinkBinding binding, const std::string& profileFile,
                     const std::vector<std::string>& overrides, const fw::ModuleProfile& module,
                     const std::string& dirName) {
    const auto device =
        kqsim::loadProfileFile(SourceDir() + "/sim/kqsim/profiles/" + profileFile, overrides).at(0);
    kqsim::KqSimOptions options;
    options.udpPort = 0;
    options.modbusTcp = true;
    options.modbusTcpPort = 0;
    m_sim = std::make_unique<kqsim::KqSim>(options);
    m_sim->addDevice(device);
    m_sim->start();
    setenv("QRV_MODBUS_TCP_PORT", std::to_string(m_sim->modbusTcpPort()).c_str(), 1);

    BoundLibraries& libs = BindLibraries(binding);
    libs.zentlink.SetCommType(fw::kLinkEthernet);
    libs.zentlink.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
    m_profile = module;
    m_profile.remotePort = m_sim->udpPort();
    m_link = std::make_unique<fw::ZentlinkDeviceLink>(libs.zentlink);
    m_modbus = std::make_unique<Modbus>(libs.halvo);
    m_dir = std::filesystem::temp_directory_path() / (dirName + "." + std::to_string(getpid()));
    std::filesystem::create_directories(m_dir);
    fw::ModbusServices modbus{*m_modbus, [&libs](std::uint32_t address) {
                                libs.zentlink.SetRemoteIPAddr(address);
                              }};
    m_doc = std::make_unique<Core>(
        m_profile,
        fw::DocumentServices{*m_link, m_s.pacer, m_s.progress, m_s.ui, m_s.host, m_s.state,
                             m_dir.string()},
        std::move(modbus));
    m_doc->OnNewDocument();
    m_doc->Protocol().timing.replyTimeoutMs = 3000;
  }

  // Searches; true when the one device was found and opened as node 0.
  // The search ends at the first silence as long as a reply wait: a short
  // one, the device answering from this process at once.
  bool SearchAndOpen() {
    const int wait = m_doc->Protocol().timing.replyTimeoutMs;
    m_doc->Protocol().timing.replyTimeoutMs = 300;
    m_doc->SearchModules();
    m_doc->Protocol().timing.replyTimeoutMs = wait;
    return m_doc->Nodes().Count() == 1 && m_doc->OpenNode(0);
  }

  void StopDocument() {
    if (m_sim) m_sim->stop();
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // The block as the simulated device holds it now.
  std::vector<std::uint8_t> DeviceBlock(std::uint16_t id) {
    std::vector<std::uint8_t> bytes;
    m_sim->withDevice(0, [&](kqsim::SimulatedDevice& d) {
      if (const auto* b = d.config->block(id)) bytes = *b;
    });
    return bytes;
  }

  std::unique_ptr<kqsim::KqSim> m_sim;
  QuietServices m_s;
  fw::ModuleProfile m_profile;
  std::unique_ptr<fw::ZentlinkDeviceLink> m_link;
  std::unique_ptr<Modbus> m_modbus;
  std::filesystem::path m_dir;
  std::unique_ptr<Core> m_doc;
};

}  // namespace fwtest
