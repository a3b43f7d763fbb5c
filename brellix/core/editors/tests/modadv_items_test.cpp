// Modbus-advanced rows: data type lists, the cell texts of the item views
// and the wizard, the editor's texts both ways, and the range rules.
#include "brellix/core/editors/modadv_items.h"

#include "support/editor_fixture.h"

namespace blxtest {
namespace {

using namespace blx::editors;
using blx::editors::ItemTexts;  // not the project's item texts
using Strings = std::vector<std::string>;

// Builds a row from plain ints, narrowing each to its field's width. The slave address is
// zero-based, as stored, and digit is the leading figure of the six-digit form. The slave ID isn't
// set here.
blx::ModAdvItem Item(int master, int slave, int digit = 0, int length = 1, int flags = 0) {
  blx::ModAdvItem item;
  item.masterAddress = static_cast<std::uint16_t>(master);
  item.slaveAddress = static_cast<std::uint16_t>(slave);
  item.slaveArea = static_cast<std::uint8_t>(digit);
  item.length = static_cast<std::uint8_t>(length);
  item.conversion = static_cast<std::uint8_t>(flags);
  return item;
}

TEST(ModAdvItems, DeviceAndDataTypeLists) {
  EXPECT_EQ(DeviceTypeList(0).size(), 7u);
  EXPECT_EQ(DeviceTypeList(1).back(), "Orunel62BLX-7Q");
  EXPECT_EQ(DeviceTypeList(2).size(), 7u);
  // The last argument tells whether the module supports the extra read code. It adds a third entry
  // to the read tables of device 0, while the Write Word list stays at two.
  EXPECT_EQ(DataTypeList(kReadBit, 0, false), (Strings{"(0x01) Read Coils", "MODBUS 6 Digit"}));
  EXPECT_EQ(DataTypeList(kReadWord, 0, true),
            (Strings{"(0x03) Read Holding Registers", "MODBUS 6 Digit", "(0x04) Read Input Registers"}));
  EXPECT_EQ(DataTypeList(kWriteWord, 0, true),
            (Strings{"(0x06) Write Single Register, (0x10) Write Multiple registers", "MODBUS 6 Digit"}));
  // For the other devices the list depends on device and table: device 3 offers X for reading,
  // device 6 offers only M and Y for writing, and device 7 has M alone.
  EXPECT_EQ(DataTypeList(kReadBit, 3, true), (Strings{"M", "Y", "X"}));
  EXPECT_EQ(DataTypeList(kWriteBit, 6, false), (Strings{"M", "Y"}));
  EXPECT_EQ(DataTypeList(kReadBit, 7, false), (Strings{"M"}));
  EXPECT_EQ(DataTypeList(kReadWord, 8, false), (Strings{"D"}));
  // Device 0 stores its codes one above the list index, so index 1 is code 2 and code 3 is index
  // 2. For device 3 the index is the code. Mixing the two up would store a different data type
  // than the one picked.
  EXPECT_EQ(DataTypeCode(0, 1), 2);
  EXPECT_EQ(DataTypeCode(3, 1), 1);
  EXPECT_EQ(DataTypeIndex(0, 3), 2);
}

TEST(ModAdvItems, ReadCode3NeedsTheModulesFirmware) {
  struct Case {
    int series;
    SetModule module;
    bool offered;
  };
  // The lowest firmware depends on series and model: 0x104 and 0x102 for models 0 and 1 of series
  // 0, and 0x1010 for model 0 of series 1. Model 1 of series 1 is refused even at 0x2000, series 2
  // even at 0x9999, and a module that wasn't found whatever its firmware.
  const Case cases[] = {{0, {true, 0, 0x104}, true},   {0, {true, 0, 0x103}, false}, {0, {true, 1, 0x102}, true},
                        {0, {true, 1, 0x101}, false},  {1, {true, 0, 0x1010}, true}, {1, {true, 0, 0x100F}, false},
                        {1, {true, 1, 0x2000}, false}, {0, {false, 0, 0x999}, false}, {2, {true, 0, 0x9999}, false}};
  for (const Case& c : cases) EXPECT_EQ(SupportsReadCode3(c.series, c.module), c.offered) << c.module.firmware;
}

TEST(ModAdvItems, ItemViewCells) {
  struct Case {
    int series, table, row;
    blx::ModAdvItem item;
    ItemKind kind;
    int base;
    std::string master, slave, conversion, state;
  };
  // The kind pair is the data type code, then the device. Code 2 on device 0 gives six digits, so
  // digit 1 with address 9 reads 100010, while the same code on device 3 reads X0009. The state
  // cell counts 16 rows to a register: row 17 from base 516 is 516 + 17 / 16 = 517, bit 17 % 16 =
  // 1, hence D517.1.
  const Case cases[] = {
      {1, kReadWord, 0, Item(100, 5), {0, 7}, 516, "D00100", "D00005", "U16-", "D516.0"},
      {0, kReadWord, 0, Item(100, 5), {0, 3}, 516, "D0100", "D0005", "U16-", "D516.0"},
      {2, kReadWord, 0, Item(100, 5), {1, 0}, 516, "100", "H0005", "U16-", "D516.0"},
      {0, kReadBit, 0, Item(7, 9, 1), {2, 0}, 500, "M0007", "100010", "", "D500.0"},
      {0, kReadBit, 0, Item(7, 9, 1), {2, 3}, 500, "M0007", "X0009", "", "D500.0"},
      {0, kReadBit, 1, Item(7, 0x1F), {1, 0}, 500, "M0007", "H001F", "", "D500.1"},
      {0, kWriteBit, 2, Item(7, 0x1F), {1, 2}, 532, "M0007", "Y001F", "", "D532.2"},
      {0, kWriteWord, 17, Item(12, 0, 4), {2, 0}, 548, "D0012", "400001", "", "D549.1"},
      {0, kReadWord, 17, Item(12, 0xAB, 0, 1, 0x0F), {3, 0}, 516, "D0012", "H00AB", "S32-BWS", "D517.1"},
      {0, kReadWord, 0, Item(0, 0, 0, 1, 0x22), {1, 0}, 516, "D0000", "H0000", "U32F-", "D516.0"},
  };
  for (const Case& c : cases) {
    const ItemCells cells = ItemViewCells(c.series, c.table, c.row, c.item, c.kind, c.base);
    // The cells are joined into one string, so a failure prints the whole row and not just the
    // cell that differs.
    EXPECT_EQ(cells.master + "|" + cells.slave + "|" + cells.conversion + "|" + cells.state,
              c.master + "|" + c.slave + "|" + c.conversion + "|" + c.state);
  }
}

TEST(ModAdvItems, WizardCells) {
  const ItemCells read = WizardCells(kReadWord, 17, Item(12, 5), {0, 3}, 516);
  EXPECT_EQ(read.master + "|" + read.slave + "|" + read.state, "D0012|D0005|D517.1");
  // The wizard differs from the view in two cells. The state register is padded to four places, so
  // base 32 gives D0032.3, and a code 1 address on device 3 keeps the H prefix, where the view
  // prints a Y for device 2.
  const ItemCells write = WizardCells(kWriteBit, 3, Item(12, 0x1F), {1, 3}, 32);
  EXPECT_EQ(write.master + "|" + write.slave + "|" + write.state, "M0012|H001F|D0032.3");
  const ItemCells six = WizardCells(kWriteWord, 0, Item(1, 0, 4), {2, 0}, 548);
  EXPECT_EQ(six.slave, "400001");
}

TEST(ModAdvItems, EditorTextsBothWays) {
  // A Write Bit row of a Modbus device with code 2.
  ItemTexts t = ItemToTexts(0, kWriteBit, Item(20, 9, 1), {2, 0}, "Door");
  EXPECT_EQ(t.master, "0020");
  EXPECT_EQ(t.slave, "100010");
  EXPECT_EQ(t.dataType, 1);
  EXPECT_EQ(t.description, "Door");
  struct Case {
    std::string slave;
    int digit, address;
  };
  // The text is read as a number: the hundred-thousands figure is the area digit and the rest,
  // less 1, is the address. "10" therefore gives digit 0 and address 9. TextsToItem takes digit 4
  // even for a Write Bit table, because the range check is a separate step in CheckItemRanges.
  for (const Case& c : {Case{"100001", 1, 0}, Case{"10", 0, 9}, Case{"400010", 4, 9}}) {
    t.slave = c.slave;
    blx::ModAdvItem item;
    ItemKind kind;
    TextsToItem(kWriteBit, t, item, kind);
    EXPECT_EQ(item.slaveArea, c.digit) << c.slave;
    EXPECT_EQ(item.slaveAddress, c.address) << c.slave;
    EXPECT_EQ(kind.code, 2);
    EXPECT_EQ(item.masterAddress, 20);
  }
  // Word rows of series 1 hand "%05d"; codes 0 and 1 by their forms.
  EXPECT_EQ(ItemToTexts(1, kReadWord, Item(100, 7), {0, 7}, "").master, "00100");
  // The five places of series 1 apply to the master text only; the slave text comes out with four,
  // "0007".
  EXPECT_EQ(ItemToTexts(1, kReadWord, Item(100, 7), {0, 7}, "").slave, "0007");
  ItemTexts hex = ItemToTexts(0, kReadWord, Item(1, 0xAB, 0, 2, 0x13), {1, 0}, "");
  EXPECT_EQ(hex.slave, "00AB");
  EXPECT_EQ(hex.conversion, 0x13);
  // Code 1 of device 0 is read as hexadecimal, in lower case too, so "ffff" becomes 0xFFFF.
  hex.slave = "ffff";
  hex.conversion = 0x22;
  blx::ModAdvItem item;
  ItemKind kind;
  TextsToItem(kReadWord, hex, item, kind);
  EXPECT_EQ(item.slaveAddress, 0xFFFF);
  EXPECT_EQ(item.conversion, 0x22);
  EXPECT_EQ(item.length, 2);
  EXPECT_EQ(kind.code, 1);
  // Write tables keep their flags byte.
  item.conversion = 0x55;
  // The texts still carry conversion 0x22, yet the item keeps 0x55: only a Read Word table takes
  // the flags from the texts here.
  TextsToItem(kWriteWord, hex, item, kind);
  EXPECT_EQ(item.conversion, 0x55);
}

TEST(ModAdvItems, RangeRules) {
  // One call of CheckItemRanges per row. dataText is the data type as the list shows it and is
  // filled only for devices other than 0.
  struct Case {
    int series, type, table, device, dataType;
    std::string slaveId, length, master, slave, dataText;
    std::string failure;  // "message arg field text"; empty passes
  };
  // A range ends at start + length - 1, and that end must stay within the limit: 4095 with length
  // 1 passes, with length 2 it ends at 4096 and fails. Most failures hand back a zero text for the
  // field, but the master limit of series 1 words hands back 32767. Six-digit addresses run from 1
  // to 65536 after the leading figure, so 465536 and 300001 pass while 465537 and 300000 fail.
  const Case cases[] = {
      {0, 0, kReadBit, 0, 0, "0", "1", "0", "0000", "", ""},
      {0, 0, kReadBit, 0, 0, "256", "1", "0", "0000", "", "36  slaveid 1"},
      {0, 0, kReadBit, 0, 0, "1", "0", "0", "0000", "", "35  length 1"},
      {0, 0, kReadBit, 0, 0, "1", "101", "0", "0000", "", "35  length 1"},
      {0, 0, kReadBit, 0, 0, "1", "1", "4095", "0000", "", ""},
      {0, 0, kReadBit, 0, 0, "1", "2", "4095", "0000", "", "71 4095 master 0000"},
      {1, 0, kWriteBit, 0, 0, "1", "2", "8191", "0000", "", "71 8191 master 0000"},
      {0, 1, kReadWord, 0, 0, "1", "2", "9999", "0000", "", "57  master 0000"},
      {1, 0, kReadWord, 0, 0, "1", "2", "32767", "0000", "", "89 32767 master 32767"},
      {1, 0, kReadWord, 0, 0, "1", "1", "32767", "0000", "", ""},
      {0, 2, kReadWord, 0, 0, "1", "2", "9999", "0000", "", ""},
      {2, 0, kReadWord, 0, 0, "1", "1", "65535", "0000", "", ""},
      {2, 0, kReadWord, 0, 0, "1", "1", "65536", "0000", "", "89 65535 master 0000"},
      {0, 0, kReadBit, 1, 0, "1", "2", "0", "1279", "M", "66  slave 0000"},
      {0, 0, kReadBit, 4, 0, "1", "1", "0", "4095", "M", ""},
      {0, 0, kReadBit, 4, 0, "1", "2", "0", "4095", "M", "50  slave 0000"},
      {1, 0, kReadBit, 7, 0, "1", "2", "0", "8191", "M", "91 8191 slave 0000"},
      {0, 0, kReadWord, 1, 0, "1", "2", "0", "1311", "D", "67  slave 0000"},
      {0, 0, kReadWord, 5, 0, "1", "2", "0", "4999", "D", "68  slave 0000"},
      {0, 0, kReadWord, 6, 0, "1", "2", "0", "9999", "D", "49  slave 0000"},
      {1, 0, kReadWord, 8, 0, "1", "2", "0", "32767", "D", "90  slave 00000"},
      {0, 0, kReadBit, 0, 0, "1", "1", "0", "FFFF", "", ""},
      {0, 0, kReadBit, 0, 0, "1", "2", "0", "FFFF", "", "48  slave 0000"},
      {0, 0, kReadWord, 0, 1, "1", "1", "0", "465536", "", ""},
      {0, 0, kReadWord, 0, 1, "1", "1", "0", "465537", "", "56  slave 000000"},
      {0, 0, kReadWord, 0, 1, "1", "1", "0", "300000", "", "56  slave 000000"},
      {0, 0, kReadWord, 0, 1, "1", "1", "0", "300001", "", ""},
      {0, 0, kWriteBit, 0, 1, "1", "1", "0", "065536", "", ""},
      {0, 0, kWriteBit, 0, 1, "1", "1", "0", "065537", "", "54  slave 000000"},
      {0, 0, kReadBit, 0, 1, "1", "1", "0", "100001", "", ""},
      {0, 0, kReadBit, 0, 1, "1", "1", "0", "000000", "", "54  slave 000000"},
  };
  // Indexed by the failure's field value, so the order here must match the order of that enum.
  const char* const fields[] = {"slaveid", "length", "master", "slave"};
  for (const Case& c : cases) {
    ItemTexts t;
    t.slaveId = c.slaveId, t.length = c.length, t.master = c.master, t.slave = c.slave;
    t.device = c.device, t.dataType = c.dataType;
    const auto failure = CheckItemRanges(c.series, c.type, c.table, t, c.dataText);
    // Stays empty when the check passes, which is what an empty expected failure compares with. An
    // empty argument leaves two spaces in a row, as in "36  slaveid 1".
    std::string got;
    if (failure)
      got = std::to_string(failure->message) + " " + failure->argument + " " +
            fields[static_cast<int>(failure->field)] + " " + failure->text;
    EXPECT_EQ(got, c.failure) << c.series << " table " << c.table << " " << c.length << " " << c.master << " "
                              << c.slave;
  }
}

// A suite name of its own is needed because googletest doesn't allow TEST and TEST_F in one suite,
// and ModAdvItems already uses TEST.
class ModAdvSetModule : public EditorFixture {};

TEST_F(ModAdvSetModule, FoundByTheSetsPosition) {
  NewProject(0);
  ASSERT_TRUE(project->Parts().edits.AddModule());
  // The module is matched to the set by Slot, so both sides get 3. Model 1 with 0x102 is the
  // lowest firmware that passes for series 0, which shows that both values reach
  // SupportsReadCode3.
  project->Parts().records.Modules().Get(0)->Slot = 3;
  project->Parts().records.Modules().Get(0)->Model = 1;
  project->Parts().records.Modules().Get(0)->FwVersion = 0x102;
  blx::ModAdv set;
  set.Slot = 3;
  const SetModule found = FindSetModule(project->Parts().records, set);
  EXPECT_TRUE(found.found);
  EXPECT_EQ(found.model, 1);
  EXPECT_TRUE(SupportsReadCode3(0, found));
  // No module sits at position 4, so the result comes back with found false.
  set.Slot = 4;
  EXPECT_FALSE(FindSetModule(project->Parts().records, set).found);
}

}  // namespace
}  // namespace blxtest
