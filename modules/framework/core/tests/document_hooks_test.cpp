// The doors a module's document core opens: whether a page may write now,
// and the lock over one request/reply exchange on the document's link.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "modules/framework/core/pages/ip_filter_page.h"
#include "support/fake_page_site.h"
#include "support/harness.h"

namespace {

using fwtest::Bytes;

// A device that refuses writes while it runs: the module asks it first.
class RunningDeviceDoc : public fw::ModuleDocumentCore {
 public:
  using fw::ModuleDocumentCore::ModuleDocumentCore;
  bool mayWrite = true;
  int asked = 0;
  // Unset: write, or (mayWrite false) skip the write as a success.
  std::optional<fw::PageWrite> decision;
  fw::PageWrite DecidePageWrite(const fw::SettingsPage&) override {
    ++asked;
    if (!decision) return mayWrite ? fw::PageWrite::Write : fw::PageWrite::Skip;
    return *decision;
  }
};

struct Hooks : ::testing::Test {
  fwtest::Harness h;
  RunningDeviceDoc* doc = nullptr;
  fwtest::FakePageSite site;
  fw::CIPFilterDlg page;

  void SetUp() override {
    auto owned = std::make_unique<RunningDeviceDoc>(
        kq40::Profile(), fw::DocumentServices{h.link, h.pacer, h.progress, h.ui, h.host, h.state,
                                              h.dir.path() + "/Config"});
    doc = owned.get();
    h.doc = std::move(owned);
    h.doc->OnNewDocument();
    h.link.devices = {fwtest::Kq40Device(1, 0x7F000002)};
    h.doc->SearchModules();
    ASSERT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    page.OnInitDialog();
    h.link.sentRequests.clear();
  }
  int Writes() const {
    int n = 0;
    for (const Bytes& r : h.link.sentRequests)
      n += fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == fw::kCmdWrite;
    return n;
  }
};

TEST_F(Hooks, APageWritesOnlyWhenTheDocumentLetsIt) {
  page.m_netmask[0] = 0xFFFF0000;
  page.OnEntryChanged(1);
  doc->mayWrite = false;
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(Writes(), 0);
  EXPECT_EQ(doc->asked, 1);

  page.m_netmask[0] = 0xFFFF0000;
  page.OnEntryChanged(1);
  doc->mayWrite = true;
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(doc->asked, 2);
}

// Write, skip as a success (the page shows the record again) or refuse
// (Apply fails, nothing is sent, the edits stay for the next Apply).
TEST_F(Hooks, EachAnswerOfTheDocumentDecidesTheWriteAndTheApply) {
  struct Case {
    fw::PageWrite decision;
    bool applied;
    int writes;
    std::uint32_t netmaskAfter;
    bool modifiedAfter;
  };
  const std::uint32_t held = page.m_netmask[0];
  ASSERT_NE(held, 0xFFFF0000u);
  const Case cases[] = {
      {fw::PageWrite::Refuse, false, 0, 0xFFFF0000u, true},
      {fw::PageWrite::Skip, true, 0, held, false},
      {fw::PageWrite::Write, true, 1, 0xFFFF0000u, false},
  };
  int asked = 0;
  for (const Case& c : cases) {
    page.LoadFromRecord();
    h.link.sentRequests.clear();
    page.m_netmask[0] = 0xFFFF0000;
    page.OnEntryChanged(1);
    doc->decision = c.decision;
    EXPECT_EQ(page.OnApply(), c.applied);
    EXPECT_EQ(doc->asked, ++asked);
    EXPECT_EQ(Writes(), c.writes);
    EXPECT_EQ(page.m_netmask[0], c.netmaskAfter);
    EXPECT_EQ(page.IsModified(), c.modifiedAfter);
  }
}

TEST_F(Hooks, ARefusedApplyWritesTheKeptEditsOnceTheDocumentLetsIt) {
  page.m_netmask[0] = 0xFFFF0000;
  page.OnEntryChanged(1);
  doc->decision = fw::PageWrite::Refuse;
  EXPECT_FALSE(page.OnApply());
  EXPECT_FALSE(page.OnApply());  // asked again, still nothing sent
  EXPECT_EQ(Writes(), 0);
  EXPECT_NE(page.Mask(0), 0u);
  doc->decision = fw::PageWrite::Write;
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(Writes(), 1);
  EXPECT_EQ(doc->asked, 3);
  EXPECT_EQ(page.m_netmask[0], 0xFFFF0000u);
}

TEST_F(Hooks, NothingChangedAsksNothing) {
  EXPECT_TRUE(page.OnApply());
  EXPECT_EQ(doc->asked, 0);
  EXPECT_EQ(Writes(), 0);
}

TEST(ExchangeLock, AnotherThreadWaitsWhileTheOwnerRunsItsExchanges) {
  fwtest::Harness h;
  h.link.devices = {fwtest::Kq40Device(1, 0x7F000002)};
  auto held = h.protocol().LockExchange();
  h.doc->SearchModules();  // the owner's own transactions take it again
  ASSERT_EQ(h.nodes().Count(), 1);
  std::atomic<bool> taken{false};
  std::thread poller([&] {
    auto lock = h.protocol().LockExchange();
    taken = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(taken);
  held.unlock();
  poller.join();
  EXPECT_TRUE(taken);
}

}  // namespace
