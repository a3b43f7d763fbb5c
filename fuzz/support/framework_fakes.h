// A KQ-40 document core whose link plays back fuzz bytes as replies, with
// silent UI, progress, host and an in-memory state buffer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/core/app/host_services.h"
#include "modules/framework/core/protocol/device_link.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/document/state_buffer.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

// Hands out queued replies; a reply marked "answer" first gets the last
// request's transaction id, so the input reaches past that check.
class ReplayLink : public fw::DeviceLink {
 public:
  struct Reply {
    Bytes bytes;
    bool answer = false;  // copy the request's transaction id (and MAC) in
    bool frame = false;   // serial: add the checksum and SLIP framing
  };

  int commType = fw::kLinkEthernet;
  std::deque<Reply> replies;
  Bytes lastRequest;  // unframed, checksum removed

  int GetCommType() override { return commType; }
  int GetCOMPortNum() override { return 1; }
  std::uint32_t GetRemoteIPAddr() override { return 0x7F000001; }
  int OpenSerialEx(int, int, int, char, int) override { return 1; }
  int OpenSocket(int, std::uint32_t, int, int, int) override { return 1; }
  int CloseSerial() override { return 1; }
  int CloseSocket() override { return 1; }
  int ReadSelect(int) override { return replies.empty() ? 0 : 1; }
  int SendData(const std::uint8_t* data, int length) override;
  int RecvData(std::uint8_t* buffer, int capacity) override;
};

class NoPacer : public fw::Pacer {
 public:
  void SleepMs(int) override {}
};

class SilentUi : public fw::ModuleUi {
 public:
  fw::BoxAnswer MessageBox(int, const std::string&, fw::BoxStyle) override {
    return fw::BoxAnswer::Ok;
  }
  void ShowFileError(const std::string&, const std::string&) override {}
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override {
    return std::nullopt;
  }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

class SilentProgress : public fw::ProgressSink {
 public:
  void Begin(const std::string&, const std::string&, int, int, int, const std::string&) override {}
  void StepIt() override {}
  void SetPos(int) override {}
  void End() override {}
};

class SilentHost : public qrv::HostServices {
 public:
  void AppendOutput(const std::string&) override {}
  void ModuleClosed(const std::string&) override {}
  void ClearOutput() override {}
  void RefreshStatus() override {}
};

class MemoryState : public fw::StateBuffer {
 public:
  Bytes bytes;
  Bytes Get() override { return bytes; }
  bool Set(const std::uint8_t* data, std::size_t length) override {
    if (length > fw::kStateBufferCapacity) return false;
    bytes.assign(data, data + length);
    return true;
  }
};

// A module's document core on the fakes above.
struct FakeDocument {
  ReplayLink link;
  NoPacer pacer;
  SilentProgress progress;
  SilentUi ui;
  SilentHost host;
  MemoryState state;
  std::unique_ptr<fw::ModuleDocumentCore> doc;

  using Factory = std::function<std::unique_ptr<fw::ModuleDocumentCore>(fw::DocumentServices)>;
  // A plain framework document of the KQ-40 profile unless make says otherwise.
  explicit FakeDocument(const std::string& configFolder, Factory make = {});
  const fw::ModuleProfile& Profile() const { return doc->Profile(); }
  // Back to a new document with nothing queued: one document serves every
  // input, as building its 255 records each time would dominate the run.
  void Reset();
  // Appends a node with this MAC's last byte and address (block 0 carries
  // name and address like a search reply) and makes it current.
  void AddNode(std::uint8_t macLast, std::uint32_t ip, std::uint16_t firmware = 0x0209);
};

// The KQ-40 document of the process (created on first use, reset).
FakeDocument& SharedDocument();

// The document a module target runs its input on, and the input without
// what chose it. Defined twice: the KQ-40 targets take the whole input to the
// KQ-40 document; the gateway targets (same sources, linked with the gateway
// fakes) let the first byte choose KQ-30, KQ-31 or KQ-32.
FakeDocument& DocumentForInput(const std::uint8_t** data, std::size_t* size);

// One of several documents (of a module family) chosen by the input's
// first byte, taken off the input, and reset.
FakeDocument& ChooseByFirstByte(FakeDocument* const* documents, std::size_t count,
                                const std::uint8_t** data, std::size_t* size);

// Every byte of the node table's records (flags, header, blocks) and count,
// to tell whether an operation changed anything.
Bytes Snapshot(const fw::NodeTable& nodes);

}  // namespace fuzz
