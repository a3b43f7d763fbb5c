/*
 * Runs a limited number of passes, each sending a request and reading replies over Ethernet or
 * serial, and adds a node for a controller whose slot words contain the BLX word. BroadcastSearch
 * opens the link, calls SendSlotProbe before ReceiveSlotProbe with the same handle, and closes the
 * link. On Ethernet m_requestId ties a reply to its request, and a matching reply leads to a
 * second connection, through the host link, for the slot words; on serial the slot words are
 * themselves the reply. A result above 0 means a reply was heard, not that a node was added.
 */
#include "modules/kq90/core/slot_search.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "comm/slots/slot_scan.h"
#include "comm/slots/slot_words.h"

#include "modules/framework/core/protocol/deadline_wait.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/protocol/device_link.h"
#include "modules/kq90/core/host_slot_links.h"
#include "modules/kq90/core/kq90_profile.h"

namespace kq90 {

namespace {

// The whole field is cleared first, since the reply left the controller's own name there and a
// longer one would show its tail behind the new name. The zeros also end the text, as memcpy
// brings no terminator.
void SetNodeName(fw::NodeRecord& node) {
  auto block = node.Block(0x00);
  std::fill_n(block.begin() + fw::kBlock0NameOffset, fw::kBlock0NameSize, std::uint8_t{0});
  std::memcpy(block.data() + fw::kBlock0NameOffset, kNodeName, std::strlen(kNodeName));
}

// High byte first: 0x40, 0x42 gives 0x4042.
std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

}  // namespace

// The count is tested before the cast, because a negative one would turn into a huge size_t.
bool SlotWordsHoldBlx(const std::uint8_t* words, int byteCount) {
  return byteCount > 0 && comm::slots::SlotWordsHold(words, static_cast<std::size_t>(byteCount), kSlotWordBlx);
}

SlotSearch::SlotSearch(fw::NodeTable& nodes, ProbeLink& probe, HostLink& host, fw::ModuleUi& ui,
                       fw::ProgressSink& progress)
    : now([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
      }),
      m_nodes(nodes), m_probe(probe), m_host(host), m_ui(ui), m_progress(progress) {}

void SlotSearch::ShowCannotOpen(const char* text) {
  if (text) {
    m_ui.MessageBox(fw::IDS_NONE, text);
    return;
  }
  const fw::ModuleMessage m = fw::MessageFor(Profile(), fw::IDS_CANNOT_OPEN_DEVICE);
  m_ui.MessageBox(m.id, m.text);
}

bool SlotSearch::BroadcastSearch() {
  fw::ProgressScope progress(m_progress, fw::MessageFor(Profile(), fw::IDS_PROCESSING).text, 3,
                             fw::SearchProgressText(kModuleName));
  const int linkType = m_host.GetCommType();
  int handle = -1;
  if (linkType == fw::kLinkEthernet) {
    // This number, not OpenSocket's result, is the handle for sending, receiving and closing; the
    // result only tells failure.
    handle = m_probe.GetSocketConnNum();
    if (m_probe.OpenSocket(handle, m_host.GetRemoteIPAddr(), kSearchPort) < 0) {
      ShowCannotOpen(nullptr);
      progress.Finish();
      return false;
    }
  } else if (linkType == fw::kLinkSerial) {
    const int mode = m_host.GetModbusMode();
    handle = m_host.GetCOMPortNum();
    const int baud = m_host.GetCOMPortBaudrate();
    int dataBits = 8, parity = 0, stopBits = 1;
    m_host.GetCOMPortParam(&dataBits, &parity, &stopBits);
    (void)m_host.GetCOMPortFormat();
    (void)m_host.GetStationAddr();
    if (m_probe.OpenSerial(mode, handle, baud, dataBits, parity, stopBits) < 0) {
      ShowCannotOpen("Cannot open the specified device!");
      progress.Finish();
      return false;
    }
  } else {
    progress.Finish();
    return false;
  }

  progress.AllowCancel();
  bool found = false;
  bool cancelled = false;
  int remembered = 0;  // not reset between passes
  for (int pass = 0; pass < tries && !found && !cancelled; ++pass) {
    // A request that could not be sent uses up its pass, with no wait and no progress step.
    if (SendSlotProbe(handle) <= 0) continue;
    if (linkType == fw::kLinkEthernet) {
      // A pass takes what comes within its reply wait; nothing that arrives
      // extends it, so a host that keeps sending cannot hold the search.
      const std::int64_t passEnd = now() + replyWaitMs;
      for (int k = 0; k < 255; ++k) {
        const int waited = fw::WaitUntil(
            passEnd, now, [&](int ms) { return m_probe.ReadSelect(handle, ms); }, progress);
        // Below 0 is a cancel, which also ends the outer loop; 0 means the pass's time is over,
        // and above 0 a datagram is ready to read.
        cancelled = waited < 0;
        if (waited <= 0) break;
        remembered = ReceiveSlotProbe(handle);
      }
      found = remembered > 0;
    } else {
      found = ReceiveSlotProbe(handle) > 0;
      cancelled = progress.Pump();
    }
    if (!found && !cancelled) progress.StepIt();
  }

  const int closeType = m_host.GetCommType();
  if (closeType == fw::kLinkSerial) m_probe.CloseSerial(handle);
  else if (closeType == fw::kLinkEthernet) m_probe.CloseSocket(handle);
  progress.Finish();
  return found;
}

int SlotSearch::SendSlotProbe(int handle) {
  const int linkType = m_host.GetCommType();
  if (linkType == fw::kLinkEthernet) {
    fw::RequestHeader request;  // cleared: node fields, block and end word zero
    request.SetTypeCode(kSearchType);
    request.SetVersion(1);
    // Each pass takes a new id, so a late reply to an earlier pass no longer matches in
    // ReceiveEthernet.
    m_requestId = m_ids.Next();
    request.SetTransactionId(m_requestId);
    request.SetCommand(0);
    request.SetBlockId(0);
    return m_probe.SendData(handle, request.data(), static_cast<int>(fw::RequestHeader::kSize));
  }
  if (linkType != fw::kLinkSerial) return 0;
  // The controller's type decides where its slot words lie.
  const auto& typeQuery = comm::slots::kIdentityQuery;
  // Both stay 0 when the type query gets no valid answer, and the slot read is still sent, at the
  // register SlotWordRegister gives for 0, 0. The answer 00 01 00 23 gives a = 1 and b = 0x0023,
  // which leads to register 0xC608.
  std::uint16_t a = 0, b = 0;
  if (m_probe.Request(handle, 0, comm::slots::kIdentityFunction, typeQuery.data(),
                      static_cast<int>(typeQuery.size())) > 0) {
    std::uint8_t answer[256] = {};
    if (m_probe.Response(handle, answer) > 0) {
      a = Word(answer);
      b = Word(answer + 2);
    }
  }
  const auto read = comm::slots::SlotReadData(comm::slots::SlotWordRegister(a, b));
  return m_probe.Request(handle, 0, comm::slots::kReadHoldingRegisters, read.data(),
                         static_cast<int>(read.size()));
}

int SlotSearch::ReceiveSlotProbe(int handle) {
  const int linkType = m_host.GetCommType();
  if (linkType == fw::kLinkEthernet) return ReceiveEthernet(handle);
  if (linkType == fw::kLinkSerial) return ReceiveSerial(handle);
  return 0;
}

// Returns -1 for a datagram that is not this search's and its length for one that is, even when no
// node comes of it. The cheap tests stand before ControllerHoldsBlx, which opens a connection: a
// controller already in the table that answers twice is not asked again.
int SlotSearch::ReceiveEthernet(int handle) {
  std::vector<std::uint8_t> reply(kReceiveCapacity, 0);
  const int n = m_probe.RecvData(handle, reply.data(), kReceiveCapacity);
  // Shorter than a header: no id to compare.
  if (n < static_cast<int>(Profile().searchMinReply)) return -1;
  const fw::RequestHeader header = fw::RequestHeader::FromBytes(reply.data());
  if (header.TransactionId() != m_requestId) return -1;
  const std::uint16_t type = header.TypeCode();
  if (!IsControllerType(type)) return n;
  if (m_nodes.FindMac(header.Mac()) >= 0) return n;
  // The table keeps at most its node capacity, however many answer.
  if (m_nodes.Count() >= fw::NodeTable::kMaxNodes) return n;
  // The buffer starts as zeros, so block bytes a short reply lacks read as 0: 98 bytes received
  // carry 62 of the block's 64.
  const std::uint8_t* block0 = reply.data() + fw::RequestHeader::kSize;
  std::uint32_t ipNetworkOrder = 0;
  std::memcpy(&ipNetworkOrder, block0 + fw::kBlock0IpOffset, 4);
  if (!ControllerHoldsBlx(ipNetworkOrder, type)) return n;
  // The new record is taken to be the last one, so it is renamed only after Append succeeds;
  // otherwise an older node would get the name.
  if (m_nodes.Append(header, block0, 64)) SetNodeName(m_nodes[m_nodes.Count() - 1]);
  return n;
}

bool SlotSearch::ControllerHoldsBlx(std::uint32_t addrNetworkOrder, std::uint16_t type) {
  HostSlotLinks links(m_host);
  // The address is turned to host order for the scan. One controller goes in, so front() is its
  // answer.
  const comm::slots::SlotAnswer answer = comm::slots::ScanSlots({{ntohl(addrNetworkOrder), type}}, links).front();
  if (!answer.opened) {
    ShowCannotOpen(nullptr);
    return false;
  }
  // Words a short answer did not carry count as 0.
  return answer.data && SlotWordsHoldBlx(answer.data->data(), static_cast<int>(answer.data->size()));
}

int SlotSearch::ReceiveSerial(int handle) {
  std::uint8_t answer[256] = {};
  const int r = m_probe.Response(handle, answer);
  // At most 16 bytes, the eight slot words, are looked at, however long the reply. There is no MAC
  // to compare; a single node results because any valid reply ends the passes.
  if (r > 0 && SlotWordsHoldBlx(answer, std::min(r, 16)) && m_nodes.Count() < fw::NodeTable::kMaxNodes) {
    // A serial node: address 0.0.0.0, no MAC, only its name.
    const std::uint8_t block0[64] = {};
    if (m_nodes.Append(fw::RequestHeader(), block0, sizeof block0)) SetNodeName(m_nodes[m_nodes.Count() - 1]);
  }
  return r;
}

}  // namespace kq90
