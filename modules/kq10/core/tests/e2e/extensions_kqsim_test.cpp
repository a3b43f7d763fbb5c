// The "Analog Input/Output Module" page end to end: a KQ-10 document on the
// real Zentlink (blocks over UDP) and the real Halvo (Modbus TCP), both
// bound by name, against kqsim's KQ-10 with two modules fitted, whose
// registers from 0x3000 are the modules' control registers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "comm/library_binding.h"
#include "comm/wire/byte_order.h"
#include "modules/kq10/core/extensions_page.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/modbus_kqsim_document.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kq10::MyCug10;

class AnalogOnKqsim : public ::testing::Test,
                      protected fwtest::ModbusKqsimDocument<kq10::CKQ10DocCore> {
 protected:
  void SetUp() override {
    setenv("QRV_MODBUS_TIMEOUT_MS", "300", 1);
    StartDocument(comm::ZentlinkBinding::Module, "kq10-106-analog.ini", {}, kq10::Profile(),
                  "kq10analog");
    ASSERT_TRUE(SearchAndOpen());

    page.SetEdsSource(SourceDir() + "/modules/kq10", 1033);
    page.SetDocument(m_doc.get());
    page.SetSite(&site);
    page.Grid().SetSite(&gridSite);
  }

  void TearDown() override { StopDocument(); }

  std::vector<std::string> Column(int column, int rows) {
    std::vector<std::string> texts;
    for (int row = 0; row < rows; ++row) texts.push_back(page.Grid().Text(column, row));
    return texts;
  }

  fwtest::FakePageSite site;
  fwtest::FakeGridSite gridSite;
  kq10::CExtensionsDlg page;
};

using Texts = std::vector<std::string>;

TEST_F(AnalogOnKqsim, TheFittedModulesShowTheirRegistersValues) {
  page.OnInitDialog();
  EXPECT_EQ(page.TreeItems(), (Texts{"1: Kesto-E73", "2: Kesto-E335"}));
  EXPECT_EQ(Column(MyCug10::kValue, 11),
            (Texts{"H0123", "HFF85", "H8000", "H0005", "H0001", "H0000", "H0002", "H0000", "H0008",
                   "H0000", ""}));
  EXPECT_EQ(Column(MyCug10::kRead, 3), (Texts{"", "", ""}));
  EXPECT_TRUE(page.Grid().Cell(MyCug10::kRead, 0).checked);
  EXPECT_TRUE(page.Grid().Cell(MyCug10::kRead, 1).checked);
  EXPECT_FALSE(page.Grid().Cell(MyCug10::kRead, 2).checked);
  using Row = kq10::CExtensionsDlg::ListRow;
  EXPECT_EQ(page.ReadRows(), (std::vector<Row>{{"1", "1", "#00"}, {"2", "1", "#01"}}));
  EXPECT_EQ(page.WriteRows(), (std::vector<Row>{{"1", "2", "#02"}}));

  page.OnWriteListClick(0);
  EXPECT_EQ(page.Title(), "Analog Input/Output Module 2: Kesto-E335");
  EXPECT_EQ(Column(MyCug10::kValue, 3), (Texts{"H0FA0", "H0FA1", "H07D0"}));
  EXPECT_TRUE(page.Grid().Cell(MyCug10::kWrite, 2).checked);
  EXPECT_EQ(page.Grid().TopRow(), 2);
  EXPECT_TRUE(m_s.ui.boxes.empty());
  EXPECT_TRUE(site.boxes.empty());
}

TEST_F(AnalogOnKqsim, ATickedRegisterIsWrittenInTheRunsAndReadBack) {
  page.OnInitDialog();
  // CH2 Input Value of module 1 joins the read run; CH0 Output Value of
  // module 2 moves from the write list to the read list.
  page.Grid().LeftClick(MyCug10::kRead, 2, true);
  page.OnTreeSelChanged(1);
  page.Grid().LeftClick(MyCug10::kRead, 2, true);
  page.Grid().LeftClick(MyCug10::kWrite, 4, true);  // CH0 Input Range, read and write
  ASSERT_TRUE(page.IsModified());
  page.OnApply();
  EXPECT_TRUE(site.boxes.empty());
  const Bytes block = DeviceBlock(0x28);
  ASSERT_EQ(block.size(), 528u);
  EXPECT_EQ(Bytes(block.begin() + 4, block.begin() + 16),
            (Bytes{3, 0, 0x30, 0x00, 1, 0, 0x30, 0x34, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(block.begin() + 260, block.begin() + 268), (Bytes{1, 0, 0x30, 0x36, 0, 0, 0, 0}));
  EXPECT_FALSE(page.IsModified());
  using Row = kq10::CExtensionsDlg::ListRow;
  EXPECT_EQ(page.ReadRows(),
            (std::vector<Row>{{"1", "1", "#00"}, {"2", "1", "#01"}, {"3", "1", "#02"}, {"4", "2", "#02"}}));
  EXPECT_EQ(page.WriteRows(), (std::vector<Row>{{"1", "2", "#04"}}));
}

}  // namespace
