// Checks of a document's behaviour that every module shares; the module's
// test names its own values (blocks, devices, block ids).
#pragma once

#include <cstdint>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "comm/wire/request_header.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "platform/file_util.h"
#include "support/fakes.h"

namespace fwtest {

// What a profile says of its record and its exchanges.
struct ProfileRow {
  std::size_t recordBytes;
  std::uint16_t typeCode;
  int tries, sendPauseMs, retryPauseMs, replyTimeoutMs;
};

inline void ExpectProfile(const fw::ModuleProfile& p, const ProfileRow& row) {
  EXPECT_EQ(p.RecordBytes(), row.recordBytes);
  EXPECT_EQ(p.typeCode, row.typeCode);
  EXPECT_EQ(p.timing.tries, row.tries);
  EXPECT_EQ(p.timing.sendPauseMs, row.sendPauseMs);
  EXPECT_EQ(p.timing.retryPauseMs, row.retryPauseMs);
  EXPECT_EQ(p.timing.replyTimeoutMs, row.replyTimeoutMs);
}

// One block of a module's record: its id, its bytes and the shortest reply taken.
struct BlockRow {
  std::uint16_t id;
  std::size_t size, minReply;
};

// The profile's blocks are these, in this order.
inline void ExpectBlocks(const fw::ModuleProfile& p, const std::vector<BlockRow>& rows) {
  ASSERT_EQ(p.blocks.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(p.blocks[i].id, rows[i].id);
    EXPECT_EQ(p.blocks[i].size, rows[i].size);
    EXPECT_EQ(p.blocks[i].minReply, rows[i].minReply);
  }
}

// A tamper that silences every reply of one block.
inline std::function<void(Bytes&, int)> SilentBlock(std::uint16_t block) {
  return [block](Bytes& reply, int) {
    if (fw::RequestHeader::FromBytes(reply.data()).BlockId() == block) reply.clear();
  };
}

// A search that finds nothing: each round waited waitMs for a reply, and
// one box (and the same output line) says so under the search's progress.
template <class H>
void ExpectNothingFound(H& h, int waitMs, int box, const std::string& text,
                        const std::string& progressText) {
  EXPECT_EQ(h.link.readSelectWaits, (std::vector<int>{waitMs, waitMs, waitMs}));
  ASSERT_EQ(h.ui.boxes.size(), 1u);
  EXPECT_EQ(h.ui.boxes[0].id, box);
  EXPECT_EQ(h.ui.boxes[0].text, text);
  EXPECT_EQ(h.host.lines, (std::vector<std::string>{text}));
  EXPECT_EQ(h.progress.title, "Processing...");
  EXPECT_EQ(h.progress.text, progressText);
}

// Opening node 0 of the device over a link that does not open fails with
// the two boxes.
template <class H>
void ExpectLinkThatDoesNotOpen(const FakeDevice& device, int cannotOpenBox, int errorBox) {
  H h;
  h.link.devices = {device};
  h.doc->SearchModules();
  h.link.openResult = -1;
  EXPECT_FALSE(h.doc->OpenNode(0));
  ASSERT_EQ(h.ui.boxes.size(), 2u);
  EXPECT_EQ(h.ui.boxes[0].id, cannotOpenBox);
  EXPECT_EQ(h.ui.boxes[0].text, "Cannot open the specified device");
  EXPECT_EQ(h.ui.boxes[1].id, errorBox);
  EXPECT_EQ(h.ui.boxes[1].text, "Communication error");
}

// Searches the two devices, selects the second and stores the host state:
// the count, then per node its flag, the header as received and block 0's
// first 62 bytes.
template <class H>
void ExpectTwoNodeState(H& h, const FakeDevice& first, const FakeDevice& second) {
  h.link.devices = {first, second};
  h.doc->SearchModules();
  h.nodes()[1].selected = 1;
  ASSERT_TRUE(h.doc->StoreToHost());
  const Bytes& s = h.state.bytes;
  ASSERT_EQ(s.size(), 208u);
  EXPECT_EQ(Bytes(s.begin(), s.begin() + 4), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(Bytes(s.begin() + 4, s.begin() + 8), (Bytes{0, 0, 0, 0}));
  const auto& header = h.nodes()[0].header;
  EXPECT_EQ(Bytes(s.begin() + 8, s.begin() + 44), Bytes(header.data(), header.data() + 36));
  const auto b0 = h.nodes()[0].Block(0);
  Bytes stored0(b0.begin(), b0.begin() + 62);
  std::fill_n(stored0.begin() + 48, 4, 0);  // the password stays off the disk
  EXPECT_EQ(Bytes(s.begin() + 44, s.begin() + 106), stored0);
  EXPECT_EQ(Bytes(s.begin() + 106, s.begin() + 110), (Bytes{1, 0, 0, 0}));
}

// A verified write of the block to node 0 of the device counts only when
// the device answers status 5 or 0xC005.
template <class H>
void ExpectOnlyStatus5Or0xC005CountsForTheWrite(const FakeDevice& device, std::uint16_t block) {
  for (std::uint16_t status : {std::uint16_t{5}, std::uint16_t{0xC005}, std::uint16_t{0xC003},
                               std::uint16_t{0x8005}}) {
    SCOPED_TRACE(status);
    H h;
    h.link.devices = {device};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
    h.link.tamper = [&](Bytes& reply, int) {
      if (fw::RequestHeader::FromBytes(reply.data()).CommandOrStatus() == fw::kStatusWriteOk)
        fw::PutBE16(reply.data() + 8, status);
    };
    EXPECT_EQ(h.protocol().WriteBlockVerified(block), status == 5 || status == 0xC005);
  }
}

// Where a one-node host state (and a state file) holds the node's header
// login code and block 0's password; a node file holds the same fields
// after its type and firmware words.
inline constexpr std::size_t kStateLoginCode = 4 + 4 + 20, kStatePassword = 4 + 4 + 36 + 48;
inline constexpr std::size_t kNodeFileLoginCode = 4 + 20, kNodeFilePassword = 4 + 36 + 48;

inline Bytes FourAt(const Bytes& bytes, std::size_t at) {
  return at + 4 <= bytes.size() ? Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                        bytes.begin() + static_cast<std::ptrdiff_t>(at + 4))
                                : Bytes{};
}

// The device reports "1234" as the password in block 0, and the record's
// header holds "wxyz" as a login code (as a record may once a login was
// sent): neither the host state, the module's state file nor (where the
// module has one) the node file carries either, and loading a file that
// holds them never fills them in.
template <class H>
void ExpectNoPasswordOnDisk(H& h, FakeDevice device, bool nodeFile) {
  const Bytes zeros{0, 0, 0, 0};
  device.BlockBytes(0);
  Bytes& reported = device.blocks[0];
  ASSERT_GE(reported.size(), 52u);
  std::copy_n("1234", 4, reported.begin() + 48);
  h.link.devices = {device};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  fw::NodeRecord& node = h.nodes()[0];
  auto block0 = node.Block(0);
  ASSERT_EQ(Bytes(block0.begin() + 48, block0.begin() + 52), (Bytes{'1', '2', '3', '4'}));
  node.header.SetCode({'w', 'x', 'y', 'z'});

  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_STORE_STATE));
  Bytes state = h.state.bytes;
  EXPECT_EQ(FourAt(state, kStateLoginCode), zeros);
  EXPECT_EQ(FourAt(state, kStatePassword), zeros);
  // The record keeps them; only the files do not.
  EXPECT_EQ(Bytes(block0.begin() + 48, block0.begin() + 52), (Bytes{'1', '2', '3', '4'}));

  const std::string stateFile = h.dir.path() + "/state.bin";
  ASSERT_TRUE(h.doc->SaveStateTo(stateFile));
  EXPECT_EQ(platform::ReadFileBytes(stateFile), state);

  if (nodeFile) {
    h.nodes().SetCurrentIndex(0);
    const std::string file = h.dir.path() + "/node.file";
    ASSERT_TRUE(h.doc->ExportNodeConfigTo(file));
    Bytes exported = *platform::ReadFileBytes(file);
    EXPECT_EQ(FourAt(exported, kNodeFileLoginCode), zeros);
    EXPECT_EQ(FourAt(exported, kNodeFilePassword), zeros);
    std::copy_n("5678", 4, exported.begin() + kNodeFilePassword);
    ASSERT_TRUE(platform::WriteFileAtomic(file, exported));
    ASSERT_TRUE(h.doc->ImportNodeConfigFrom(file));
    auto imported = h.nodes()[0].Block(0);
    EXPECT_EQ(Bytes(imported.begin() + 48, imported.begin() + 52), zeros);
  }

  std::copy_n("wxyz", 4, state.begin() + kStateLoginCode);
  std::copy_n("5678", 4, state.begin() + kStatePassword);
  h.state.bytes = state;
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_LOAD_STATE));
  ASSERT_EQ(h.nodes().Count(), 1);
  const fw::LoginCode none{};
  EXPECT_EQ(h.nodes()[0].header.Code(), none);
  auto loaded = h.nodes()[0].Block(0);
  EXPECT_EQ(Bytes(loaded.begin() + 48, loaded.begin() + 52), zeros);
}

// A store of the host state, and the module's own save of it, leave the
// node unselected and present where the module's store resets the flags,
// and as they were where only a load does; a load always resets them.
template <class H>
void ExpectFlagsAfterAStore(H& h, const FakeDevice& device, bool storeResets) {
  h.link.devices = {device};
  h.doc->SearchModules();
  ASSERT_EQ(h.nodes().Count(), 1);
  fw::NodeRecord& node = h.nodes()[0];
  node.selected = 1;
  node.present = 0;
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_STORE_STATE));
  EXPECT_EQ(node.selected, storeResets ? 0 : 1);
  EXPECT_EQ(node.present, storeResets ? 1 : 0);
  node.selected = 1;
  node.present = 0;
  ASSERT_TRUE(h.doc->SaveStateTo(h.dir.path() + "/state.bin"));
  EXPECT_EQ(node.selected, storeResets ? 0 : 1);
  EXPECT_EQ(node.present, storeResets ? 1 : 0);
  node.selected = 1;
  node.present = 0;
  ASSERT_TRUE(h.doc->OnCommand(qrv::ID_MODULE_LOAD_STATE));
  EXPECT_EQ(h.nodes()[0].selected, 0);
  EXPECT_EQ(h.nodes()[0].present, 1);
}

}  // namespace fwtest
