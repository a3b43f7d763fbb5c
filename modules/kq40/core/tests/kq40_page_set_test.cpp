// The pages of a KQ-40 node's sheet by firmware and subtype.
#include <gtest/gtest.h>

#include "modules/kq40/core/kq40_page_set.h"

namespace {

// Flattens PagesFor into captions in sheet order, so one comparison checks which pages there are,
// how many and in what order. Firmware is a plain decimal number here: 209 stands for 2.09.
std::vector<std::string> Captions(int firmware, std::uint16_t subtype) {
  std::vector<std::string> captions;
  for (const auto& page : kq40::PagesFor(firmware, subtype)) captions.push_back(page.caption);
  return captions;
}

using Tabs = std::vector<std::string>;

TEST(Kq40PageSet, CaptionsByFirmware) {
  EXPECT_EQ(Captions(190, 0), (Tabs{"Overview", "Basic", "Mail", "Data Exchange", "IP Filter",
                                    "Static ARP Table", "Security"}));
  // Index 3 is "Data Exchange" in the list above. The caption is the same before and after 2.00,
  // so the dialog id is what tells the two pages apart.
  EXPECT_EQ(kq40::PagesFor(190, 0)[3].dialogId, kq40::IDD_DATA_EXCHANGE_OLD);
  const Tabs from200 = {"Overview",    "Basic",     "Mail",
                        "Data Exchange", "RTU Mapping", "IP Filter", "Static ARP Table",
                        "Security"};
  EXPECT_EQ(Captions(200, 0), from200);
  EXPECT_EQ(Captions(205, 0), from200);
  EXPECT_EQ(kq40::PagesFor(205, 0)[3].dialogId, kq40::IDD_DATA_EXCHANGE);
  // SNMP goes in ahead of "Data Exchange", which moves from index 3 to 4, so a positional lookup
  // like the one above no longer fits.
  EXPECT_EQ(Captions(206, 0), (Tabs{"Overview", "Basic", "Mail", "SNMP", "Data Exchange",
                                    "RTU Mapping", "IP Filter", "Static ARP Table", "Security"}));
  EXPECT_EQ(Captions(209, 0),
            (Tabs{"Overview", "Basic", "Mail", "SNMP", "Data Exchange", "MELSEC Protocol",
                  "RTU Mapping", "IP Filter", "Static ARP Table", "Security"}));
}

TEST(Kq40PageSet, CompactDevicesFrom217GetTheReducedSet) {
  for (std::uint16_t subtype : {0x21, 0x22, 0x23}) {
    EXPECT_EQ(Captions(217, subtype), (Tabs{"Overview", "Basic", "Data Exchange", "IP Filter",
                                            "Static ARP Table", "Security"}));
  }
  // Below 2.17, or another subtype: the full set.
  EXPECT_EQ(Captions(216, 0x22).size(), 10u);
  // Subtypes 0x24 and 0x20 lie just outside 0x21-0x23 and fence the range on both sides.
  EXPECT_EQ(Captions(217, 0x24).size(), 10u);
  EXPECT_FALSE(kq40::IsReducedSet(217, 0x20));
}

}  // namespace
