/*
 * Checks the tree of open module windows: the network type picks the group an item goes to, and
 * the window's number identifies the item for renaming and removal.
 */
#include "host/core/device_tree_model.h"

#include <gtest/gtest.h>

namespace qrv::host {
namespace {

// The type must match exactly: lower-case "ethernet", an unknown type and an empty one all land in
// the root.
TEST(DeviceTreeModel, PlacesModulesByNetworkType) {
  const struct {
    const char* type;
    TreeGroup group;
  } cases[] = {{"Ethernet", TreeGroup::Ethernet},
               {"Communication Card", TreeGroup::CommunicationCard},
               {"BLX", TreeGroup::Blx},
               {"DeviceNet", TreeGroup::Root},
               {"ethernet", TreeGroup::Root},
               {"", TreeGroup::Root}};
  for (const auto& c : cases) EXPECT_EQ(GroupForNetworkType(c.type), c.group) << c.type;

  DeviceTreeModel model;
  model.AddModuleWindow(1, "KQ-40", "Ethernet");
  model.AddModuleWindow(2, "KQ-50", "Ethernet");
  model.AddModuleWindow(3, "KQ-77", "DeviceNet");
  EXPECT_EQ(model.ItemsIn(TreeGroup::Ethernet).size(), 2u);
  ASSERT_EQ(model.ItemsIn(TreeGroup::Root).size(), 1u);
  EXPECT_EQ(model.ItemsIn(TreeGroup::Root)[0].text, "KQ-77");
}

TEST(DeviceTreeModel, OneItemPerWindowAndRemovalByWindow) {
  DeviceTreeModel model;
  EXPECT_TRUE(model.AddModuleWindow(7, "title", "Ethernet"));
  // Window 7 is already there, so the second add is refused even under another type, and the count
  // stays 1.
  EXPECT_FALSE(model.AddModuleWindow(7, "title", "BLX"));
  EXPECT_EQ(model.Items().size(), 1u);
  EXPECT_TRUE(model.Rename(7, "KQ-40"));
  // The lookup goes by the new text and gives back the window number.
  EXPECT_EQ(model.FindByText("KQ-40"), std::optional<std::uintptr_t>(7));
  EXPECT_TRUE(model.AddModuleWindow(8, "KQ-30", "Ethernet"));
  EXPECT_TRUE(model.Remove(7));
  // Removing the same window twice reports false and leaves window 8 in place.
  EXPECT_FALSE(model.Remove(7));
  ASSERT_EQ(model.Items().size(), 1u);
  EXPECT_EQ(model.Items()[0].text, "KQ-30");
  model.Reset();
  EXPECT_TRUE(model.Items().empty());
}

}  // namespace
}  // namespace qrv::host
