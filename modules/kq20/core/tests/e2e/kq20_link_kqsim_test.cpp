// KQ-20's document on the real Zentlink against kqsim's cards over UDP and
// a pseudo-terminal: firmware 1.06 read with five blocks and 1.07 with six
// (as the card's frame log shows), a card that stops answering costs three
// tries and gives no sheet, the host state loads back, the alarm rows go
// out as one whole block and an unchanged Permission page writes nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "modules/kq20/core/alarm_page.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/permission_page.h"
#include "modules/kq20/core/kq20_profile.h"
#include "sim/kqsim/fault_plan.h"
#include "support/fake_page_site.h"
#include "support/kqsim_document.h"

namespace {

std::unique_ptr<fw::ModuleDocumentCore> MakeKq20(const fw::ModuleProfile& profile,
                                                 fw::DocumentServices services) {
  static fwtest::NoModbusLink modbus;
  return std::make_unique<kq20::CKQ20DocCore>(profile, std::move(services),
                                              fw::ModbusServices{modbus, [](std::uint32_t) {}});
}

class Kq20Link : public ::testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<fwtest::KqsimDocument> Card(const std::string& profile) {
    return std::make_unique<fwtest::KqsimDocument>(profile, std::vector<std::string>{},
                                                   kq20::Profile(), MakeKq20, GetParam());
  }
  // The block ids of the requests the card heard with this command, in order.
  static std::vector<int> Heard(fwtest::KqsimDocument& card, std::uint16_t command) {
    std::vector<int> out;
    for (const auto& e : card.Sim().log().entries()) {
      if (!e.incoming || e.bytes.size() < 36 || e.transport.rfind("modbus", 0) == 0) continue;
      if (((e.bytes[8] << 8) | e.bytes[9]) != command) continue;
      out.push_back((e.bytes[16] << 8) | e.bytes[17]);
    }
    return out;
  }
};

TEST_P(Kq20Link, FiveBlocksFor106AndSixFor107) {
  const struct {
    const char* profile;
    std::vector<int> blocks;
  } cases[] = {{"kq20-106.ini", {0x00, 0x06, 0x08, 0x0B, 0x2A}},
               {"kq20-107.ini", {0x00, 0x06, 0x08, 0x0B, 0x2A, 0x34}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profile);
    auto card = Card(c.profile);
    ASSERT_TRUE(card->Opened());
    EXPECT_EQ(Heard(*card, 2), c.blocks);
    EXPECT_EQ(Heard(*card, 0).size(), 1u);
    const fw::NodeRecord& node = card->Doc().Nodes()[0];
    const auto alarm = node.Block(0x2A);
    EXPECT_EQ(std::vector<std::uint8_t>(alarm.begin(), alarm.end()), card->DeviceBlock(0x2A));
    EXPECT_EQ(node.Block(0x0B)[31], c.blocks.size() == 5 ? 30 : 60);  // keep-alive
    EXPECT_TRUE(card->Boxes().empty());
  }
}

TEST_P(Kq20Link, ACardThatStopsAnsweringCostsThreeTries) {
  auto card = Card("kq20-107.ini");
  ASSERT_TRUE(card->Opened());
  card->Sim().log().clear();
  card->Sim().withDevice(0, [](kqsim::SimulatedDevice& d) {
    ASSERT_EQ(kqsim::setFault(d.faults, "silent", ""), "");
  });
  card->ExpectSilence();
  EXPECT_FALSE(card->Doc().OpenNode(0));
  // The last try may still sit in the pseudo-terminal when the read gives up.
  for (int i = 0; i < 200 && Heard(*card, 2).size() < 3; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(Heard(*card, 2), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(card->Boxes().back(), 857);
  EXPECT_EQ(card->Doc().Nodes().CurrentIndex(), -1);
}

TEST_P(Kq20Link, TheHostStateLoadsBack) {
  auto card = Card("kq20-106.ini");
  ASSERT_TRUE(card->Opened());
  ASSERT_TRUE(card->Doc().StoreToHost());
  card->Doc().OnNewDocument();
  ASSERT_EQ(card->Doc().Nodes().Count(), 0);
  ASSERT_TRUE(card->Doc().LoadFromHost());
  ASSERT_EQ(card->Doc().Nodes().Count(), 1);
  EXPECT_EQ(card->Doc().Nodes()[0].NodeName(), "Drive-106");
  EXPECT_EQ(card->Doc().Nodes()[0].present, 1);
  EXPECT_EQ(card->Doc().Nodes().FirmwareNumberOf(0), 106);
}

TEST_P(Kq20Link, AlarmRowsGoOutWholeAndAnUnchangedPermissionPageWritesNothing) {
  auto card = Card("kq20-107.ini");
  ASSERT_TRUE(card->Opened());
  auto& doc = card->Doc();
  fwtest::FakePageSite site;
  kq20::CCommunctionParameterSettingDialog permission;
  permission.SetDocument(&doc);
  permission.SetSite(&site);
  permission.OnInitDialog();
  card->Sim().log().clear();
  ASSERT_TRUE(permission.OnApply());
  EXPECT_TRUE(Heard(*card, 4).empty());

  kq20::CMailDlg alarm;
  alarm.SetDocument(&doc);
  alarm.SetSite(&site);
  alarm.OnInitDialog();
  kq20::MyCug1& g = alarm.Grid();
  ASSERT_TRUE(g.StartEdit(0, 2));
  ASSERT_TRUE(g.FinishEdit("2103"));
  g.DropListSelected(1, 2, ">");
  g.DropListSelected(3, 2, "Free Run");
  ASSERT_TRUE(g.StartEdit(2, 2));
  ASSERT_TRUE(g.FinishEdit("480"));
  ASSERT_TRUE(g.StartEdit(4, 2));
  ASSERT_TRUE(g.FinishEdit("maintenance@plant.example"));
  ASSERT_TRUE(alarm.OnApply());
  EXPECT_EQ(Heard(*card, 4), std::vector<int>{0x2A});
  EXPECT_TRUE(site.boxes.empty());
  // Row 3 as the card now holds it: address and value low byte first.
  const auto held = card->DeviceBlock(0x2A);
  EXPECT_EQ(held[8], 0x03);
  EXPECT_EQ(held[9], 0x21);
  EXPECT_EQ(held[40], 0xE0);  // 480
  EXPECT_EQ(held[41], 0x01);
  EXPECT_EQ(held[72], 0x40);  // not in the drive's list
  EXPECT_EQ(held[73], 0x00);
  EXPECT_EQ(held[102], 1);
  EXPECT_EQ(held[118], 1);
  EXPECT_EQ(std::string(held.begin() + 132 + 2 * 64, held.begin() + 132 + 2 * 64 + 25),
            "maintenance@plant.example");
  EXPECT_EQ(g.Text(2, 2), "480");  // reloaded from the read-back
}

INSTANTIATE_TEST_SUITE_P(Wires, Kq20Link, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Serial" : "Udp"; });

}  // namespace
