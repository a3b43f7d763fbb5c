/*
 * Checks which entries the context menus of the tree and of the list offer for a given command
 * number, and which clipboard format belongs to it. Menus are compared whole, as entries in order,
 * or reduced to their command numbers where the texts do not matter. An empty menu means that
 * there is nothing to show.
 */
#include "brellix/core/shell/menus.h"

#include <gtest/gtest.h>

namespace blx::shell {
namespace {

// A default entry, which stands between groups of entries, has command 0, so it shows up as a 0 in
// the result.
std::vector<int> Commands(const MenuEntries& menu) {
  std::vector<int> out;
  for (const MenuEntry& e : menu) out.push_back(e.command);
  return out;
}

// The last argument says whether there is something to paste. It adds a separator and Paste for
// 10102 and 10111, but changes nothing for 10100 and 10107, which have no clipboard format in the
// table further down.
TEST(Menus, TreeMenuWithAndWithoutClip) {
  EXPECT_EQ(TreeContextMenu(10102, 0, false), (MenuEntries{{137, "&Create Group List", 10102}}));
  EXPECT_EQ(TreeContextMenu(10102, 0, true),
            (MenuEntries{{137, "&Create Group List", 10102}, {}, {65, "&Paste", 57637}}));
  EXPECT_EQ(TreeContextMenu(10100, 0, true), (MenuEntries{{62, "&Project Information", 10069}}));
  EXPECT_EQ(TreeContextMenu(10107, 0, true), (MenuEntries{{69, "&Create Sequence", 10107}}));
  EXPECT_EQ(TreeContextMenu(10111, 1, true),
            (MenuEntries{{72, "&Add Item", 10111}, {}, {65, "&Paste", 57637}}));
  EXPECT_TRUE(TreeContextMenu(10114, 0, true).empty());
  EXPECT_TRUE(TreeContextMenu(10117, 0, false).empty());
  EXPECT_TRUE(TreeContextMenu(0, 0, false).empty());
}

// The second argument decides here: 0 and 1 give two entries, a separator and 10074, while 2
// leaves only the upload entry.
TEST(Menus, HistoryMenuBySeries) {
  EXPECT_EQ(Commands(TreeContextMenu(10116, 0, false)), (std::vector<int>{10072, 10073, 0, 10074}));
  EXPECT_EQ(Commands(TreeContextMenu(10116, 1, false)), (std::vector<int>{10072, 10073, 0, 10074}));
  EXPECT_EQ(TreeContextMenu(10116, 2, true), (MenuEntries{{74, "&Upload COM History Data", 10074}}));
}

// An empty format marks a command whose tree menu has nothing to paste. A new kind that can be
// pasted needs its own distinct name here, as the read and write Modbus kinds have.
TEST(Menus, ClipboardFormats) {
  const std::pair<int, const char*> formats[] = {
      {10102, "TYPE_GROUP_LIST"}, {10103, "TYPE_GROUP"},     {10104, "TYPE_COMMAND"},
      {10105, "TYPE_TX_PACKET"},  {10106, "TYPE_RX_PACKET"}, {10109, "TYPE_MODADV"},
      {10110, "TYPE_MODADV_RB"},  {10111, "TYPE_MODADV_RW"}, {10112, "TYPE_MODADV_WB"},
      {10113, "TYPE_MODADV_WW"},  {10115, "TYPE_BACNET_RW"}, {10100, ""},
      {10101, ""},                {10107, ""},               {10108, ""},
      {10116, ""}};
  for (auto [command, format] : formats) EXPECT_EQ(TreeMenuClipboardFormat(command), format) << command;
}

TEST(Menus, ListMenus) {
  EXPECT_EQ(ListContextMenu(10104, 0),
            (MenuEntries{{59, "Cu&t", 57635}, {60, "&Copy", 57634}, {61, "&Delete", 10054}}));
  // With 2 as second argument the menu also gets the item's own command after a separator; 10104
  // with 0 above ends at Delete.
  EXPECT_EQ(Commands(ListContextMenu(10112, 2)), (std::vector<int>{57635, 57634, 10054, 0, 10112}));
  EXPECT_EQ(ListContextMenu(10107, 0), (MenuEntries{{61, "&Delete", 10054}}));
  EXPECT_EQ(ListContextMenu(10101, 2), (MenuEntries{{61, "&Delete", 10054}}));
  // The same command gives Delete with 0, so the second argument alone empties this menu.
  EXPECT_TRUE(ListContextMenu(10107, 1).empty());
  EXPECT_TRUE(ListContextMenu(10114, 0).empty());
  EXPECT_TRUE(ListContextMenu(10100, 0).empty());
  EXPECT_TRUE(ListContextMenu(10116, 0).empty());
}

}  // namespace
}  // namespace blx::shell
