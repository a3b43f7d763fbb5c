// KQ-50 inside the real Quorvin against a simulated controller: the IP
// search opens the module with its device, a double click reads the eight
// blocks in order and shows the sheet's tabs; the shipped module table
// names the family's three libraries.
#include <gtest/gtest.h>
#include <wx/defs.h>

#include "host/core/module_table.h"
#include "support/module_fixture.h"

namespace qrv::host::testing {
namespace {

constexpr int kSheet = 12321;
constexpr int kNotebook = 12320;

std::string Step(const std::string& step) { return "dialog " + std::to_string(kSheet) + " " + step; }

using Kq50Quorvin = ModuleInQuorvin;

TEST_P(Kq50Quorvin, IpSearchOpensTheModuleAndTheNodeReadsItsBlocks) {
  StartDevices({"kq50.ini,ip=127.0.0.2"});
  const std::string shots = ScreenshotFolder();
  Run({"command 15251", "screenshot " + shots + "/kq50_quorvin_node_view.png", "dump state",
       Step("dump opened"), Step("screenshot " + shots + "/kq50_quorvin_sheet.png"),
       Step("click cancel"), "view-dclick 0", "quit"});

  const Lines state = m_folder.ReadLines("state");
  EXPECT_EQ(WithPrefix(state, "open="), Lines{"KQ-50.dll,0017"});
  auto opened = Dump("opened");
  EXPECT_EQ(opened["caption"], "KQ50-0120");
  EXPECT_EQ(opened[std::to_string(kNotebook) + ".tabs"],
            "Overview,Basic,Data Exchange,RTU Mapping,IP Filter,Security");
  EXPECT_EQ(opened["1000.value"], "KQ-50");
  EXPECT_EQ(opened["1006.value"], "127.0.0.2");
  EXPECT_EQ(opened["1003.value"], "1.20");
  const FrameLog frames = Frames();
  ASSERT_EQ(frames.reads.count("00 18 23 50 01 20"), 1u);
  EXPECT_EQ(frames.reads.at("00 18 23 50 01 20"),
            (Lines{"0", "1", "2", "6", "32", "41", "46", "51"}));
  EXPECT_EQ(frames.writes, 0);
}

TEST(FamilyModuleTable, ShippedRowsNameTheFamilyLibraries) {
  const auto table =
      ModuleTable::Load(std::string(std::getenv("QRV_SOURCE_DIR")) + "/config/Modules.ini");
  struct Row {
    const char* code;
    const char* name;
  };
  for (const Row& r : {Row{"0017", "KQ-50"}, Row{"0015", "KQ-60"}, Row{"A002", "KQ-61"}}) {
    const auto entry = table.Find(r.code);
    ASSERT_TRUE(entry) << r.code;
    EXPECT_EQ(entry->name, r.name);
    EXPECT_EQ(LibraryStem(entry->library), r.name);
    EXPECT_TRUE(LinkTypeAllows(*entry, 0));
    EXPECT_TRUE(LinkTypeAllows(*entry, 1));
  }
}

INSTANTIATE_TEST_SUITE_P(KQ50, Kq50Quorvin, ::testing::Values(ModuleUnderTest{"KQ-50", "0017"}));

}  // namespace
}  // namespace qrv::host::testing
