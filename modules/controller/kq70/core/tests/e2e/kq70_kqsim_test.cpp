// KQ-70 through its own CRavlink link against kqsim over loopback UDP: the
// search, the three blocks of a node (block 32 of a module that answers
// with 480 bytes stored with its tail zero), and a block-32 write.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/controller/core/template_document_core.h"
#include "modules/controller/kq70/core/kq70_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/ravlink_kqsim.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class Kq70OnKqsim : public ::testing::Test, protected fwtest::RavlinkKqsim {
 protected:
  void Start(const std::string& profile) {
    StartUdp({kqsim::loadProfileFile(ProfilePath(profile), {"ip=127.0.0.2"}).at(0)});
    doc = MakeDocument<ctl::TemplateDocumentCore>(kq70::Profile(), 300);
  }

  void TearDown() override {
    doc.reset();
    StopSim();
  }

  std::unique_ptr<ctl::TemplateDocumentCore> doc;
};

TEST_F(Kq70OnKqsim, A480ByteBlock32ReplyIsStoredWithItsTailZero) {
  Start("kq70-short32.ini");
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  ASSERT_TRUE(doc->OpenNode(0));
  const auto b32 = doc->Nodes()[0].Block(32);
  EXPECT_EQ(b32[5], 1);  // enabled
  EXPECT_EQ(b32[443], 1);  // the last byte a reply carries
  // The device holds ones at 444, 467, 468 and 491; none of them came.
  EXPECT_EQ(Bytes(b32.begin() + 444, b32.end()), Bytes(48, 0));
}

TEST_F(Kq70OnKqsim, Block32WriteIsMergedAndReadBack) {
  Start("kq70.ini");
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  ASSERT_TRUE(doc->OpenNode(0));
  EXPECT_EQ(doc->Nodes()[0].Block(32)[7], 2);
  auto work = doc->Protocol().WorkRecord().Block(32);
  std::fill(work.begin(), work.end(), 0);
  work[0] = 0x40;  // the condition only
  work[7] = 1;
  ASSERT_TRUE(doc->Protocol().OpenDeviceLink());
  const bool written = doc->Protocol().WriteBlockVerified(32);
  doc->Protocol().CloseDeviceLink();
  ASSERT_TRUE(written);
  EXPECT_EQ(doc->Nodes()[0].Block(32)[7], 1);
  EXPECT_EQ(doc->Nodes()[0].Block(32)[5], 1);  // enabled, as the device keeps it
}

}  // namespace
