// Checks of a document's behaviour that every module shares; the module's
// test names its own values (blocks, devices, block ids).
#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

#include <gtest/gtest.h>

#include "comm/wire/byte_order.h"
#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/fakes.h"

namespace fwtest {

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

// The host state of h's two nodes, the second selected: the count, then
// per node its flag, the header as received and block 0's first 62 bytes.
template <class H>
void ExpectTwoNodeState(H& h) {
  const Bytes& s = h.state.bytes;
  ASSERT_EQ(s.size(), 208u);
  EXPECT_EQ(Bytes(s.begin(), s.begin() + 4), (Bytes{2, 0, 0, 0}));
  EXPECT_EQ(Bytes(s.begin() + 4, s.begin() + 8), (Bytes{0, 0, 0, 0}));
  const auto& header = h.nodes()[0].header;
  EXPECT_EQ(Bytes(s.begin() + 8, s.begin() + 44), Bytes(header.data(), header.data() + 36));
  const auto b0 = h.nodes()[0].Block(0);
  EXPECT_EQ(Bytes(s.begin() + 44, s.begin() + 106), Bytes(b0.begin(), b0.begin() + 62));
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

}  // namespace fwtest
