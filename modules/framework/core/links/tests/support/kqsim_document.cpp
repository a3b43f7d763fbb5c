#include "support/kqsim_document.h"
#include "support/quiet_services.h"
#include "support/bound_libraries.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cstdlib>

#include "comm/library_binding.h"
#include "modules/kq40/core/kq40_profile.h"
#include "modules/framework/core/document/state_buffer.h"

namespace fwtest {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Bound once per process, as a module binds it.
ZentlinkApi& Zentlink() { return BindLibraries(comm::ZentlinkBinding::Module).zentlink; }

constexpr int kSerialCom = 7;

}  // namespace

struct KqsimDocument::Services : QuietServices {};

KqsimDocument::KqsimDocument(const std::string& profile, const std::vector<std::string>& overrides)
    : KqsimDocument(profile, overrides, kq40::Profile(),
                    [](const fw::ModuleProfile& module, fw::DocumentServices services) {
                      return std::make_unique<fw::ModuleDocumentCore>(module, services);
                    }) {}

KqsimDocument::KqsimDocument(const std::string& profile, const std::vector<std::string>& overrides,
                             fw::ModuleProfile module, const DocumentFactory& makeDocument,
                             bool serial)
    : m_services(std::make_unique<Services>()), m_profile(std::move(module)), m_serial(serial) {
  std::vector<std::string> all = {"ip=127.0.0.1"};
  all.insert(all.end(), overrides.begin(), overrides.end());
  auto device = kqsim::loadProfileFile(Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/" + profile, all)
                    .at(0);
  kqsim::KqSimOptions options;
  options.udp = !serial;
  options.udpPort = 0;
  options.udpAddress = "127.0.0.1";
  m_sim = std::make_unique<kqsim::KqSim>(options);
  m_sim->addDevice(device, serial);
  m_sim->start();
  ZentlinkApi& api = Zentlink();
  if (serial) {
    setenv(("QRV_COM" + std::to_string(kSerialCom)).c_str(), m_sim->ptyPath(0).c_str(), 1);
    api.SetCommType(fw::kLinkSerial);
    api.SetCOMPortNum(kSerialCom);
  } else {
    m_profile.remotePort = m_sim->udpPort();
    api.SetCommType(fw::kLinkEthernet);
  }
  api.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
  m_link = std::make_unique<fw::ZentlinkDeviceLink>(api);
  m_dir = std::filesystem::temp_directory_path() / ("kqsimdoc." + std::to_string(getpid()));
  m_doc = makeDocument(
      m_profile, fw::DocumentServices{*m_link, m_services->pacer, m_services->progress,
                                      m_services->ui, m_services->host, m_services->state,
                                      m_dir.string()});
  m_doc->OnNewDocument();
  // The search ends at the first silence as long as a reply wait: a short
  // one first, the device answering from this process at once; a loaded
  // machine that kept the answer past it gets one more search with the
  // generous wait (its "nothing found" box is then not the test's). The
  // answers to requests get the generous wait too, which only a device that
  // stops answering costs (ExpectSilence).
  for (const int wait : {kShortReplyWaitMs, kReplyWaitMs}) {
    SetReplyWait(wait);
    m_services->ui.boxes.clear();
    m_doc->SearchModules();
    if (m_doc->Nodes().Count() > 0) break;
  }
  SetReplyWait(kReplyWaitMs);
  m_opened = m_doc->Nodes().Count() == 1 && m_doc->OpenNode(0);
}

void KqsimDocument::ExpectSilence() { SetReplyWait(kShortReplyWaitMs); }

void KqsimDocument::SetReplyWait(int ms) {
  m_doc->Protocol().timing.replyTimeoutMs = ms;
  // A serial line waits for the first byte of a reply by its own knob.
  if (m_serial) setenv("QRV_SERIAL_WAIT_MS", std::to_string(ms).c_str(), 1);
}

KqsimDocument::~KqsimDocument() {
  m_doc.reset();
  m_sim->stop();
  if (m_serial) {
    unsetenv(("QRV_COM" + std::to_string(kSerialCom)).c_str());
    unsetenv("QRV_SERIAL_WAIT_MS");
  }
  std::error_code ec;
  std::filesystem::remove_all(m_dir, ec);
}

std::vector<std::uint8_t> KqsimDocument::DeviceBlock(std::uint16_t id) {
  std::vector<std::uint8_t> bytes;
  m_sim->withDevice(0, [&](kqsim::SimulatedDevice& d) {
    if (const auto* block = d.config->block(id)) bytes = *block;
  });
  return bytes;
}

const std::vector<int>& KqsimDocument::Boxes() const { return m_services->ui.boxes; }

std::vector<std::vector<std::uint8_t>> KqsimDocument::RequestsReceived() const {
  std::vector<std::vector<std::uint8_t>> requests;
  for (const kqsim::LogEntry& e : m_sim->log().entries()) {
    if (e.incoming && e.transport == "udp" && e.bytes.size() >= 36) requests.push_back(e.bytes);
  }
  return requests;
}

std::vector<std::vector<std::uint8_t>> KqsimDocument::WritesReceived(std::uint16_t id) const {
  std::vector<std::vector<std::uint8_t>> writes;
  for (const auto& r : RequestsReceived()) {
    const unsigned command = (r[8] << 8) | r[9];
    const unsigned block = (r[16] << 8) | r[17];
    if (command == 4 && block == id) writes.emplace_back(r.begin() + 36, r.end());
  }
  return writes;
}

void KqsimDocument::ClearFrameLog() { m_sim->log().clear(); }

}  // namespace fwtest
