// The "Analog Input/Output Module" page end to end: a KQ-10 document on the
// real Zentlink (blocks over UDP) and the real Halvo (Modbus TCP), both
// bound by name, against kqsim's KQ-10 with two modules fitted, whose
// registers from 0x3000 are the modules' control registers.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "comm/library_binding.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/zentlink/halvo_modbus_link.h"
#include "modules/framework/core/zentlink/zentlink_device_link.h"
#include "modules/kq10/core/extensions_page.h"
#include "modules/kq10/core/kq10_document_core.h"
#include "modules/kq10/core/kq10_profile.h"
#include "sim/kqsim/kq_sim.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/bound_libraries.h"
#include "support/quiet_services.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using kq10::MyCug10;

std::string Env(const char* name) {
  // getenv returns null for an unset variable, and building a std::string from null is undefined,
  // so an unset name becomes an empty string.
  const char* v = std::getenv(name);
  return v ? v : "";
}

fwtest::BoundLibraries& Bound() { return fwtest::BindLibraries(comm::ZentlinkBinding::Module); }

class AnalogOnKqsim : public ::testing::Test {
 protected:
  // Builds the chain from the far end inwards: simulator, library settings, links, document, page.
  // The tests call OnInitDialog themselves, so the page is wired but not yet filled when a test
  // body starts. A failed ASSERT here makes gtest skip that body.
  void SetUp() override {
    const auto device =
        kqsim::loadProfileFile(Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/kq10-106-analog.ini", {})
            .at(0);
    kqsim::KqSimOptions options;
    // Port 0 leaves the choice to the system, so parallel runs do not collide. The real UDP and
    // Modbus numbers are therefore asked of the simulator after start().
    options.udpPort = 0;
    options.modbusTcp = true;
    options.modbusTcpPort = 0;
    m_sim = std::make_unique<kqsim::KqSim>(options);
    m_sim->addDevice(device);
    m_sim->start();
    setenv("QRV_MODBUS_TCP_PORT", std::to_string(m_sim->modbusTcpPort()).c_str(), 1);
    setenv("QRV_MODBUS_TIMEOUT_MS", "300", 1);

    fwtest::BoundLibraries& libs = Bound();
    libs.zentlink.SetCommType(fw::kLinkEthernet);
    libs.zentlink.SetRemoteIPAddr(htonl(INADDR_LOOPBACK));
    // A copy of the profile, because its port has to be replaced with the one the simulator
    // received.
    m_profile = kq10::Profile();
    m_profile.remotePort = m_sim->udpPort();
    m_link = std::make_unique<fw::ZentlinkDeviceLink>(libs.zentlink);
    m_modbus = std::make_unique<fw::HalvoModbusLink>(libs.halvo);
    // The process id keeps test processes running at the same time out of each other's
    // directories; TearDown deletes the directory.
    m_dir = std::filesystem::temp_directory_path() / ("kq10analog." + std::to_string(getpid()));
    // The callback captures the bound libraries by reference, so they must outlive the document
    // that receives these services.
    fw::ModbusServices modbus{*m_modbus,
                              [&libs](std::uint32_t address) { libs.zentlink.SetRemoteIPAddr(address); }};
    m_doc = std::make_unique<kq10::CKQ10DocCore>(
        m_profile,
        fw::DocumentServices{*m_link, m_s.pacer, m_s.progress, m_s.ui, m_s.host, m_s.state,
                             m_dir.string()},
        std::move(modbus));
    m_doc->OnNewDocument();
    m_doc->Protocol().timing.replyTimeoutMs = 3000;
    m_doc->SearchModules();
    // One device was added to the simulator, so the search must find exactly one node before node
    // 0 can be opened.
    ASSERT_EQ(m_doc->Nodes().Count(), 1);
    ASSERT_TRUE(m_doc->OpenNode(0));

    page.SetEdsSource(Env("QRV_SOURCE_DIR") + "/modules/kq10", 1033);
    page.SetDocument(m_doc.get());
    page.SetSite(&site);
    page.Grid().SetSite(&gridSite);
  }

  void TearDown() override {
    m_sim->stop();
    // The error_code overload keeps a failed deletion from throwing out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }

  // Reads a block straight from the simulated device, bypassing page and document, so a test sees
  // what arrived there. The bytes are copied inside the callback; an absent block gives an empty
  // result.
  Bytes DeviceBlock(std::uint16_t id) {
    Bytes bytes;
    m_sim->withDevice(0, [&](kqsim::SimulatedDevice& d) {
      if (const auto* b = d.config->block(id)) bytes = *b;
    });
    return bytes;
  }
  std::vector<std::string> Column(int column, int rows) {
    std::vector<std::string> texts;
    for (int row = 0; row < rows; ++row) texts.push_back(page.Grid().Text(column, row));
    return texts;
  }

  // Members are destroyed in reverse order: the page goes before the sites and document it points
  // to, the document before its links and services, and the simulator last. Keep that order when
  // adding members.
  std::unique_ptr<kqsim::KqSim> m_sim;
  fwtest::QuietServices m_s;
  fw::ModuleProfile m_profile;
  std::unique_ptr<fw::ZentlinkDeviceLink> m_link;
  std::unique_ptr<fw::HalvoModbusLink> m_modbus;
  std::filesystem::path m_dir;
  std::unique_ptr<kq10::CKQ10DocCore> m_doc;
  fwtest::FakePageSite site;
  fwtest::FakeGridSite gridSite;
  kq10::CExtensionsDlg page;
};

using Texts = std::vector<std::string>;

TEST_F(AnalogOnKqsim, TheFittedModulesShowTheirRegistersValues) {
  page.OnInitDialog();
  EXPECT_EQ(page.TreeItems(), (Texts{"1: Kesto-E73", "2: Kesto-E335"}));
  // Values appear as H and four hexadecimal digits of the raw word, so a negative reading such as
  // -123 shows as HFF85. Row 2 has a value although its Read box is not ticked, and the eleventh
  // row stays empty.
  EXPECT_EQ(Column(MyCug10::kValue, 11),
            (Texts{"H0123", "HFF85", "H8000", "H0005", "H0001", "H0000", "H0002", "H0000", "H0008",
                   "H0000", ""}));
  EXPECT_EQ(Column(MyCug10::kRead, 3), (Texts{"", "", ""}));
  EXPECT_TRUE(page.Grid().Cell(MyCug10::kRead, 0).checked);
  EXPECT_TRUE(page.Grid().Cell(MyCug10::kRead, 1).checked);
  EXPECT_FALSE(page.Grid().Cell(MyCug10::kRead, 2).checked);
  using Row = kq10::CExtensionsDlg::ListRow;
  // A list row holds its running number, the module number counted from 1 and the register number
  // within that module.
  EXPECT_EQ(page.ReadRows(), (std::vector<Row>{{"1", "1", "#00"}, {"2", "1", "#01"}}));
  EXPECT_EQ(page.WriteRows(), (std::vector<Row>{{"1", "2", "#02"}}));

  // Write row 0 names register #02 of module 2, so the click must switch the page to that module
  // and scroll the grid to row 2.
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
  // OnApply must have a pending change to send, otherwise the block checks below would prove
  // nothing.
  ASSERT_TRUE(page.IsModified());
  page.OnApply();
  EXPECT_TRUE(site.boxes.empty());
  const Bytes block = DeviceBlock(0x28);
  ASSERT_EQ(block.size(), 528u);
  // Read runs start at byte 4, four bytes apiece: count, zero, then a big-endian address.
  // Registers #00 to #02 of module 1 merge into one run of 3 from 0x3000. Module 2 starts 50
  // registers later at 0x3032, so its #02 is 0x3034, a run of 1. The zeros after it are an unused
  // entry.
  EXPECT_EQ(Bytes(block.begin() + 4, block.begin() + 16),
            (Bytes{3, 0, 0x30, 0x00, 1, 0, 0x30, 0x34, 0, 0, 0, 0}));
  // Write runs have the same layout from byte 260. Register #04 of module 2 is 0x3032 + 4 =
  // 0x3036; #02 is gone because it moved to the read list.
  EXPECT_EQ(Bytes(block.begin() + 260, block.begin() + 268), (Bytes{1, 0, 0x30, 0x36, 0, 0, 0, 0}));
  EXPECT_FALSE(page.IsModified());
  using Row = kq10::CExtensionsDlg::ListRow;
  EXPECT_EQ(page.ReadRows(),
            (std::vector<Row>{{"1", "1", "#00"}, {"2", "1", "#01"}, {"3", "1", "#02"}, {"4", "2", "#02"}}));
  EXPECT_EQ(page.WriteRows(), (std::vector<Row>{{"1", "2", "#04"}}));
}

}  // namespace
