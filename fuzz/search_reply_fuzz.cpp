// The host's device search fed replies from the input: over UDP, a serial
// line (SLIP frames with a checksum) and the manager; Modbus answers of a
// controller's extension slots too (on a serial line, and the Modbus TCP
// frames the slot scan reads, in pieces). The search keeps at most 255 rows,
// each a reply that passed the checks; SLIP gives back what was framed.
#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "comm/slots/slot_reply_reader.h"
#include "comm/wire/slip.h"
#include "fuzz/support/check.h"
#include "fuzz/support/input_reader.h"
#include "host/core/device_search.h"
#include "host/core/search_frame.h"

namespace {

using namespace qrv::host;

struct Replies {
  std::deque<Bytes> queue;
};

struct Port : SearchPort {
  explicit Port(Replies& r) : replies(r) {}
  int Send(const Bytes& frame) override { return static_cast<int>(frame.size()); }
  bool WaitForReply(int) override { return !replies.queue.empty(); }
  Bytes Receive() override {
    if (replies.queue.empty()) return {};
    Bytes b = std::move(replies.queue.front());
    replies.queue.pop_front();
    return b;
  }
  Replies& replies;
};

struct Modbus : ModbusPort {
  explicit Modbus(Replies& r) : replies(r) {}
  std::optional<Bytes> Request(int, const Bytes&) override {
    if (replies.queue.empty()) return std::nullopt;
    Bytes b = std::move(replies.queue.front());
    replies.queue.pop_front();
    return b;
  }
  Replies& replies;
};

// The controllers' Modbus TCP ports: each slot read is answered with the
// next chunk, in pieces, as it may arrive on the connection.
struct Links : comm::slots::SlotLinks {
  explicit Links(Replies& r) : replies(r) {}
  Replies& replies;
  std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> ended;
  std::size_t Capacity() const override { return 32; }
  void Begin(std::size_t index, const comm::slots::SlotTarget&, const std::array<std::uint8_t, 4>& data) override {
    comm::slots::SlotAnswer answer;
    if (!replies.queue.empty()) {
      const Bytes chunk = std::move(replies.queue.front());
      replies.queue.pop_front();
      answer.opened = true;
      comm::slots::SlotReplyReader reader(1, 0, data);
      // Split after the first byte of the reply, so partial frames are read too.
      bool done = !chunk.empty() && reader.Take(chunk.data(), 1, &answer.data);
      if (!done) done = reader.Take(chunk.data() + std::min<std::size_t>(1, chunk.size()),
                                    chunk.size() - std::min<std::size_t>(1, chunk.size()), &answer.data);
      // A reply that ended carries the 16 bytes of eight registers or nothing.
      FUZZ_CHECK(!answer.data || (done && answer.data->size() == 16));
    }
    ended.push_back({index, std::move(answer)});
  }
  std::vector<std::pair<std::size_t, comm::slots::SlotAnswer>> Wait(int) override { return std::exchange(ended, {}); }
};

struct Transport : SearchTransport {
  Replies search, modbus;
  std::unique_ptr<ModbusPort> OpenSerialModbus(const LinkSettings&) override { return std::make_unique<Modbus>(modbus); }
  std::unique_ptr<SearchPort> OpenSerialSearch(int, int) override { return std::make_unique<Port>(search); }
  std::unique_ptr<SearchPort> OpenUdpSearch(std::uint32_t) override { return std::make_unique<Port>(search); }
  std::unique_ptr<comm::slots::SlotLinks> OpenSlotLinks() override { return std::make_unique<Links>(modbus); }
  int QueryManagerPort() override { return 61000; }
  std::unique_ptr<SearchPort> OpenManagerSearch(int, int, std::uint32_t) override {
    return std::make_unique<Port>(search);
  }
};

struct Host : SearchHost {
  bool OpenModule(const std::string& code) override { return code.size() == 4; }
  void ShowMessage(const std::string&) override {}
  void AppendOutput(const std::string&) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const std::uint8_t link = in.Byte();

  // SLIP: a framed request comes back whole, checksum byte included.
  const Bytes framed = in.Chunk();
  if (auto frame = comm::wire::SlipUnframe(framed.data(), framed.size())) {
    FUZZ_CHECK(frame->size() <= framed.size());
    const Bytes again = comm::wire::SlipFrameWithChecksum(*frame);
    auto back = comm::wire::SlipUnframe(again.data(), again.size());
    FUZZ_CHECK(back && back->size() == frame->size() + 1 && std::equal(frame->begin(), frame->end(), back->begin()));
  }

  Transport transport;
  while (!in.Empty()) {
    const std::uint8_t kind = in.Byte();
    Bytes chunk = in.Chunk();
    if (kind & 1) {
      transport.modbus.queue.push_back(std::move(chunk));
    } else {
      transport.search.queue.push_back(std::move(chunk));
    }
  }
  Host host;
  DeviceSearch search(transport, host);
  LinkSettings settings;
  settings.CommType = link % 3;
  settings.TalvexInter = 3;
  settings.TalvexDrvID = 5;
  settings.IPAddress = 0x7F000001;
  search.SearchDevices(settings);
  FUZZ_CHECK(search.ReplyCount() >= 0 && search.ReplyCount() <= kReplyRows);
  for (int row = 0; row < search.ReplyCount(); ++row) {
    FUZZ_CHECK(search.ReplyLength(row) >= kMinSearchReply);  // only replies that passed the checks
  }
  return 0;
}
