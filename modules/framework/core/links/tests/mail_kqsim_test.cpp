// The "Mail" page writing to a simulated firmware 2.09 KQ-40 over UDP on
// 127.0.0.1: blocks 1, 2 and 46 change exactly in the fields whose bits
// the page set, and the page shows the device's merged blocks afterwards.
#include <gtest/gtest.h>

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/pages/mail_page.h"
#include "support/kqsim_document.h"

namespace {

using fw::CMailDlg;
using fw::MailEventRow;
using fw::MyCug1;

std::vector<std::uint8_t> Without(std::vector<std::uint8_t> block,
                                  std::initializer_list<std::pair<std::size_t, std::size_t>> fields) {
  for (auto [offset, length] : fields) {
    std::fill(block.begin() + offset, block.begin() + offset + length, 0);
  }
  std::fill(block.begin(), block.begin() + 4, 0);  // the mask word
  return block;
}

TEST(MailOnKqsim, OnlyTheMarkedFieldsOfEachBlockChange) {
  fwtest::KqsimDocument device(
      "kq40-209.ini",
      {"block1.ip.4=192.168.1.5", "block1.text.8=plant@example.com", "block1.text.72=Boiler",
       "block1.text.136=Pump", "block1.u16.336=1", "block1.u16.344=100", "block1.u16.352=120",
       "block2.text.4=ops@example.com", "block46.u16.8=4", "block46.text.12=mail"});
  ASSERT_TRUE(device.Opened());
  const auto before1 = device.DeviceBlock(1);
  const auto before2 = device.DeviceBlock(2);
  const auto before46 = device.DeviceBlock(46);
  CMailDlg page;
  page.SetDocument(&device.Doc());
  page.OnInitDialog();
  ASSERT_EQ(page.m_port, "25");
  ASSERT_EQ(page.m_userName, "mail");
  ASSERT_EQ(page.Subjects().Text(0, 1), "Pump");

  // Marked: sender, subject 3, recipient 1's mark for event 2, recipient 2's
  // address, event row 2, the login. Changed but not marked: the server,
  // subject 1 and event row 1's last address; the device keeps them.
  page.m_sender = "boiler@example.com";
  page.OnSenderChanged();
  page.m_server = 0x0A000001;
  page.Subjects().SetText(0, 0, "Changed quietly");
  page.m_events[0].last = "150";
  auto& subjects = page.Subjects();
  subjects.GotoCell(0, 2);
  subjects.CharTyped('F');
  ASSERT_TRUE(subjects.FinishEdit("Fan failure"));
  auto& recipients = page.Recipients();
  recipients.LeftClick(1, 0, true);
  recipients.LeftClick(MyCug1::kColAddress, 1, true);
  ASSERT_TRUE(recipients.FinishEdit("night@example.com"));
  page.m_events[1].kind = MailEventRow::kC;
  page.OnSelchangeEvent2Device();
  for (int i = 0; i < 3; ++i) page.OnDeltaposLast(1, 1);
  page.m_password = "smtp-pw";
  page.OnLoginChanged();
  EXPECT_TRUE(page.OnApply());
  EXPECT_TRUE(device.Boxes().empty());

  const auto after1 = device.DeviceBlock(1);
  EXPECT_EQ(fw::GetBlockText(after1.data() + 8, 64), "boiler@example.com");
  EXPECT_EQ(fw::GetBlockText(after1.data() + 200, 64), "Fan failure");
  EXPECT_EQ(fw::GetBE16(after1.data() + 330), 0x0001);
  EXPECT_EQ(fw::GetBE16(after1.data() + 338), 3);
  EXPECT_EQ(fw::GetBE16(after1.data() + 354), 3);
  EXPECT_EQ(Without(after1, {{8, 64}, {200, 64}, {328, 8}, {338, 2}, {346, 2}, {354, 2}}),
            Without(before1, {{8, 64}, {200, 64}, {328, 8}, {338, 2}, {346, 2}, {354, 2}}));

  const auto after2 = device.DeviceBlock(2);
  EXPECT_EQ(fw::GetBlockText(after2.data() + 68, 64), "night@example.com");
  EXPECT_EQ(Without(after2, {{68, 64}}), Without(before2, {{68, 64}}));

  const auto after46 = device.DeviceBlock(46);
  EXPECT_EQ(fw::GetBE16(after46.data() + 10), 7);
  EXPECT_EQ(fw::GetBlockText(after46.data() + 76, 64), "smtp-pw");
  EXPECT_EQ(fw::GetBlockText(after46.data() + 12, 64), "mail");
  EXPECT_EQ(Without(after46, {{10, 2}, {76, 64}}), Without(before46, {{10, 2}, {76, 64}}));

  // The page shows what the device merged.
  EXPECT_EQ(page.m_server, 0xC0A80105u);
  EXPECT_EQ(page.Subjects().Text(0, 0), "Boiler");
  EXPECT_EQ(page.m_events[0].last, "120");
  EXPECT_EQ(page.m_events[1].last, "3");
  EXPECT_EQ(page.m_password, "smtp-pw");
  EXPECT_TRUE(page.Recipients().IsTicked(1, 0));
}

}  // namespace
