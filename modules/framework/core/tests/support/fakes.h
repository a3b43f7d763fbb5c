// Test doubles of the framework core's services: a scripted link with an
// in-process device table, a pacer that only records, and recording UI,
// progress, host and state buffer.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/core/app/host_services.h"
#include "modules/framework/core/protocol/modbus_link.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/core/protocol/device_link.h"
#include "modules/framework/core/document/module_ui.h"
#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/state_buffer.h"

namespace fwtest {

using Bytes = std::vector<std::uint8_t>;

// A field of a block a write changes when its bit is set in the request's
// change mask.
struct MaskedField {
  std::uint32_t bit;
  std::size_t offset, size;
};

// One simulated device as the link sees it.
struct FakeDevice {
  std::uint16_t typeCode = 0x0405;
  fw::MacAddress mac{0x00, 0x60, 0xE9, 0x00, 0x00, 0x01};
  std::uint32_t ip = 0x7F000001;  // first octet in the top byte
  std::uint16_t firmware = 0x0209;
  std::uint16_t subtype = 0;
  std::uint16_t loginState = 0;
  std::string password;
  std::map<std::uint16_t, Bytes> blocks;  // as the device holds them
  std::map<std::uint16_t, std::size_t> blockSizes;
  // How a write merges into a block, as a device does: only the fields whose
  // bits the request's mask sets change. A block without a map takes every
  // byte of a write whose mask is not 0.
  std::map<std::uint16_t, std::vector<MaskedField>> fields;
  // The big-endian word at header byte 28 of every reply, when set.
  std::optional<std::uint16_t> nodeNumber;

  // The reply to a request, or nullopt for silence.
  std::optional<Bytes> Answer(const Bytes& request);
  Bytes BlockBytes(std::uint16_t id);
  void MergeWrite(std::uint16_t id, const std::uint8_t* payload, std::size_t length);
  fw::RequestHeader ReplyHeader(const fw::RequestHeader& request, std::uint16_t status) const;
};

// A device with every block of the profile: block 0 carries the name at 4
// and the address (127.0.0.<macLast>) at 36, the other bytes after each
// change mask a pattern of the block id; MAC 00:18:23:<family>:00:<macLast>.
FakeDevice PatternedDevice(const fw::ModuleProfile& profile, std::uint8_t family, std::uint8_t macLast,
                           const std::string& name, std::uint16_t firmware, std::uint16_t nodeNumber);

class FakeLink : public fw::DeviceLink {
 public:
  int commType = fw::kLinkEthernet;
  int comPort = 1;
  std::uint32_t remote = 0x7F000001;
  int openResult = 1;
  std::optional<int> sendResult;  // default: the length sent
  std::set<std::size_t> failingSends;  // indexes into sentRequests whose send returns 0

  std::vector<FakeDevice> devices;
  // Rewrites (or drops, by emptying) each reply before it is queued.
  std::function<void(Bytes& reply, int sendIndex)> tamper;
  std::deque<Bytes> pending;  // datagrams (or serial chunks) waiting
  // Called as each receive begins (a device that keeps talking, a line's time).
  std::function<void()> onReceive;
  // Called as each wait begins with its time: a peer whose datagrams come
  // on a clock, or the clock the wait spends.
  std::function<void(int milliseconds)> beforeSelect;

  std::vector<Bytes> sentRequests;  // unframed requests, checksum removed
  std::vector<Bytes> sentWire;      // as they went out
  std::vector<int> readSelectWaits;
  int timedOutWaitMs = 0;  // the clock of waits that ended without data
  int opens = 0, closes = 0;
  // The arguments of the last open, as text: "serial 3 19200 8N1", "socket 2 127.0.0.2 0 20006 0".
  std::string lastOpen;

  int GetCommType() override { return commType; }
  int GetCOMPortNum() override { return comPort; }
  std::uint32_t GetRemoteIPAddr() override { return remote; }
  int OpenSerialEx(int port, int baud, int dataBits, char parity, int stopBits) override;
  int OpenSocket(int protocol, std::uint32_t addr, int localPort, int remotePort,
                 int options) override;
  int CloseSerial() override { ++closes; return 1; }
  int CloseSocket() override { ++closes; return 1; }
  int ReadSelect(int milliseconds) override;
  int SendData(const std::uint8_t* data, int length) override;
  int RecvData(std::uint8_t* buffer, int capacity) override;

  // Frames a reply for the wire of the current link type.
  Bytes ToWire(const Bytes& reply) const;
};

// Its clock stands still but for the sleeps and what a test adds.
class FakePacer : public fw::Pacer {
 public:
  void SleepMs(int ms) override {
    sleeps.push_back(ms);
    now += ms;
  }
  std::int64_t NowMs() override { return now; }
  int Total() const;
  std::vector<int> sleeps;
  std::int64_t now = 0;
};

struct Box {
  int id;
  std::string text;
};

class FakeUi : public fw::ModuleUi {
 public:
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle) override {
    boxes.push_back({id, text});
    return fw::BoxAnswer::Ok;
  }
  void ShowFileError(const std::string& path, const std::string& reason) override {
    fileErrors.push_back(path + ": " + reason);
  }
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override {
    return chosenPath;
  }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override {
    return chosenPath;
  }
  std::optional<std::string> AskSaveAsPath(const std::string&, const std::string& fileName) override {
    offeredNames.push_back(fileName);
    return chosenPath;
  }
  std::vector<Box> boxes;
  std::vector<std::string> offeredNames;  // by the document's Save As
  std::vector<std::string> fileErrors;
  std::optional<std::string> chosenPath;
};

class FakeProgress : public fw::ProgressSink {
 public:
  void Begin(const std::string& title, const std::string& caption, int lower, int upper, int,
             const std::string& text) override {
    this->title = title;
    this->caption = caption;
    this->text = text;
    range = upper - lower;
    pos = 0;
    highest = 0;
    open = true;
  }
  void StepIt() override {
    ++pos;
    ++steps;
    highest = std::max(highest, pos);
  }
  void SetPos(int p) override {
    pos = p;
    highest = std::max(highest, pos);
  }
  void End() override { open = false; }
  void AllowCancel() override { cancelShown = true; }
  int PumpIntervalMs() const override { return pumpIntervalMs; }
  bool Pump() override {
    ++pumps;
    return cancelAtPump > 0 && pumps >= cancelAtPump;
  }
  void Serve() override { ++serves; }
  std::string title, caption, text;
  bool cancelShown = false;
  int pumpIntervalMs = 0;  // 0: a sink that needs no serving
  int cancelAtPump = 0;    // the pump at which the user cancels; 0 never
  int pumps = 0;
  int serves = 0;  // the windows served during a transaction's waits
  int range = 0, pos = 0, steps = 0;
  int highest = 0;  // the furthest the bar went (its caption's percentage)
  bool open = false;
};

// A Modbus master with nothing behind it: an open gives openResult, every
// request fails.
struct NoModbusLink : fw::ModbusLink {
  int openResult = -1;
  int OpenModbusSerial(const char*, int, int, char, int, int) override { return openResult; }
  int OpenModbusTCPSocket(std::uint32_t) override { return openResult; }
  int CloseSerial() override { return 0; }
  int CloseSocket() override { return 0; }
  int ReadSelect(int) override { return 0; }
  int RequestData(int, int, const unsigned char*, int) override { return -1; }
  int ResponseData(int*, int*, unsigned char*) override { return -1; }
};

class FakeHost : public qrv::HostServices {
 public:
  void AppendOutput(const std::string& text) override { lines.push_back(text); }
  void ModuleClosed(const std::string&) override {}
  void ClearOutput() override {}
  void RefreshStatus() override {}
  std::vector<std::string> lines;
};

class MemoryStateBuffer : public fw::StateBuffer {
 public:
  std::vector<std::uint8_t> Get() override { return bytes; }
  bool Set(const std::uint8_t* data, std::size_t length) override {
    if (length > fw::kStateBufferCapacity) return false;
    bytes.assign(data, data + length);
    return true;
  }
  Bytes bytes;
};

// A temporary folder removed with its contents at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return m_path; }

 private:
  std::string m_path;
};

// A KQ-40 device with the given last MAC byte and address; its blocks 0,
// 5, 43 and 45 merge writes by their change masks.
FakeDevice Kq40Device(std::uint8_t macLast, std::uint32_t ip, std::uint16_t firmware = 0x0209);

}  // namespace fwtest
