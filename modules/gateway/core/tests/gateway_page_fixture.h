// One KQ-30 gateway opened on the fakes with a gateway page on it: the
// page's site and grid site recorded, and the blocks the page wrote.
#pragma once

#include <gtest/gtest.h>

#include "support/document_harness.h"
#include "modules/gateway/core/tests/support/gateway_harness.h"

namespace gwtest {

template <class PageT>
struct GatewayPageFixture : fwtest::ModulePage<Harness, PageT> {
  // The arguments, if any, make the page (a framework page under another
  // dialog id, for example).
  using fwtest::ModulePage<Harness, PageT>::ModulePage;

  // Opens the gateway with the given serial word and blocks (by id).
  void Open(std::uint16_t serialWord, std::uint16_t firmware,
            const std::map<std::uint16_t, Bytes>& blocks) {
    fwtest::FakeDevice d = Gateway(1, firmware);
    fw::PutBE16(d.blocks[11].data() + 12, serialWord);
    for (const auto& [id, bytes] : blocks) d.blocks[id] = bytes;
    this->h.link.devices = {d};
    this->h.FindAndChoose(0);
    ASSERT_TRUE(this->h.doc->OpenNode(0));
    this->page.SetDocument(this->h.doc.get());
    this->page.SetSite(&this->site);
  }
};

}  // namespace gwtest
