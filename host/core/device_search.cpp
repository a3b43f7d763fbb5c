#include "host/core/device_search.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "host/core/host_strings.h"
#include "comm/wire/byte_order.h"
#include "comm/wire/slip.h"
#include "comm/slots/slot_scan.h"
#include "comm/slots/slot_words.h"

namespace qrv::host {
namespace {

// Type codes of controllers that can carry serial communication modules.
bool IsController(std::uint16_t code) {
  return code == 0x0405 || code == 0x0015 || code == 0xA002 || code == 0x0022 || code == 0x0023;
}

bool IsSlotModule(std::uint16_t word) {
  return word == comm::slots::kSlotWordBlx91 || word == comm::slots::kSlotWordBlx90;
}

Bytes SlotRequest(std::uint16_t firstRegister) {
  const auto data = comm::slots::SlotReadData(firstRegister);
  return Bytes(data.begin(), data.end());
}

// The progress window of a search, up from the request to the end of the
// slot scan; ended early where the modules open.
class SearchProgress {
 public:
  explicit SearchProgress(SearchHost& host) : m_host(host) {
    m_host.BeginProgress(HostString(IDS_PROCESSING), HostString(IDS_MODULE_SEARCHING));
  }
  ~SearchProgress() { End(); }
  void End() {
    if (m_up) m_host.EndProgress();
    m_up = false;
  }

 private:
  SearchHost& m_host;
  bool m_up = true;
};

// A flood of invalid datagrams must not keep the search listening forever.
constexpr int kMaxIgnoredReplies = 255;

}  // namespace

std::int64_t SearchTransport::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

int DeviceSearch::WaitForReply(SearchPort& port, std::int64_t endMs) {
  const int interval = m_host.PumpIntervalMs();
  for (;;) {
    const std::int64_t left = endMs - m_transport.NowMs();
    // Past the deadline only what already waits is taken (a slow reader
    // must not lose the replies that came in time); the caller's count of
    // replies bounds that.
    if (left <= 0) return port.WaitForReply(0) ? 1 : 0;
    // In slices while the window waits with us, so it stays painted and
    // its Cancel is heard; the deadline stays the one given.
    const int slice = static_cast<int>(interval > 0 ? std::min<std::int64_t>(left, interval) : left);
    if (port.WaitForReply(slice)) return 1;
    m_host.PumpProgress();
    if (m_host.Cancelled()) {
      m_cancelled = true;
      return -1;
    }
    if (interval <= 0) return 0;
  }
}

std::string FormatModuleCode(std::uint16_t code) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", code);
  return text;
}

bool DeviceSearch::SearchDevices(LinkSettings& s) {
  m_table = {};
  m_lengths = {};
  m_rows = 0;
  m_found = 0;
  m_cancelled = false;
  m_asked.clear();
  switch (s.CommType) {
    case kLinkSerial: SearchSerial(s); break;
    case kLinkEthernet: SearchEthernet(s); break;
    case kLinkManager: SearchManager(s); break;
    default: break;
  }
  if (m_found == 0) {
    m_host.AppendOutput(HostString(IDS_DEVICE_NOT_FOUND));
    return false;
  }
  return true;
}

void DeviceSearch::Open(std::uint16_t code) {
  // Each module is asked for once a search; a second reply of the same type
  // finds its document open already.
  if (!m_asked.insert(code).second) return;
  if (m_host.OpenModule(FormatModuleCode(code))) ++m_found;
}

void DeviceSearch::Store(const Bytes& reply) {
  m_lengths[m_rows] = reply.size();
  auto& row = m_table[m_rows++];
  std::memcpy(row.data(), reply.data(), std::min(reply.size(), row.size()));
}

bool DeviceSearch::CollectReplies(SearchPort& port, bool serial, int replyWaitMs) {
  bool ok = false;
  if (port.Send(serial ? comm::wire::SlipFrameWithChecksum(BuildSearchRequest()) : BuildSearchRequest()) > 0) {
    if (serial) {
      // One device answers on a serial line; its first frame is the reply.
      Bytes raw = port.Receive();
      auto reply = comm::wire::SlipUnframe(raw.data(), raw.size());
      if (reply && IsValidSearchReply(reply->data(), reply->size(), true)) Store(*reply);
    } else {
      // The replies are taken for one reply wait after the request; none
      // extends it, so a host that keeps sending cannot hold the search.
      const std::int64_t end = m_transport.NowMs() + replyWaitMs;
      int ignored = 0;
      while (m_rows < kReplyRows && ignored < kMaxIgnoredReplies && WaitForReply(port, end) > 0) {
        Bytes reply = port.Receive();
        if (IsValidSearchReply(reply.data(), reply.size(), false)) {
          Store(reply);
        } else {
          ++ignored;
        }
      }
    }
    ok = m_rows > 0;
  }
  return ok;
}

void DeviceSearch::ProbeSerialController(const LinkSettings& s) {
  auto modbus = m_transport.OpenSerialModbus(s);
  if (!modbus) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  std::uint16_t w0 = 0;
  std::uint16_t w1 = 0;
  auto id = modbus->Request(comm::slots::kIdentityFunction,
                            Bytes(comm::slots::kIdentityQuery.begin(), comm::slots::kIdentityQuery.end()));
  if (id && id->size() >= 4) {
    w0 = comm::wire::GetBE16(id->data());
    w1 = comm::wire::GetBE16(id->data() + 2);
    if (w0 == 1 && (w1 == 0x0015 || w1 == 0xA002)) Open(w1);
  }
  if (auto slots = modbus->Request(comm::slots::kReadHoldingRegisters,
                                   SlotRequest(comm::slots::SlotWordRegister(w0, w1)))) {
    for (auto word : comm::slots::SlotWordsUpToEmpty(slots->data(), slots->size())) Open(word);
  }
}

void DeviceSearch::SearchSerial(const LinkSettings& s) {
  ProbeSerialController(s);
  auto port = m_transport.OpenSerialSearch(s.ComPortNum, s.ReplyWaitMs);
  if (!port) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  SearchProgress progress(m_host);
  const bool replied = CollectReplies(*port, true, s.ReplyWaitMs);
  progress.End();
  if (replied) Open(comm::wire::GetBE16(m_table[0].data()));
}

int DeviceSearch::TableEnd() const {
  // A row whose type code is 0 ends the table; rows after it are not used.
  int row = 0;
  while (row < m_rows && comm::wire::GetBE16(m_table[row].data()) != 0) ++row;
  return row;
}

void DeviceSearch::OpenRowModules() {
  for (int row = 0, end = TableEnd(); row < end; ++row) Open(comm::wire::GetBE16(m_table[row].data()));
}

std::vector<std::optional<Bytes>> DeviceSearch::ReadAllExtensionSlots(int end) {
  std::vector<int> rows;
  std::vector<comm::slots::SlotTarget> controllers;
  for (int row = 0; row < end; ++row) {
    const std::uint16_t code = comm::wire::GetBE16(m_table[row].data());
    // Only replies long enough to carry the node's address are scanned.
    if (!IsController(code) || m_lengths[row] < kReplyAddressOffset + 4) continue;
    rows.push_back(row);
    controllers.push_back({comm::wire::GetBE32(m_table[row].data() + kReplyAddressOffset), code});
  }
  std::vector<std::optional<Bytes>> slots(static_cast<std::size_t>(end));
  if (controllers.empty()) return slots;
  // The controllers are asked at the same time, a bounded number at once,
  // from this thread: one whose Modbus port stays silent costs its
  // time-out once for all of them, and the window is served meanwhile.
  const std::unique_ptr<comm::slots::SlotLinks> links = m_transport.OpenSlotLinks();
  if (!links) return slots;
  // The replies are in: one step done; each controller that answers, refuses
  // or times out is one more, so a scan of dropping ports shows it goes on.
  const int steps = 1 + static_cast<int>(controllers.size());
  m_host.ShowProgress(1, steps);
  const auto answers = comm::slots::ScanSlots(
      controllers, *links, [this, steps](const comm::slots::SlotScanProgress& progress) {
        m_host.ShowProgress(1 + static_cast<int>(progress.ended), steps);
        m_host.PumpProgress();
      },
      [this] { return m_host.Cancelled(); });
  for (std::size_t i = 0; i < answers.size(); ++i) {
    slots[static_cast<std::size_t>(rows[i])] = answers[i].data;
  }
  // A Cancel ends the scan within one turn of it: what it read stays.
  if (m_host.Cancelled()) m_cancelled = true;
  return slots;
}

void DeviceSearch::SearchEthernet(const LinkSettings& s) {
  auto port = m_transport.OpenUdpSearch(s.IPAddress);
  if (!port) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  SearchProgress progress(m_host);
  if (!CollectReplies(*port, false, s.ReplyWaitMs)) return;
  const int end = TableEnd();
  // Cancelled: the controllers' slots are not asked for; the replies taken
  // so far still open their modules.
  const std::vector<std::optional<Bytes>> slots =
      m_cancelled ? std::vector<std::optional<Bytes>>(static_cast<std::size_t>(end)) : ReadAllExtensionSlots(end);
  progress.End();
  // Modules open in the order of the rows, each controller's slot modules
  // right after its own.
  for (int row = 0; row < end; ++row) {
    Open(comm::wire::GetBE16(m_table[row].data()));
    if (!slots[static_cast<std::size_t>(row)]) continue;
    const Bytes& data = *slots[static_cast<std::size_t>(row)];
    for (auto word : comm::slots::SlotWordsUpToEmpty(data.data(), data.size())) {
      if (IsSlotModule(word)) Open(word);
    }
  }
}

void DeviceSearch::SearchManager(LinkSettings& s) {
  if (s.TalvexInter != kManagerEthernet && s.TalvexInter != kManagerRs232 &&
      s.TalvexInter != kManagerUsb) {
    return;
  }
  s.TalvexPort = m_transport.QueryManagerPort();
  if (s.TalvexPort <= 0) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  auto port = m_transport.OpenManagerSearch(s.TalvexPort, s.TalvexDrvID, s.IPAddress);
  if (!port) {
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
    return;
  }
  if (s.TalvexInter == kManagerEthernet) {
    SearchProgress progress(m_host);
    const bool replied = CollectReplies(*port, false, s.ReplyWaitMs);
    progress.End();
    if (replied) OpenRowModules();
    return;
  }
  {
    // What a search through the manager's serial drivers exchanges is not
    // known; the connection is closed unused and the user told so.
    port.reset();
    m_host.ShowMessage(HostString(IDS_CANNOT_OPEN_LINK));
  }
}

}  // namespace qrv::host
