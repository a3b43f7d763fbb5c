/*
 * Checks the way from a module code to the decision about opening its document. ModuleLibraries
 * scans a folder and keeps the libraries that have the needed entry; PlanModuleOpen then joins
 * these with the module table, the link type and the list of open modules. The scan must come
 * before planning, because a module whose library was not found is refused.
 */
#include "host/core/module_registry.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace qrv::host {
namespace {

// A program folder with the two stub modules (one renamed in capitals), the
// Zentlink library and a file that is no library at all.
class ModuleFolder : public ::testing::Test {
 protected:
  // QRV_BIN_DIR names the bin folder of the build; the stub modules lie in a folder beside it, so
  // both are reached from its parent.
  void SetUp() override {
    char folder[] = "/tmp/qrv_modules_XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    m_folder = folder;
    fs::path build = fs::path(std::getenv("QRV_BIN_DIR")).parent_path();
    fs::copy_file(build / "stubs/KQ-S1.so", m_folder / "KQ-S1.so");
    fs::copy_file(build / "stubs/KQ-S2.so", m_folder / "KQ-S2.SO");
    fs::copy_file(build / "bin/libZentlink.so", m_folder / "libZentlink.so");
    std::ofstream(m_folder / "broken.so") << "not a library";
  }
  void TearDown() override { fs::remove_all(m_folder); }
  fs::path m_folder;
};

TEST_F(ModuleFolder, KeepsOnlyLibrariesThatExportTheTemplateEntry) {
  ModuleLibraries libraries;
  // Two of the four files stay: broken.so cannot be loaded, and libZentlink.so loads but is no
  // module.
  EXPECT_EQ(libraries.Scan(m_folder.string()), 2u);
  for (const auto& library : libraries.All()) EXPECT_NE(library->Entry(), nullptr);
  // Found by the table's library name, whatever the case on disk.
  EXPECT_NE(libraries.Find("KQ-S1.dll"), nullptr);
  EXPECT_NE(libraries.Find("kq-s2.dll"), nullptr);
  EXPECT_EQ(libraries.Find("Zentlink.dll"), nullptr);
  EXPECT_EQ(libraries.Find(""), nullptr);
}

TEST_F(ModuleFolder, PlansOneDocumentPerModuleWithinTheLinkRules) {
  ModuleLibraries libraries;
  libraries.Scan(m_folder.string());
  // The two Yes/No columns are for link 0 and link 1. 0102 has No in the first, so it is refused
  // on link 0 and opens on link 1. 0103 is allowed on both, but its library is not in the folder.
  auto table = ModuleTable::FromEntries({
      {"0101", "Yes", "Yes", "KQ-S1", "Ethernet", "KQ-S1.dll"},
      {"0102", "No", "Yes", "KQ-S2", "Ethernet", "KQ-S2.dll"},
      {"0103", "Yes", "Yes", "KQ-77", "Ethernet", "KQ-77.dll"},
  });
  OpenModuleList open;
  EXPECT_EQ(PlanModuleOpen("0101", 0, table, libraries, open).decision, OpenDecision::OpenNow);
  EXPECT_EQ(PlanModuleOpen("0102", 0, table, libraries, open).decision, OpenDecision::Refused);
  EXPECT_EQ(PlanModuleOpen("0102", 1, table, libraries, open).decision, OpenDecision::OpenNow);
  EXPECT_EQ(PlanModuleOpen("0103", 1, table, libraries, open).decision, OpenDecision::Refused);
  EXPECT_EQ(PlanModuleOpen("None", 1, table, libraries, open).decision, OpenDecision::Refused);
  open.Add("KQ-S1.dll", "0101");
  auto again = PlanModuleOpen("0101", 1, table, libraries, open);
  EXPECT_EQ(again.decision, OpenDecision::AlreadyOpen);
  // The library is given for an open module too, so the caller can still tell which one it is.
  EXPECT_EQ(again.library, libraries.Find("KQ-S1.dll"));
}

TEST(OpenModuleList, RemovingAnEntryKeepsNameAndCodeTogether) {
  OpenModuleList open;
  open.Add("KQ-40.dll", "0405");
  open.Add("KQ-30.dll", "0200");
  open.Add("KQ-96.dll", "9999");
  EXPECT_TRUE(open.Remove("KQ-40.dll"));
  EXPECT_FALSE(open.Remove("KQ-40.dll"));
  ASSERT_EQ(open.Modules().size(), 2u);
  EXPECT_EQ(open.Modules()[0].library, "KQ-30.dll");
  EXPECT_EQ(open.Modules()[0].code, "0200");
  EXPECT_EQ(open.Modules()[1].code, "9999");
  // Unlike ModuleLibraries::Find, which ignores case, the open list needs the name exactly as it
  // was added.
  EXPECT_FALSE(open.Contains("kq-30.dll"));  // exact comparison
}

}  // namespace
}  // namespace qrv::host
