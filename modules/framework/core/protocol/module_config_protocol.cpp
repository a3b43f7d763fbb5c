#include "modules/framework/core/protocol/module_config_protocol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "comm/wire/slip.h"
#include "modules/framework/core/protocol/deadline_wait.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {

// Replies that are not the answer (other nodes, other blocks) one try
// waits through before it counts as timed out.
constexpr int kMaxIgnoredPerTry = 254;

std::size_t BufferBytes(const ModuleProfile& p) {
  // A framed write of the largest block, checksum included, must fit, and
  // so must a framed reply carrying it.
  return std::max(p.receiveCapacity,
                  SlipWorstCase(RequestHeader::kSize + p.LargestBlock() + 1));
}

// QRV_CONFIG_REPLY_MS: the reply wait of a run against devices simulated on
// this machine, which answer at once (as QRV_MODBUS_TIMEOUT_MS is for the
// Modbus replies): a search, which ends at the first silence as long as
// the wait, and a device that does not answer then cost no seconds. Tries,
// pauses and frames stay the profile's.
ProtocolTiming TimingFor(const ModuleProfile& profile) {
  ProtocolTiming timing = profile.timing;
  if (const char* v = std::getenv("QRV_CONFIG_REPLY_MS"); v && *v) {
    const long ms = std::strtol(v, nullptr, 10);
    if (ms > 0 && ms < 600000) timing.replyTimeoutMs = static_cast<int>(ms);
  }
  return timing;
}

}  // namespace

ModuleConfigProtocol::ModuleConfigProtocol(const ModuleProfile& profile, NodeTable& nodes,
                                           ProtocolServices services)
    : timing(TimingFor(profile)),
      m_profile(profile),
      m_nodes(nodes),
      m_s(services),
      m_work(profile),
      m_send(BufferBytes(profile)),
      m_receive(BufferBytes(profile)) {}

const LinkFraming* ModuleConfigProtocol::FramingFor(int linkType) const {
  return FramingForLinkType(linkType);
}

const LinkFraming& ModuleConfigProtocol::Framing() {
  // A link the protocol cannot open sends and reads as datagrams.
  const LinkFraming* framing = FramingFor(m_s.link.GetCommType());
  return framing ? *framing : UdpDatagramFraming();
}

bool ModuleConfigProtocol::OpenDeviceLink() {
  const LinkFraming* framing = FramingFor(m_s.link.GetCommType());
  if (!framing) return false;
  if (framing->Open(m_s.link, m_profile) < 0) {
    const ModuleMessage m = MessageFor(m_profile, IDS_CANNOT_OPEN_DEVICE);
    m_s.ui.MessageBox(m.id, m.text);
    return false;
  }
  return true;
}

bool ModuleConfigProtocol::OpenDeviceLinkQuietly() {
  const LinkFraming* framing = FramingFor(m_s.link.GetCommType());
  return framing && framing->Open(m_s.link, m_profile) >= 0;
}

bool ModuleConfigProtocol::CloseDeviceLink() {
  const LinkFraming* framing = FramingFor(m_s.link.GetCommType());
  if (!framing) return false;
  framing->Close(m_s.link);
  return true;
}

void ModuleConfigProtocol::BuildRequestHeader(RequestHeader& h, std::uint16_t command,
                                              std::uint16_t block) {
  h.SetTypeCode(m_profile.typeCode);
  h.SetVersion(1);
  h.SetTransactionId(m_ids.Next());
  h.SetCommand(command);
  h.SetBlockId(block);
  h.SetEndWord(0);
}

bool ModuleConfigProtocol::BuildRequest(std::uint16_t command, std::uint16_t block,
                                        std::size_t& length) {
  RequestHeader& h = m_work.header;
  length = RequestHeader::kSize;
  if (command == kCmdSearch) {
    // A search names no node and carries no login: whatever an earlier
    // request left in bytes 10 to 33 stays home.
    BuildRequestHeader(h, kCmdSearch, 0);
    h.ClearNodeFields();
    return true;
  }
  const NodeRecord* node = m_nodes.Current();
  if (!node) return false;
  switch (command) {
    case kCmdRead:
      BuildRequestHeader(h, command, block);
      h.SetMac(node->header.Mac());
      h.ClearLoginFields();
      return true;
    case kCmdWrite: {
      auto payload = m_work.Block(block);
      if (payload.empty()) return false;
      BuildRequestHeader(h, command, block);
      h.SetMac(node->header.Mac());
      std::memcpy(m_send.data() + RequestHeader::kSize, payload.data(), payload.size());
      length += payload.size();
      return true;
    }
    case kCmdLogin:
    case kCmdFactoryReset:
      h = node->header;
      BuildRequestHeader(h, command, 0);
      h.SetMac(node->header.Mac());
      return true;
    default:
      return false;
  }
}

int ModuleConfigProtocol::BuildAndSendRequest(std::uint16_t command, std::uint16_t block,
                                              const LoginCode* loginCode) {
  std::fill(m_send.begin(), m_send.end(), 0);
  std::fill(m_receive.begin(), m_receive.end(), 0);
  std::size_t length = 0;
  if (!BuildRequest(command, block, length)) return -1;
  std::memcpy(m_send.data(), m_work.header.data(), RequestHeader::kSize);

  // The login code goes into the outgoing bytes only, never into a record
  // that a project or node file could carry.
  RequestHeader out = RequestHeader::FromBytes(m_send.data());
  if (loginCode) {
    out.SetLoginState(kLoginCarried);
    out.SetCode(*loginCode);
  } else if (command == kCmdWrite && m_nodes.Current()->header.LoginState() == kLoginRequired) {
    out.SetLoginState(kLoginCarried);
    out.SetCode(LoginCodeFromPassword(loginPassword));
  }
  std::memcpy(m_send.data(), out.data(), RequestHeader::kSize);

  length = Framing().Frame(m_send.data(), length, m_send.size());
  if (length == 0) return -1;
  return m_s.link.SendData(m_send.data(), static_cast<int>(length));
}

int ModuleConfigProtocol::ReceiveReply(std::uint16_t command, std::uint16_t block) {
  const int received = m_s.link.RecvData(m_receive.data(), static_cast<int>(m_receive.size()));
  m_lastReceived = std::max(received, 0);
  if (received < 1) return kReplyInvalid;
  const auto unframed = Framing().Unframe(
      m_receive.data(), std::min<std::size_t>(static_cast<std::size_t>(received), m_receive.size()));
  if (!unframed) return kReplyInvalid;
  const std::size_t dataLength = unframed->dataLength;
  if (dataLength < RequestHeader::kSize) return kReplyInvalid;
  const std::uint8_t* data = m_receive.data();
  m_reply = RequestHeader::FromBytes(data);
  // A reply to an earlier request (a late answer to a try that timed out)
  // is not this request's answer; on a retry it would otherwise be read
  // first every time and the exchange never catch up.
  if (m_reply.TransactionId() != m_work.header.TransactionId())
    return command == kCmdSearch ? kReplyInvalid : kReplyIgnored;

  const int length = static_cast<int>(unframed->replyLength);
  switch (command) {
    case kCmdSearch:
      return StoreSearchReply(data, dataLength, length);
    case kCmdRead:
    case kCmdWrite:
      return StoreBlockReply(data, dataLength, length, block);
    case kCmdLogin:
    case kCmdFactoryReset: {
      NodeRecord* node = m_nodes.Current();
      if (!node) return kReplyInvalid;
      StoreCommandReply(*node, command);
      return length;
    }
    default:
      return length;
  }
}

void ModuleConfigProtocol::StoreCommandReply(NodeRecord& node, std::uint16_t) {
  node.header = m_reply;
  // Whatever the device echoes, no login code stays in a record.
  node.header.SetCode(LoginCode{});
}

int ModuleConfigProtocol::StoreSearchReply(const std::uint8_t* data, std::size_t dataLength,
                                           int length) {
  if (static_cast<std::size_t>(length) < m_profile.searchMinReply) return kReplyInvalid;
  if (m_reply.TypeCode() == m_profile.typeCode && m_nodes.FindMac(m_reply.Mac()) < 0) {
    const std::size_t carried =
        std::min(dataLength - RequestHeader::kSize, m_profile.searchBlock0Bytes);
    // Whatever the device echoes, no login code stays in a record.
    RequestHeader header = m_reply;
    header.SetCode(LoginCode{});
    m_nodes.Append(header, data + RequestHeader::kSize, carried);
  }
  return length;
}

int ModuleConfigProtocol::StoreBlockReply(const std::uint8_t* data, std::size_t dataLength,
                                          int length, std::uint16_t block) {
  NodeRecord* node = m_nodes.Current();
  if (!node) return kReplyInvalid;
  const BlockLayout* layout = m_profile.FindBlock(block);
  if (!layout) return length;
  if (m_reply.Mac() != node->header.Mac() || m_reply.BlockId() != block) return kReplyIgnored;
  const std::size_t stored = layout->StoredBytes(m_nodes.FirmwareNumberOf(m_nodes.CurrentIndex()));
  const std::size_t carried = std::min(stored, dataLength - RequestHeader::kSize);
  if (static_cast<std::size_t>(length) < layout->minReply ||
      (carried < stored && !layout->zeroFillsShortReply))
    return kReplyInvalid;
  node->header = m_reply;
  node->header.SetCode(LoginCode{});
  auto target = node->Block(block);
  if (layout->clearBeforeStore) std::fill(target.begin(), target.end(), 0);
  std::fill(target.begin() + carried, target.begin() + stored, 0);
  std::memcpy(target.data(), data + RequestHeader::kSize, carried);
  return length;
}

int ModuleConfigProtocol::AwaitAnswer(std::uint16_t command, std::uint16_t block) {
  const bool polls = Framing().PollsBeforeReceive();
  // One wait per try: late answers to earlier tries and other nodes' replies
  // do not extend it, so a device that answers only after the wait costs
  // the try it was given.
  const auto start = std::chrono::steady_clock::now();
  int wait = timing.replyTimeoutMs;
  for (int i = 0; i <= kMaxIgnoredPerTry; ++i) {
    if (polls && SelectServing(wait, [this](int ms) { return m_s.link.ReadSelect(ms); }, m_s.progress) <= 0)
      return 0;
    const int r = ReceiveReply(command, block);
    if (r != kReplyIgnored) return r;
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    wait = static_cast<int>(std::max<std::int64_t>(timing.replyTimeoutMs - spent.count(), 0));
    // A serial receive waits on its own: once the try's time is spent, a
    // device that keeps sending other replies has had its chance; until
    // then the windows are served between its receives.
    if (!polls && wait == 0) return 0;
    if (!polls) ServeBetweenReceives(m_s.progress);
  }
  return 0;
}

bool ModuleConfigProtocol::BroadcastSearch() {
  m_nodes.Clear();
  const int passes = m_profile.searchPasses > 0 ? m_profile.searchPasses : timing.tries;
  ProgressScope progress(m_s.progress, MessageFor(m_profile, IDS_PROCESSING).text, passes,
                         SearchProgressText(m_profile.name));
  progress.AllowCancel();
  bool found = false;
  bool cancelled = false;
  // Sent once, the passes only listening, unless each pass asks again.
  const ExchangeLock exchange = LockExchange();
  const auto send = [&] {
    const bool sent = BuildAndSendRequest(kCmdSearch, 0) >= 1;
    const int pause = m_profile.searchSendPauseMs >= 0 ? m_profile.searchSendPauseMs : timing.sendPauseMs;
    if (m_profile.searchResendsEachPass && m_profile.searchSendPauseMs != 0) m_s.pacer.SleepMs(pause);
    return sent;
  };
  if (send()) {
    for (int pass = 0; pass < passes && !found && !cancelled; ++pass) {
      if (pass > 0 && m_profile.searchResendsEachPass && !send()) break;
      bool lastValid = false;
      if (!Framing().CollectsManySearchReplies()) {
        // One device answers on this link, and the pass waits for its
        // reply: a stray frame (a late answer to another request, a broken
        // one) does not end it. The receive waits by itself; the pass ends
        // when it brings nothing, or once the pass's time is spent.
        const std::int64_t passEnd = m_s.pacer.NowMs() + timing.replyTimeoutMs;
        for (int i = 0; i <= kMaxIgnoredPerTry && !lastValid && !cancelled; ++i) {
          lastValid = ReceiveReply(kCmdSearch, 0) > 0;
          cancelled = progress.Pump();
          if (m_lastReceived == 0 || m_s.pacer.NowMs() >= passEnd) break;
        }
      } else {
        // A pass listens for one reply time-out and takes what comes in it;
        // nothing that arrives extends it, so a host that keeps sending
        // cannot hold the search.
        const std::int64_t passEnd = m_s.pacer.NowMs() + timing.replyTimeoutMs;
        for (int i = 0; i < m_profile.searchMaxRepliesPerPass; ++i) {
          const int waited = WaitUntil(
              passEnd, [this] { return m_s.pacer.NowMs(); },
              [this](int ms) { return m_s.link.ReadSelect(ms); }, progress);
          cancelled = waited < 0;
          if (waited <= 0) break;
          lastValid = ReceiveReply(kCmdSearch, 0) > 0;
        }
      }
      found = lastValid;
      if (!found && !cancelled) progress.StepIt();
    }
  }
  progress.Finish();
  return found;
}

bool ModuleConfigProtocol::ReadAllBlocks() {
  const int index = m_nodes.CurrentIndex();
  if (index < 0) return false;
  return ReadBlocks(m_profile.BlockListFor(m_nodes.FirmwareNumberOf(index)));
}

bool ModuleConfigProtocol::ReadBlocks(const std::vector<std::uint16_t>& blocks) {
  // The bar steps once per try, so its range counts every try a block may
  // take; a block read moves it to that block's end. Against a range of
  // blocks, retried blocks took the caption past 100 % ("[300%]").
  const int tries = std::max(timing.tries, 1);
  ProgressScope progress(m_s.progress, MessageFor(m_profile, IDS_PROCESSING).text,
                         static_cast<int>(blocks.size()) * tries,
                         MessageFor(m_profile, IDS_INQUIRE_INFO).text);
  int done = 0;
  for (std::uint16_t block : blocks) {
    bool read = false;
    for (int t = 0; t < timing.tries && !read; ++t) {
      ExchangeLock exchange = LockExchange();
      // A request that did not go out is a failed try: the next one follows
      // at once, without the pause and without a step of the bar.
      if (BuildAndSendRequest(kCmdRead, block) < 1) continue;
      if (const int pause = ReadPauseMs(); pause > 0) Pause(pause);
      read = AwaitAnswer(kCmdRead, block) > 0;
      exchange.unlock();
      if (!read && !m_profile.failedReadTryText.empty()) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(block));
        m_s.ui.MessageBox(IDS_NONE, m_profile.failedReadTryText + hex);
      }
      progress.StepIt();
    }
    if (!read) return false;
    progress.SetPos(++done * tries);
  }
  progress.Finish();
  return true;
}

bool ModuleConfigProtocol::WriteAcknowledged(std::uint16_t s) const {
  return s == kStatusWriteOk || s == kStatusReadOkFlagged || s == kStatusWriteOkFlagged;
}

bool ModuleConfigProtocol::ReadBackAcknowledged(std::uint16_t s) const {
  return s == kStatusReadOk || s == kStatusReadOkFlagged;
}

bool ModuleConfigProtocol::CommandAcknowledged(std::uint16_t command, std::uint16_t s) const {
  return s == command + 1 || s == kStatusWriteOk || s == kStatusWriteOkFlagged;
}

bool ModuleConfigProtocol::WriteBlockVerified(std::uint16_t block) {
  // A block outside the table is no try at all.
  if (m_work.Block(block).empty() || !m_nodes.Current()) return false;
  bool written = false;
  for (int t = 0; t < timing.tries; ++t) {
    ExchangeLock exchange = LockExchange();
    const int sent = BuildAndSendRequest(kCmdWrite, block);
    Pause(timing.sendPauseMs);
    if (sent < 1) continue;  // a failed try; the next one at once
    const int r = AwaitAnswer(kCmdWrite, block);
    exchange.unlock();
    if (r > 0) {
      written = WriteAcknowledged(m_reply.CommandOrStatus());
      break;
    }
    if (r == 0 && StopsAtSilence()) break;  // unconfirmed; the read-back still runs
    // A time-out retries at once unless the module pauses after every failure.
    if (r < 0 || m_profile.writeFailedTriesPause) Pause(timing.retryPauseMs);
  }
  Pause(timing.sendPauseMs);
  bool readBack = false;
  for (int t = 0; t < timing.tries; ++t) {
    const ExchangeLock exchange = LockExchange();
    const int sent = BuildAndSendRequest(kCmdRead, block);
    Pause(timing.sendPauseMs);
    if (sent < 1) continue;  // a failed try; the next one at once
    const int r = AwaitAnswer(kCmdRead, block);
    if (r > 0) {
      readBack = ReadBackAcknowledged(m_reply.CommandOrStatus());
      break;
    }
    if (r == 0 && StopsAtSilence()) return false;
    if (m_profile.writeFailedTriesPause) Pause(timing.retryPauseMs);
  }
  return written && readBack;
}

void ModuleConfigProtocol::Pause(int milliseconds) { PauseServing(milliseconds, m_s.pacer, m_s.progress); }

bool ModuleConfigProtocol::StopsAtSilence() {
  return m_profile.writeStopsAtSilence && !Framing().RetriesSilentCommand();
}

bool ModuleConfigProtocol::CommandTransaction(std::uint16_t command, std::uint16_t block,
                                              const LoginCode* loginCode) {
  for (int t = 0; t < timing.tries; ++t) {
    ExchangeLock exchange = LockExchange();
    const int sent = BuildAndSendRequest(command, block, loginCode);
    Pause(timing.commandWaitMs);
    if (sent < 1) continue;  // a failed try; the next one at once
    const int r = AwaitAnswer(command, block);
    exchange.unlock();
    if (r > 0) return CommandAcknowledged(command, m_reply.CommandOrStatus());
    if (r == 0 && !Framing().RetriesSilentCommand()) return false;  // a silent device is not asked again
    Pause(timing.retryPauseMs);
  }
  return false;
}

bool ModuleConfigProtocol::Login(const std::string& password) {
  loginPassword = password;
  const LoginCode code = LoginCodeFromPassword(password);
  return CommandTransaction(kCmdLogin, 0, &code);
}

}  // namespace fw
