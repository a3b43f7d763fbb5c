// The family's documents through their own CRavlink link against kqsim on
// 127.0.0.1: the search finds each module's own devices once, a node's
// block list goes over the wire in the order the module reads it (the
// simulator's frame log), and the host project keeps the found nodes.
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "modules/controller/core/family_document_core.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#include "modules/controller/kq61/core/kq61_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/ravlink_kqsim.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint16_t Word(const Bytes& b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

class FamilyOnKqsim : public ::testing::Test, protected fwtest::RavlinkKqsim {
 protected:
  void Start(const std::vector<std::string>& profiles) {
    std::vector<kqsim::DeviceProfile> devices;
    for (const std::string& p : profiles)
      devices.push_back(kqsim::loadProfileFile(ProfilePath(p), {"ip=127.0.0.1"}).at(0));
    StartUdp(devices);
  }

  // Replies wait 500 ms on loopback; the search ends at silence.
  std::unique_ptr<ctl::FamilyDocumentCore> MakeDocument(fw::ModuleProfile profile) {
    return RavlinkKqsim::MakeDocument<ctl::FamilyDocumentCore>(std::move(profile), 500);
  }

  void TearDown() override { StopSim(); }
};

TEST_F(FamilyOnKqsim, EachModuleFindsAndReadsItsOwnController) {
  struct Case {
    const fw::ModuleProfile& profile;
    std::string name;  // block 0's module name of its device
    std::vector<std::uint16_t> blocks;
  };
  Start({"kq50.ini", "kq60-150.ini", "kq61-160.ini"});
  const Case cases[] = {
      {kq50::Profile(), "KQ50-0120", {0, 1, 2, 6, 32, 41, 46, 51}},
      {kq60::Profile(), "KQ60-0150", {0, 6, 32}},
      {kq61::Profile(), "KQ61-0160", {0, 6, 32, 41}},
  };
  for (const Case& c : cases) {
    auto doc = MakeDocument(c.profile);
    sim->log().clear();
    doc->SearchModules();
    ASSERT_EQ(doc->Nodes().Count(), 1) << c.profile.name;
    EXPECT_EQ(doc->Nodes()[0].NodeName(), c.name);
    ASSERT_TRUE(doc->OpenNode(0)) << c.profile.name;
    std::vector<std::uint16_t> read;
    std::uint16_t searchType = 0;
    for (const Bytes& r : Requests()) {
      if (Word(r, 8) == 0) searchType = Word(r, 0);
      if (Word(r, 8) == 2) {
        EXPECT_EQ(Word(r, 0), c.profile.typeCode);
        read.push_back(Word(r, 16));
      }
    }
    EXPECT_EQ(searchType, c.profile.typeCode);
    EXPECT_EQ(read, c.blocks) << c.profile.name;
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().id;
  }
}

TEST_F(FamilyOnKqsim, Kq60FirmwareOneSixtyReadsTheRtuMapping) {
  Start({"kq60-160.ini"});
  auto doc = MakeDocument(kq60::Profile());
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  sim->log().clear();
  ASSERT_TRUE(doc->OpenNode(0));
  std::vector<std::uint16_t> read;
  for (const Bytes& r : Requests())
    if (Word(r, 8) == 2) read.push_back(Word(r, 16));
  EXPECT_EQ(read, (std::vector<std::uint16_t>{0, 6, 32, 41}));
  // Block 41 as the device holds it: timeout 1000 at offset 6 (big-endian).
  const auto b41 = doc->Nodes()[0].Block(41);
  EXPECT_EQ(b41[6], 0x03);
  EXPECT_EQ(b41[7], 0xE8);
}

TEST_F(FamilyOnKqsim, HostProjectKeepsTheNodes) {
  Start({"kq50.ini"});
  auto doc = MakeDocument(kq50::Profile());
  doc->SearchModules();
  ASSERT_EQ(doc->Nodes().Count(), 1);
  ASSERT_TRUE(doc->StoreToHost());
  // Count, then selected flag, 36 header bytes and 64 block-0 bytes a node.
  ASSERT_EQ(state.bytes.size(), 4u + 104u);
  EXPECT_EQ(state.bytes[0], 1);
  EXPECT_EQ(Word(state.bytes, 8), 0x0017);          // header type code, device order
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&state.bytes[44 + 4])), "KQ50-0120");
  auto again = MakeDocument(kq50::Profile());
  ASSERT_TRUE(again->LoadFromHost());
  ASSERT_EQ(again->Nodes().Count(), 1);
  EXPECT_EQ(again->Nodes()[0].header.Mac(), doc->Nodes()[0].header.Mac());
  EXPECT_EQ(again->Nodes()[0].present, 1);
  EXPECT_EQ(again->Nodes()[0].selected, 0);
}

}  // namespace
