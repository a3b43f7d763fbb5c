// One KQ-30 gateway opened on the fakes with a gateway page on it: the
// page's site and grid site recorded, and the blocks the page wrote.
#pragma once

#include <gtest/gtest.h>

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"

namespace gwtest {

template <class PageT>
struct GatewayPageFixture {
  // The arguments, if any, make the page (a framework page under another
  // dialog id, for example).
  template <class... Args>
  explicit GatewayPageFixture(Args&&... args) : page(std::forward<Args>(args)...) {}

  Harness h;
  fwtest::FakePageSite site;
  PageT page;

  // Opens the gateway with the given serial word and blocks (by id).
  void Open(std::uint16_t serialWord, std::uint16_t firmware,
            const std::map<std::uint16_t, Bytes>& blocks) {
    fwtest::FakeDevice d = Gateway(1, firmware);
    fw::PutBE16(d.blocks[11].data() + 12, serialWord);
    for (const auto& [id, bytes] : blocks) d.blocks[id] = bytes;
    h.link.devices = {d};
    h.FindAndChoose(0);
    ASSERT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
  }
  // The payloads of the write requests sent, with their block ids.
  std::vector<std::pair<std::uint16_t, Bytes>> Writes() const {
    std::vector<std::pair<std::uint16_t, Bytes>> writes;
    for (const Bytes& r : h.link.sentRequests) {
      const auto header = fw::RequestHeader::FromBytes(r.data());
      if (header.CommandOrStatus() == fw::kCmdWrite) {
        writes.emplace_back(header.BlockId(), Bytes(r.begin() + fw::RequestHeader::kSize, r.end()));
      }
    }
    return writes;
  }
  std::vector<int> BoxIds() const {
    std::vector<int> ids;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }
};

}  // namespace gwtest
