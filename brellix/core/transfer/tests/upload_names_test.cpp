// Uploads from a module that holds no name (zeros or blanks where its name
// stands): the record keeps the name it had, the default one for a record
// the upload added, never an empty name that would leave a tree node
// without a label. A module with a name still brings it.
#include <gtest/gtest.h>

#include <string>

#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/tests/fake_manager_link.h"
#include "brellix/core/transfer/tests/support/controller_fixture.h"

namespace {

using blxtest::Bytes;
using blxtest::ControllerRouteTest;
using blxtest::kHandle;
using blxtest::kPosition;
using blxtest::kStation;

// A 32-byte name field as the module holds it.
Bytes NameField(const std::string& text) {
  Bytes b(32, 0);
  std::copy(text.begin(), text.end(), b.begin());
  return b;
}

struct NameCase {
  const char* held;      // the module's name field ("" all zeros)
  const char* expected;  // the record's name and its tree node's text afterwards
};

// Module names stand at byte 180 of the parameter block (data area); a new
// module's default is "BLX Device<n>" with the lowest free n from 1.
TEST_F(ControllerRouteTest, AModuleWithoutANameKeepsItsDefaultName) {
  const NameCase cases[] = {{"", "BLX Device1"}, {"     ", "BLX Device1"}, {"Boiler A", "Boiler A"}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.held);
    while (project.records.Modules().Count() > 0) project.records.Modules().Delete(0);
    module.data.clear();
    module.Preload(module.data, 180, NameField(c.held));
    ASSERT_EQ(route->UploadModuleParamsByPlc(kHandle, kStation, kPosition), 1);
    ASSERT_EQ(project.records.Modules().Count(), 1);
    EXPECT_EQ(project.records.Modules().Name(0), c.expected);
    EXPECT_EQ(blx::FieldText(project.records.Modules().Get(0)->Name), c.expected);
    EXPECT_EQ(tree.Find(project.records.Modules().Get(0)->node)->text, c.expected);
    EXPECT_EQ(project.records.Modules().Get(0)->Slot, 3);
  }
  // Beside a module that has the first default name, the next one.
  module.data.clear();
  ASSERT_EQ(route->UploadModuleParamsByPlc(kHandle, kStation, kPosition), 1);
  ASSERT_EQ(project.records.Modules().Count(), 2);
  EXPECT_EQ(project.records.Modules().Name(1), "BLX Device1");
  ASSERT_EQ(route->UploadModuleParamsByPlc(kHandle, kStation, kPosition), 1);
  EXPECT_EQ(project.records.Modules().Name(2), "BLX Device2");
}

// An item set's name: 16 words at text word 0x1000 (COM1); default "Modbus<n>".
TEST_F(ControllerRouteTest, AnItemSetWithoutANameKeepsItsDefaultName) {
  const NameCase cases[] = {{"", "Modbus1"}, {"  ", "Modbus1"}, {"Chillers", "Chillers"}};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.held);
    while (project.records.ModbusAdvances().Count() > 0) project.records.ModbusAdvances().Delete(0);
    module.text.clear();
    module.Preload(module.text, 2 * 0x1000, NameField(c.held));
    ASSERT_EQ(route->UploadModAdvByPlc(kHandle, kStation, kPosition, 1), 1);
    ASSERT_EQ(project.records.ModbusAdvances().Count(), 1);
    EXPECT_EQ(project.records.ModbusAdvances().Name(0), c.expected);
    EXPECT_EQ(tree.Find(project.records.ModbusAdvances().Get(0)->node)->text, c.expected);
  }
}

// A BACnet map's head (name, count) at the object table: a map whose head
// holds no name keeps its own ("BACnet<n>", added with its module).
TEST_F(ControllerRouteTest, ABacnetMapWithoutANameKeepsItsName) {
  ASSERT_TRUE(project.edits.AddModule());
  project.records.BACnets().Get(0)->Slot = 3;
  ASSERT_EQ(project.records.BACnets().Name(0), "BACnet1");
  ASSERT_EQ(route->UploadBacnetByPlc(kHandle, kStation, kPosition), 1);
  EXPECT_EQ(project.records.BACnets().Name(0), "BACnet1");
}

// A group list whose image carries an empty name: the uploaded list keeps
// its default "Group List<n>".
TEST_F(ControllerRouteTest, AGroupListWithoutANameKeepsItsDefaultName) {
  ASSERT_TRUE(project.edits.AddGroupList());
  ASSERT_TRUE(project.records.GroupLists().Rename(0, ""));
  ASSERT_TRUE(project.edits.AddGroup(0));
  ASSERT_EQ(route->DownloadGroupListsByPlc(kHandle, kStation, kPosition, 0), 1);
  project.records.GroupLists().Delete(0);
  ASSERT_EQ(project.records.GroupLists().Count(), 0);
  ASSERT_EQ(route->UploadGroupListsByPlc(kHandle, kStation, kPosition), 1);
  ASSERT_EQ(project.records.GroupLists().Count(), 1);
  EXPECT_EQ(project.records.GroupLists().Name(0), "Group List1");
  EXPECT_EQ(tree.Find(project.records.GroupLists().Get(0)->node)->text, "Group List1");
  EXPECT_EQ(project.records.Groups(0).Count(), 1);
}

// The manager route: a module found at the rack and slot keeps the name it
// has when the module sends none; a new one gets its default.
TEST(ManagerUploadNames, AModuleWithoutANameKeepsTheNameItHas) {
  blxtest::RouteProject project(blx::kOrunel);
  project.records.comm[blx::kAutoRetry] = 2;
  project.records.comm[blx::kTimeout] = 500;
  ASSERT_TRUE(project.edits.AddModule());
  project.records.Modules().Get(0)->Rack = 1;
  project.records.Modules().Get(0)->Slot = 4;
  ASSERT_TRUE(project.records.Modules().Rename(0, "Pump A"));
  blxtest::FakeManagerLink link;
  link.Put(4, 0, Bytes(256, 0));
  blx::ManagerRoute t(project, link);
  ASSERT_TRUE(t.UploadModuleParamsByManager(5, 1, 1, 4));
  ASSERT_EQ(project.records.Modules().Count(), 1);
  EXPECT_EQ(project.records.Modules().Name(0), "Pump A");
  EXPECT_EQ(blx::FieldText(project.records.Modules().Get(0)->Name), "Pump A");
  // Another slot: a new module under its default name.
  ASSERT_TRUE(t.UploadModuleParamsByManager(5, 1, 1, 6));
  ASSERT_EQ(project.records.Modules().Count(), 2);
  EXPECT_EQ(project.records.Modules().Name(1), "BLX Device1");
  // The map at rack 1, slot 4 and a new item set on its COM1 keep their names too.
  project.records.BACnets().Get(0)->Rack = 1;
  project.records.BACnets().Get(0)->Slot = 4;
  const std::string mapName = project.records.BACnets().Name(0);
  ASSERT_FALSE(mapName.empty());
  ASSERT_TRUE(t.UploadBacnetByManager(5, 1, 1, 4));
  EXPECT_EQ(project.records.BACnets().Name(0), mapName);
  ASSERT_TRUE(t.UploadModAdvByManager(5, 1, 1, 4, 1));
  ASSERT_EQ(project.records.ModbusAdvances().Count(), 1);
  EXPECT_EQ(project.records.ModbusAdvances().Name(0), "Modbus1");
}

}  // namespace
