/*
 * Checks how a module table becomes the groups offered for configuring, and how ticked names are
 * kept. BuildConfigureGroups takes the table and the list of open modules, and returns one group
 * per network type with the names still on offer. ChosenModules is tested alone, as it needs
 * neither.
 */
#include "host/core/configure_model.h"

#include <gtest/gtest.h>

namespace qrv::host {
namespace {

// The file name is built from the module name, so a test can mark entry A as open by adding
// "A.dll".
ModuleEntry Entry(const std::string& name, const std::string& type) {
  return {"0000", "Yes", "Yes", name, type, name + ".dll"};
}

// Groups and names follow their first appearance: C joins A's group although B's type stands
// between them.
TEST(ConfigureModel, GroupsByNetworkTypeInTableOrder) {
  auto table = ModuleTable::FromEntries(
      {Entry("A", "Ethernet"), Entry("B", "Communication Card"), Entry("C", "Ethernet")});
  auto groups = BuildConfigureGroups(table, OpenModuleList{});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].networkType, "Ethernet");
  EXPECT_EQ(groups[0].modules, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(groups[1].networkType, "Communication Card");
  EXPECT_EQ(groups[1].modules, (std::vector<std::string>{"B"}));
}

TEST(ConfigureModel, OffersEachModuleOnceAndNothingOpen) {
  OpenModuleList open;
  open.Add("A.dll", "0001");
  auto table = ModuleTable::FromEntries(
      {Entry("A", "Ethernet"), Entry("B", "Ethernet"), Entry("B", "Ethernet")});
  // A drops out because it is open, and the second B because it is a repeat, which leaves one
  // name.
  auto groups = BuildConfigureGroups(table, open);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].modules, (std::vector<std::string>{"B"}));
}

TEST(ConfigureModel, LongNamesCompareInFull) {
  // Names of 20 characters and more still match their own group and item.
  const std::string type = "Industrial Ethernet Backbone Network";
  const std::string name = "KQ-40 Extended Controller Module";
  auto table = ModuleTable::FromEntries(
      {Entry(name, type), Entry(name, type), Entry("Other Long Module Name Here", type)});
  auto groups = BuildConfigureGroups(table, OpenModuleList{});
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].modules, (std::vector<std::string>{name, "Other Long Module Name Here"}));
  // Names sharing their first 19 characters stay distinct.
  auto similar = ModuleTable::FromEntries(
      {Entry("Module-Name-Prefix-A", type), Entry("Module-Name-Prefix-B", type)});
  // The two names differ only in their 20th and last character, so a comparison cut at 19 would
  // merge them.
  EXPECT_EQ(BuildConfigureGroups(similar, OpenModuleList{})[0].modules.size(), 2u);
}

TEST(ConfigureModel, EmptyTableOffersNothing) {
  EXPECT_TRUE(BuildConfigureGroups(ModuleTable{}, OpenModuleList{}).empty());
}

TEST(ChosenModules, TickAndClearKeepTheListInStep) {
  ChosenModules chosen;
  chosen.SetTicked("A", true);
  chosen.SetTicked("B", true);
  chosen.SetTicked("A", false);
  EXPECT_EQ(chosen.Names(), (std::vector<std::string>{"B"}));
  chosen.SetTicked("B", false);
  // Clearing a name that is not in the list must do nothing.
  chosen.SetTicked("never ticked", false);
  EXPECT_TRUE(chosen.Names().empty());
}

}  // namespace
}  // namespace qrv::host
