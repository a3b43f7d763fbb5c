// A module document core on the real Zentlink library, talking to kqsim
// running in this process on 127.0.0.1 (any free port): one device from a
// shipped profile, found and opened as node 0, for the page tests that
// write through the protocol and read the device's merged block back.
// KQ-40's document by default; a module family passes its own profile and
// document (the gateway's, say).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/links/zentlink_device_link.h"
#include "sim/kqsim/kq_sim.h"

namespace fwtest {

class KqsimDocument {
 public:
  static constexpr int kReplyWaitMs = 3000;
  static constexpr int kShortReplyWaitMs = 300;

  using DocumentFactory = std::function<std::unique_ptr<fw::ModuleDocumentCore>(
      const fw::ModuleProfile&, fw::DocumentServices)>;

  // profile: a file of sim/kqsim/profiles; overrides as kqsim takes them
  // ("block43.text.8=public"). Sleeps are counted, not slept.
  KqsimDocument(const std::string& profile, const std::vector<std::string>& overrides = {});
  // serial: the device answers on a pseudo-terminal taken as COM port 7.
  KqsimDocument(const std::string& profile, const std::vector<std::string>& overrides,
                fw::ModuleProfile module, const DocumentFactory& makeDocument,
                bool serial = false);
  ~KqsimDocument();
  KqsimDocument(const KqsimDocument&) = delete;
  KqsimDocument& operator=(const KqsimDocument&) = delete;

  // Searched and node 0 opened (its blocks read).
  bool Opened() const { return m_opened; }
  // From now on each try waits a short time for its answer: for a case in
  // which the device stops answering, whose tries then cost no seconds.
  void ExpectSilence();
  fw::ModuleDocumentCore& Doc() { return *m_doc; }
  // The block as the simulated device holds it now.
  std::vector<std::uint8_t> DeviceBlock(std::uint16_t id);
  // The simulator itself: its frame log and faults.
  kqsim::KqSim& Sim() { return *m_sim; }
  // Message boxes the document showed, by string id.
  const std::vector<int>& Boxes() const;
  // The payload (change mask first) of every write of this block the
  // device received, from its frame log, oldest first.
  std::vector<std::vector<std::uint8_t>> WritesReceived(std::uint16_t id) const;
  // The requests (36-byte headers and payloads) the device received.
  std::vector<std::vector<std::uint8_t>> RequestsReceived() const;
  void ClearFrameLog();

 private:
  // The wait for each answer, on the protocol and, for a serial line, for
  // its first byte.
  void SetReplyWait(int ms);

  struct Services;
  std::unique_ptr<kqsim::KqSim> m_sim;
  std::unique_ptr<Services> m_services;
  fw::ModuleProfile m_profile;
  std::unique_ptr<fw::ZentlinkDeviceLink> m_link;
  std::filesystem::path m_dir;
  std::unique_ptr<fw::ModuleDocumentCore> m_doc;
  bool m_opened = false;
  bool m_serial = false;
};

}  // namespace fwtest
