// KQ-32's document and protocol rules where it differs from the family:
// its host state, the read pause above 1.46, an Ethernet write tried once,
// its own string numbers, and its password kept off the disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "comm/wire/byte_order.h"
#include "support/document_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "platform/archive.h"
#include "platform/file_util.h"
#include "modules/gateway/kq32/core/tests/support/kq32_harness.h"

namespace {

using kq32test::Bytes;
using kq32test::Gateway32;
using kq32test::Kq32Harness;

int CountOf(const std::vector<Bytes>& requests, std::uint16_t command) {
  int n = 0;
  for (const Bytes& r : requests) n += fw::GetBE16(r.data() + 8) == command;
  return n;
}

TEST(Kq32HostState, TwoNodesTake208BytesWithoutTheirPasswordAndLoad) {
  Kq32Harness h;
  auto a = Gateway32(1), b = Gateway32(2, 0x0146, 2);
  for (auto* d : {&a, &b}) {
    Bytes& b0 = d->blocks[0];
    for (int k = 0; k < 4; ++k) b0[48 + k] = static_cast<std::uint8_t>(0xA1 + k);
  }
  h.link.devices = {a, b};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 2);
  h.nodes()[1].present = 0;
  ASSERT_TRUE(h.doc->StoreToHost());
  const Bytes stored = h.state.bytes;
  // Node count, then per node: present flag, 36-byte header, 62 bytes of block 0.
  ASSERT_EQ(stored.size(), 208u);
  for (int node = 0; node < 2; ++node) {
    const std::size_t at = 4 + 102 * static_cast<std::size_t>(node);
    SCOPED_TRACE(node);
    const std::size_t block0 = at + 4 + 36;
    EXPECT_EQ(Bytes(stored.begin() + block0 + 48, stored.begin() + block0 + 52), Bytes(4, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&stored[block0 + 4])),
              "GW-" + std::to_string(node + 1));
  }
  // The flag kept is the present flag: node 2 was marked absent before the store.
  EXPECT_EQ(stored[4 + 102], 0);

  Kq32Harness other;
  other.state.bytes = stored;
  ASSERT_TRUE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(other.nodes()[i].selected, 0);
    EXPECT_EQ(other.nodes()[i].present, 1);
  }
  EXPECT_EQ(other.nodes()[1].NodeName(), "GW-2");
}

TEST(Kq32NodeFile, ThePasswordIsNotInTheFile) {
  Kq32Harness h;
  auto d = Gateway32(1);
  for (int k = 0; k < 4; ++k) d.blocks[0][48 + k] = 0x5C;
  h.link.devices = {d};
  h.FindAndChoose(0);
  const std::string path = h.dir.path() + "/node.eip";
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  const auto bytes = *platform::ReadFileBytes(path);
  // Type, firmware and header, then block 0.
  const std::size_t block0 = 4 + 36;
  EXPECT_EQ(Bytes(bytes.begin() + block0 + 48, bytes.begin() + block0 + 52), Bytes(4, 0));
  EXPECT_EQ(bytes[block0 + 47], d.blocks[0][47]);
  EXPECT_EQ(bytes[block0 + 52], d.blocks[0][52]);
}

// Above firmware 1.46 every block read waits 100 ms after its send; on a
// serial link the family's 400 ms wait follows.
TEST(Kq32Protocol, ReadsPauseAfterEachSendAbove146) {
  struct Case {
    std::uint16_t firmware;
    int link;
    int pause;
  };
  for (const Case c : {Case{0x0146, fw::kLinkEthernet, 0}, Case{0x0147, fw::kLinkEthernet, 100},
                       Case{0x0146, fw::kLinkSerial, 400}, Case{0x0147, fw::kLinkSerial, 500}}) {
    SCOPED_TRACE(testing::Message() << std::hex << c.firmware << " link " << c.link);
    Kq32Harness h;
    h.link.devices = {Gateway32(1, c.firmware)};
    h.FindAndChoose(0);
    h.link.commType = c.link;
    h.pacer.sleeps.clear();
    ASSERT_TRUE(h.protocol().ReadBlocks({0, 12}));
    const std::vector<int> expected = c.pause ? std::vector<int>(2, c.pause) : std::vector<int>();
    EXPECT_EQ(h.pacer.sleeps, expected);
  }
}

TEST(Kq32Protocol, AnEthernetWriteToASilentDeviceIsSentOnce) {
  Kq32Harness h;
  h.link.devices = {Gateway32(1)};
  h.FindAndChoose(0);
  h.link.devices.clear();
  h.link.sentRequests.clear();
  h.pacer.sleeps.clear();
  EXPECT_FALSE(h.protocol().WriteBlockVerified(12));
  EXPECT_EQ(CountOf(h.link.sentRequests, fw::kCmdWrite), 1);
  EXPECT_EQ(CountOf(h.link.sentRequests, fw::kCmdRead), 1);
  // 100 ms after the send, 100 before the read-back, 100 after its send: no retry pause.
  EXPECT_EQ(h.pacer.sleeps, (std::vector<int>{100, 100, 100}));

  // On a serial link the write is tried three times.
  Kq32Harness serial;
  serial.link.devices = {Gateway32(1)};
  serial.FindAndChoose(0);
  serial.link.devices.clear();
  serial.link.commType = fw::kLinkSerial;
  serial.link.sentRequests.clear();
  EXPECT_FALSE(serial.protocol().WriteBlockVerified(12));
  EXPECT_EQ(CountOf(serial.link.sentRequests, fw::kCmdWrite), 3);
}

TEST(Kq32Messages, TheDocumentShowsKq32sOwnNumbers) {
  Kq32Harness h;
  h.link.devices = {Gateway32(1)};
  h.doc->SearchModules();
  h.link.devices.clear();
  EXPECT_FALSE(h.doc->OpenNode(0));
  ASSERT_FALSE(h.ui.boxes.empty());
  EXPECT_EQ(h.ui.boxes.back().id, 855);
  EXPECT_EQ(h.ui.boxes.back().text, "Communication error");

  Kq32Harness none;
  none.doc->SearchModules();
  ASSERT_FALSE(none.ui.boxes.empty());
  EXPECT_EQ(none.ui.boxes.back().id, 856);
  EXPECT_EQ(none.ui.boxes.back().text, "No KQ-32 module found");

  Kq32Harness closed;
  closed.link.openResult = -1;
  closed.doc->SearchModules();
  std::vector<int> ids;
  for (const auto& b : closed.ui.boxes) ids.push_back(b.id);
  EXPECT_EQ(ids, (std::vector<int>{854, 855}));
}

// The family's mends hold for KQ-32: a reply from another gateway is not
// taken for the node's, an imported file leaves the node's own header, and
// a host state that does not fit is refused with the table unchanged.
TEST(Kq32Mends, ForeignRepliesFilesAndStatesLeaveTheNodeItsOwn) {
  Kq32Harness h;
  h.link.devices = {Gateway32(1), Gateway32(2, 0x0147, 2)};
  h.FindAndChoose(0);
  // Every reply comes back with the other gateway's MAC address.
  h.link.tamper = [](Bytes& reply, int) { reply[15] ^= 0x03; };
  EXPECT_FALSE(h.protocol().ReadBlocks({12}));
  h.link.tamper = nullptr;

  // Node 2's file imported into node 1: the blocks come, the header stays.
  h.nodes().SetCurrentIndex(1);
  const std::string path = h.dir.path() + "/two.eip";
  ASSERT_TRUE(h.doc->ExportNodeConfigTo(path));
  h.nodes().SetCurrentIndex(0);
  const fw::RequestHeader own = h.nodes()[0].header;
  ASSERT_TRUE(h.doc->ImportNodeConfigFrom(path));
  EXPECT_TRUE(std::equal(own.data(), own.data() + fw::RequestHeader::kSize,
                         h.nodes()[0].header.data()));
  EXPECT_EQ(h.nodes()[0].NodeName(), "GW-2");

  ASSERT_TRUE(h.doc->StoreToHost());
  Bytes state = h.state.bytes;
  state.pop_back();
  Kq32Harness other;
  other.link.devices = {Gateway32(3)};
  other.doc->SearchModules();
  other.state.bytes = state;
  EXPECT_FALSE(other.doc->LoadFromHost());
  ASSERT_EQ(other.nodes().Count(), 1);
  EXPECT_EQ(other.nodes()[0].NodeName(), "GW-3");
}

TEST(Kq32Files, NoPasswordInTheHostStateAStateFileOrTheNodeFile) {
  Kq32Harness h;
  fwtest::ExpectNoPasswordOnDisk(h, Gateway32(1), true);
}

}  // namespace
