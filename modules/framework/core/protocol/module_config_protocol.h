// The module configuration protocol: requests and replies of one module
// document, and the four transactions the module runs on them (search,
// block-list read, verified write, single command). Runs on the caller's
// thread and blocks it; link, sleeps, progress and messages are injected.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "modules/framework/core/protocol/device_link.h"
#include "modules/framework/core/protocol/link_framing.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/document/node_table.h"
#include "modules/framework/core/protocol/transaction_ids.h"

namespace fw {

struct ProtocolServices {
  DeviceLink& link;
  Pacer& pacer;
  ProgressSink& progress;
  ModuleUi& ui;
};

// ReceiveReply results besides a positive length.
inline constexpr int kReplyInvalid = -1;
// A reply that is not the answer (another node, another block): the wait goes on.
inline constexpr int kReplyIgnored = 0;

class ModuleConfigProtocol {
 public:
  ModuleConfigProtocol(const ModuleProfile& profile, NodeTable& nodes, ProtocolServices services);
  virtual ~ModuleConfigProtocol() = default;
  ModuleConfigProtocol(const ModuleConfigProtocol&) = delete;
  ModuleConfigProtocol& operator=(const ModuleConfigProtocol&) = delete;

  // Timing values of the document; the module's own by default.
  ProtocolTiming timing;
  // The password text last entered for this node (LoginCode source).
  std::string loginPassword;

  // Held over one whole request/reply exchange on the document's link, so
  // that a polling thread and the UI thread never interleave their frames.
  // The transactions below take it per try; a caller that sends and reads
  // on its own takes it around both.
  using ExchangeLock = std::unique_lock<std::recursive_mutex>;
  ExchangeLock LockExchange() { return ExchangeLock(m_exchange); }

  bool OpenDeviceLink();
  // The same without the message: a caller off the UI thread reports a
  // failure its own way.
  bool OpenDeviceLinkQuietly();
  bool CloseDeviceLink();
  bool IsSerialLink() { return m_s.link.GetCommType() == kLinkSerial; }

  void BuildRequestHeader(RequestHeader& h, std::uint16_t command, std::uint16_t block);
  // Builds the request for the current node and sends it; SendData's
  // result, or -1 when nothing can be built. loginCode, when given, travels
  // in this request only (LoginState 2) and is kept in no record.
  int BuildAndSendRequest(std::uint16_t command, std::uint16_t block,
                          const LoginCode* loginCode = nullptr);
  // A positive length for the answer, kReplyIgnored, or kReplyInvalid.
  int ReceiveReply(std::uint16_t command, std::uint16_t block);

  bool BroadcastSearch();
  // The current node's blocks for its firmware number.
  bool ReadAllBlocks();
  bool ReadBlocks(const std::vector<std::uint16_t>& blocks);
  bool WriteBlockVerified(std::uint16_t block);
  bool CommandTransaction(std::uint16_t command, std::uint16_t block,
                          const LoginCode* loginCode = nullptr);
  // Command 6 with the password's code in the request only.
  bool Login(const std::string& password);

  // Tests choose the ids a document's requests carry.
  void SetTransactionIds(const TransactionIds& ids) { m_ids = ids; }

  NodeRecord& WorkRecord() { return m_work; }
  const RequestHeader& LastReplyHeader() const { return m_reply; }
  const ModuleProfile& Profile() const { return m_profile; }
  NodeTable& Nodes() { return m_nodes; }
  std::size_t BufferCapacity() const { return m_send.size(); }

 protected:
  // Module overrides of the protocol's acceptance rules.
  virtual bool WriteAcknowledged(std::uint16_t status) const;
  virtual bool ReadBackAcknowledged(std::uint16_t status) const;
  virtual bool CommandAcknowledged(std::uint16_t command, std::uint16_t status) const;
  virtual int StoreSearchReply(const std::uint8_t* data, std::size_t dataLength, int length);
  virtual int StoreBlockReply(const std::uint8_t* data, std::size_t dataLength, int length,
                              std::uint16_t block);
  // The reply of a login or factory reset into the node's header; a module
  // may keep the header as it was after a refused one.
  virtual void StoreCommandReply(NodeRecord& node, std::uint16_t command);
  // How requests travel on a link type of the host's settings; nullptr for
  // a type the module cannot open. A module with its own transport (a
  // register tunnel) answers with its own framing.
  virtual const LinkFraming* FramingFor(int linkType) const;
  // The pause between a block read's send and its receive.
  virtual int ReadPauseMs() { return timing.sendPauseMs; }

 private:
  // Waits for the answer of one try: a positive length, kReplyInvalid, or
  // 0 when nothing (more) came within the reply time-out.
  int AwaitAnswer(std::uint16_t command, std::uint16_t block);
  // The framing of the link type now configured.
  const LinkFraming& Framing();
  bool BuildRequest(std::uint16_t command, std::uint16_t block, std::size_t& length);
  // A silent Ethernet try ends the write's phase (the profile's choice).
  bool StopsAtSilence();
  // A pause between a transaction's steps, the windows served meanwhile.
  void Pause(int milliseconds);

  const ModuleProfile& m_profile;
  NodeTable& m_nodes;
  ProtocolServices m_s;
  TransactionIds m_ids;
  NodeRecord m_work;
  RequestHeader m_reply;
  int m_lastReceived = 0;  // bytes the last receive took; 0 when nothing came
  std::vector<std::uint8_t> m_send;
  std::vector<std::uint8_t> m_receive;
  std::recursive_mutex m_exchange;
};

}  // namespace fw
