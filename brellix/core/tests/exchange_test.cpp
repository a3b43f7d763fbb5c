// The exchange file BLXProj.ini of a project: the writer and reader through
// a fixture PLC_Hw.ini, the Ilkara port modes on save, the exchange-folder
// import and the controller tool's project import.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "brellix/core/hardware_placement.h"
#include "support/exchange_fixture.h"
#include "support/rich_project.h"
#include "support/tool_hardware.h"

namespace blxtest {
namespace {

using namespace blx;

using ExchangeTest = ExchangeFixture;

// Two names lead to the exchange: the hardware file and BLXProj.ini. With neither set, the quiet
// writers just return false, while ExportProjectIni, which the user asks for, also reports it.
// Family 2 is used because its save would write port modes into a named hardware file, so the
// missing file at the end means something.
TEST_F(ExchangeTest, NothingIsWrittenWithoutNamedFiles) {
  auto doc = NewDoc(2);
  doc->SetExchangePending(true);
  EXPECT_FALSE(doc->Exchange().WriteDefaultProjectIni());
  EXPECT_FALSE(doc->WriteProjectIni());
  // WriteProjectIni returns false and still clears the flag: with no exchange file named there is
  // nothing left to wait for.
  EXPECT_FALSE(doc->ExchangePending());
  notifier.log.clear();
  EXPECT_FALSE(doc->ExportProjectIni());
  ASSERT_EQ(notifier.log.size(), 1u);
  // rfind with position 0 is a prefix test, so the reason that follows the file name may vary.
  EXPECT_EQ(notifier.log[0].rfind("file-error BLXProj.ini", 0), 0u);
  // A save says nothing and writes no hardware file.
  ASSERT_TRUE(doc->OnSaveDocument(TempPath("p.blx")));
  // The one entry is still the export's; the save added none.
  EXPECT_EQ(notifier.log.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(Hardware()));
  EXPECT_FALSE(std::filesystem::exists(Exchange()));
}

// Fills doc (Orunel) with records bound to rack 1 slot index 0 and 11, and
// unassigned ones.
void BindRichProject(CBrellixDoc& doc) {
  // Record Rack and Slot count from 1, while the file's section names take the rack from 1 and the
  // slot from 0. Rack 1 slot 1 is therefore SLOT10 and rack 1 slot 12 is SLOT111. The ids 17 and
  // 18 are the ones the fixture's hardware file gives these two slots.
  BuildRichProject(doc);
  BLXCOM* m = doc.Parts().records.Modules().Get(0);
  m->Rack = 1;
  m->Slot = 1;
  m->SyncId = 17;
  doc.Parts().records.Modules().Get(1)->Rack = 1;
  doc.Parts().records.Modules().Get(1)->Slot = 12;
  doc.Parts().records.Modules().Get(1)->SyncId = 18;
  BACnet* map = doc.Parts().records.BACnets().Get(0);
  map->Rack = 1;
  map->Slot = 1;
  map->SyncId = 17;
  GroupList* gl = doc.Parts().records.GroupLists().Get(0);
  gl->Rack = 1;
  gl->Slot = 1;
  gl->SyncId = 17;
  Device* d = doc.Parts().records.Sequences().Get(0);
  d->Rack = 1;
  d->Slot = 1;
  // The port picks the key group inside the slot's section: port 1 goes to the SeqCOM1 keys.
  d->Port = 1;
  d->SyncId = 17;
  // A second, unassigned list and sequence.
  doc.Parts().edits.AddGroupList();
  doc.Parts().edits.AddGroup(1);
  doc.Parts().edits.AddSequence();
  doc.Parts().edits.AddSequenceGroup(1, 1, 0);
  // The sequence keeps a rack, slot and id but gets no port. It must end up among the unassigned
  // ones with these values intact, which the round trip test looks for.
  doc.Parts().records.Sequences().Get(1)->Rack = 3;
  doc.Parts().records.Sequences().Get(1)->Slot = 4;
  doc.Parts().records.Sequences().Get(1)->SyncId = 99;
  // A sequence refers to its group list by name, so the list has to exist before this call.
  doc.Parts().records.SetSequenceGroupListName(1, doc.Parts().records.GroupLists().Name(1));
  doc.SetProjectName("Line 4");
  doc.SetProjectDescription("Bottling");
}

// The folder holds only the hardware file at first. The import creates BLXProj.ini from it, then
// reads that file back into records, so the checks cover three results: the records, the hardware
// table, which counts rack and slot from 0, and the text of the new file.
TEST_F(ExchangeTest, ImportOfAFreshFolderCreatesTheDefaultAndReadsOrunelSlots) {
  WriteHardware(kHardware);
  auto doc = NewDoc();  // family 0 until the file's block says Orunel
  doc->ImportExchangeFiles(Folder(), "x");
  EXPECT_EQ(doc->Family(), kOrunel);
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 2);
  ASSERT_EQ(doc->Parts().records.BACnets().Count(), 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->Rack, 1);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->Slot, 1);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->SyncId, 17);
  // The same four characters give two numbers: read as hex they are 16536 here, read as decimal
  // they are 4098 in the hardware table.
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->FwVersion, 0x4098u);  // copied as hex, read back as hex
  EXPECT_EQ(doc->Parts().records.Modules().Get(1)->Slot, 12);
  EXPECT_EQ(doc->Parts().records.BACnets().Get(1)->Slot, 12);
  EXPECT_EQ(doc->Hardware(0, 0).fwVersion, 4098);    // the table reads it as decimal
  EXPECT_EQ(doc->Hardware(0, 11).syncId, 18);
  EXPECT_EQ(doc->Hardware(0, 1).used, 0);            // 5842 is no BLX module
  EXPECT_EQ(doc->ProjectName(), "Untitled");
  // Slot index 11 of rack 1 has the section SLOT111, formed by putting the index straight after
  // the rack number.
  CIni ex(Exchange());
  EXPECT_EQ(ex.GetString("SLOT10", "MODULE_ID"), "0x5841");
  EXPECT_EQ(ex.GetString("SLOT10", "SYNCH_ID"), "17");
  EXPECT_EQ(ex.GetString("SLOT10", "FWVER"), "4098");
  EXPECT_EQ(ex.GetString("SLOT111", "MODULE_ID"), "0x15841");
  // Link fields from [COM_MAN].
  EXPECT_EQ(shell.linkText, "Drv, [Ethernet]");
  const CommParam& c = doc->Parts().records.comm;
  EXPECT_EQ(c[kCommType], 1);
  // The address is packed with its first part in the top byte, so 0x0A000007 is 10.0.0.7.
  EXPECT_EQ(static_cast<std::uint32_t>(c[kIPAddr]), 0x0A000007u);
  EXPECT_EQ(c[kIPPort], 5020);
  EXPECT_EQ(c[kComPortNum], 4);
  EXPECT_EQ(c[kSlaveID], 2);
  EXPECT_EQ(c[13], 9);
}

// Three documents share one folder. The first import creates the file, the second document writes
// a full project into it, and the third reads that project and writes it again. Anything lost or
// reordered on the way in shows as a difference between the two texts.
TEST_F(ExchangeTest, WriteReadWriteGivesTheSameFile) {
  WriteHardware(kHardware);
  auto prep = NewDoc();
  prep->ImportExchangeFiles(Folder(), "x");  // default text, identities, link fields
  auto first = NewDoc(1);
  BindRichProject(*first);
  first->Parts().records.comm = prep->Parts().records.comm;  // as every import sets them
  // A document that did not come from an import has no file names yet, and WriteProjectIni returns
  // false without them.
  first->Exchange().SetExchangeFiles(Hardware(), Exchange());
  first->SetExchangePending(true);
  ASSERT_TRUE(first->WriteProjectIni());
  EXPECT_FALSE(first->ExchangePending());
  const std::string written = ReadText(Exchange());
  CIni ex(Exchange());
  EXPECT_EQ(ex.GetString("PRJ_DATA", "ProjectName"), "Line 4");
  // The module image is 256 bytes written as two hex digits each, hence 512 characters.
  EXPECT_EQ(ex.GetString("SLOT10", "BLXCOM").size(), 512u);
  EXPECT_EQ(ex.GetString("SLOT111", "GrpListCnt"), "");   // no list there: deleted
  EXPECT_EQ(ex.GetString("SLOT10", "SeqCOM1GrplName"), FullName('L'));
  // Only the sequence without a port counts here. Numbering starts again at 0 in this section, so
  // SeqList0 is the document's sequence 1.
  EXPECT_EQ(ex.GetString("UndefSeqList", "SeqListCnt"), "1");
  EXPECT_EQ(ex.GetString("UndefSeqList", "SeqList0Rack"), "3");
  EXPECT_EQ(ex.GetString("UndefSeqList", "SeqList0SynchID"), "99");
  EXPECT_EQ(ex.GetString("UndefGrpList", "GrpListCnt"), "1");
  // Orunel writes no port modes.
  EXPECT_FALSE(CIni(Hardware()).IsKeyExist("SLOT10", "PORT_SLAVE1"));

  auto second = NewDoc(1);
  second->ImportExchangeFiles(Folder(), "x");
  // The file already existed, so this import had no defaults to add. Checking the text now keeps a
  // change made by reading apart from one made by the later write.
  EXPECT_EQ(ReadText(Exchange()), written);  // the import itself changed nothing
  ASSERT_EQ(second->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(second->Parts().records.Modules().Name(0), FullName('M'));
  EXPECT_EQ(second->Parts().records.Modules().Get(0)->params, first->Parts().records.Modules().Get(0)->params);
  EXPECT_EQ(second->Parts().records.GetBACnetObjectCount(0), 2);
  EXPECT_EQ(second->Parts().records.GetBACnetObjectDesc(0, 0), std::string(32, 'D'));
  EXPECT_EQ(second->Parts().records.BACnets().Get(0)->rows[1].spare, (std::array<std::uint16_t, 4>{1, 2, 3, 4}));
  ASSERT_EQ(second->Parts().records.GroupLists().Count(), 2);
  EXPECT_EQ(second->Parts().records.GroupLists().Get(0)->Slot, 1);
  EXPECT_EQ(second->Parts().records.Groups(0).Count(), 2);
  EXPECT_EQ(second->Parts().records.Commands(0, 0).Count(), 3);
  // Slot records come in before the unassigned ones, which is also their order in the first
  // document, so the indexes below match on both sides.
  ASSERT_EQ(second->Parts().records.Sequences().Count(), 2);
  EXPECT_EQ(second->Parts().records.Sequences().Get(0)->Port, 1);
  EXPECT_EQ(second->Parts().records.Sequences().Get(1)->Port, 0);
  EXPECT_EQ(second->Parts().records.Sequences().Get(1)->SyncId, 99);
  EXPECT_EQ(second->ProjectName(), "Line 4");
  EXPECT_EQ(second->ProjectDescription(), "Bottling");
  ASSERT_TRUE(second->WriteProjectIni());
  EXPECT_EQ(ReadText(Exchange()), written);
}

// The export writes BLXProj.ini once, whatever number of keys it sets: each
// rewrite was one more rename into the tool's folder (and one more wait for
// the file's lock).
TEST_F(ExchangeTest, TheExportWritesTheExchangeFileOnce) {
  WriteHardware(kHardware);
  auto prep = NewDoc();
  prep->ImportExchangeFiles(Folder(), "x");
  auto doc = NewDoc(1);
  BindRichProject(*doc);
  doc->Parts().records.comm = prep->Parts().records.comm;
  doc->Exchange().SetExchangeFiles(Hardware(), Exchange());
  // The watch starts only after the import, which creates BLXProj.ini itself and would otherwise
  // be counted. Nonblocking mode lets the read loop end once the queue is empty; a blocking read
  // would hang there.
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // A file replaced by renaming a finished copy over it shows up as a move into the folder, so one
  // such event stands for one rewrite.
  ASSERT_GE(::inotify_add_watch(watch, Folder().c_str(), IN_MOVED_TO), 0);
  ASSERT_TRUE(doc->ExportProjectIni());
  int renames = 0;
  // The buffer is aligned for inotify_event because its bytes are read through a pointer to that
  // type. One read can return many events.
  alignas(inotify_event) char buffer[65536];
  for (ssize_t n; (n = ::read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->len > 0 && std::string(e->name) == "BLXProj.ini") ++renames;
      // Events vary in length: a fixed header, then len bytes of name including its padding.
      // Stepping by the header size alone would land inside the name.
      p += sizeof(inotify_event) + e->len;
    }
  }
  ::close(watch);
  EXPECT_EQ(renames, 1);
  // One rename is not enough by itself. A value from the project data and one from the unassigned
  // lists show that the single write carried both.
  EXPECT_EQ(CIni(Exchange()).GetString("PRJ_DATA", "ProjectName"), "Line 4");
  EXPECT_EQ(CIni(Exchange()).GetString("UndefSeqList", "SeqListCnt"), "1");
}

// The first write fills SLOT10; then the records bound to it are removed and the file is written
// again over the old content. The second write has to clear what the first one left, not just skip
// the slot.
TEST_F(ExchangeTest, DeletedModuleEmptiesItsSlot) {
  WriteHardware(kHardware);
  NewDoc()->ImportExchangeFiles(Folder(), "x");
  auto doc = NewDoc(1);
  BindRichProject(*doc);
  doc->Exchange().SetExchangeFiles(Hardware(), Exchange());
  doc->WriteProjectIni();
  // This comes before the deletes, while index 0 is still known to be the map bound to rack 1 slot
  // 1.
  doc->Parts().records.BACnets().Get(0)->ObjectCount = 0;
  doc->Parts().records.Modules().Delete(0);
  doc->Parts().records.GroupLists().Delete(0);
  doc->Parts().records.Sequences().Delete(0);
  doc->WriteProjectIni();
  CIni ex(Exchange());
  // A missing key also reads as an empty string, so the key's presence is tested apart from its
  // value: the module image stays as an empty entry, while the counts and list names go
  // altogether.
  EXPECT_TRUE(ex.IsKeyExist("SLOT10", "BLXCOM"));
  EXPECT_EQ(ex.GetString("SLOT10", "BLXCOM"), "");
  for (const char* key : {"BACnetCnt", "BACnetDescCnt", "GrpListCnt", "SeqCOM1Cnt", "SeqCOM1GrplName"})
    EXPECT_FALSE(ex.IsKeyExist("SLOT10", key)) << key;
}

// For this family OnSaveDocument also writes port keys into the hardware file. The mode comes from
// the module's protocol words, the slave mark from the item sets bound to the port, so the two can
// differ for one port.
TEST_F(ExchangeTest, IlkaraWritesPortModesOnSave) {
  WriteHardware(kHardware);
  auto doc = NewDoc(2);
  doc->Parts().edits.AddModule();
  doc->Parts().edits.AddModule();
  doc->Parts().records.Modules().Get(0)->Rack = 1;
  doc->Parts().records.Modules().Get(0)->Slot = 1;
  doc->Parts().records.Modules().Get(0)->params.SetWord(kCom1Protocol, 0);
  doc->Parts().records.Modules().Get(0)->params.SetWord(kCom2Protocol, 3);  // a fourth protocol: no key
  doc->Parts().edits.AddModbusAdvance();
  ModAdv* set = doc->Parts().records.ModbusAdvances().Get(0);
  // The set is bound to the first module's second port, so only PORT_SLAVE2 of SLOT10 is expected
  // to be 1.
  set->Rack = 1;
  set->Slot = 1;
  set->Port = 2;
  doc->Parts().edits.AddModbusAdvanceItem(0, 3);
  doc->Parts().records.FillModbusAdvanceEnable(0, 3, 1);
  // With an empty exchange name only the hardware file can be written, and the test ends by
  // checking that no BLXProj.ini appeared.
  doc->Exchange().SetExchangeFiles(Hardware(), "");
  ASSERT_TRUE(doc->OnSaveDocument(TempPath("p.blx")));
  CIni hw(Hardware());
  EXPECT_EQ(hw.GetString("SLOT10", "PORT_MODE1"), "MODBUS");
  EXPECT_FALSE(hw.IsKeyExist("SLOT10", "PORT_MODE2"));
  EXPECT_EQ(hw.GetString("SLOT10", "PORT_SLAVE1"), "0");
  // The slave mark is written even though the same port got no mode key.
  EXPECT_EQ(hw.GetString("SLOT10", "PORT_SLAVE2"), "1");
  // No module at slot 11 (index 11): modes unwritten, slaves "0".
  EXPECT_FALSE(hw.IsKeyExist("SLOT111", "PORT_MODE1"));
  EXPECT_EQ(hw.GetString("SLOT111", "PORT_SLAVE1"), "0");
  // SLOT11 is rack 1 slot index 1, not to be confused with SLOT111. The hardware table does not
  // count its module as a BLX one, so it gets no port keys.
  EXPECT_FALSE(hw.IsKeyExist("SLOT11", "PORT_SLAVE1"));
  EXPECT_FALSE(std::filesystem::exists(Exchange()));
}

// A module image longer than the block is cut to it and read.
TEST_F(ExchangeTest, AnOverlongModuleImageIsCutToTheBlock) {
  WriteHardware(kHardware);
  NewDoc()->ImportExchangeFiles(Folder(), "x");
  // 600 digits make 300 bytes, of which 256 are kept; the last one kept, at index 255, is 0xCC.
  CIni(Exchange()).WriteString("SLOT10", "BLXCOM", std::string(600, 'c'));  // over 512 digits: first 256 bytes
  auto doc = NewDoc();
  doc->ImportExchangeFiles(Folder(), "x");
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->params.bytes[255], 0xCC);
}

// An exchange file with an image that does not read is refused whole,
// wherever the image stands (the first slot, the last one, the unassigned
// lists after them): the open project, its tree, its modified flag, its
// window and its hardware table stay as they were, and the user is told.
TEST_F(ExchangeTest, AnImageThatDoesNotReadRefusesTheWholeImport) {
  // Each case damages one image in an otherwise good file and, where the image belongs to a
  // counted list, sets the count to one as well, so that the section claims the broken entry.
  struct Case {
    const char* name;
    std::function<void(CIni&)> spoil;
  } cases[] = {
      {"module image of the first slot", [](CIni& ex) { ex.WriteString("SLOT10", "BLXCOM", "0g"); }},
      {"BACnet map claiming 257 objects",
       [](CIni& ex) {
         // 64 digits fill the first 32 bytes; the next two are 01 01, which is 257 in either byte
         // order.
         ex.WriteInt("SLOT10", "BACnetCnt", 1);
         ex.WriteString("SLOT10", "BACnet_0", std::string(64, '0') + "0101");
       }},
      {"group list cut short",
       [](CIni& ex) {
         ex.WriteInt("SLOT10", "GrpListCnt", 1);
         ex.WriteString("SLOT10", "GrpList_0", "00000010ffff");
       }},
      {"sequence of the last slot",
       [](CIni& ex) {
         ex.WriteInt("SLOT111", "SeqCOM1Cnt", 1);
         ex.WriteString("SLOT111", "SeqCOM1_0", "01");
       }},
      {"unassigned group list",
       [](CIni& ex) {
         ex.WriteInt("UndefGrpList", "GrpListCnt", 1);
         ex.WriteInt("UndefGrpList", "GrpList0Cnt", 1);
         ex.WriteString("UndefGrpList", "GrpList0_0", "00000010ffff");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh default file; otherwise the damage of an earlier case would
    // still be there and cause the refusal.
    std::filesystem::remove_all(Folder());
    WriteHardware(kHardware);
    NewDoc()->ImportExchangeFiles(Folder(), "x");
    CIni ex(Exchange());
    c.spoil(ex);
    auto doc = NewDoc(1);
    BuildRichProject(*doc);
    // A recognisable value in the table shows whether the refused import reset or refilled it.
    doc->Parts().hw.rackTypes[0] = 7;
    doc->SetModifiedFlag(false);
    // The saved bytes stand for the whole project, so a partly applied import shows up whichever
    // record it touched.
    const auto bytes = doc->SaveToBytes();
    const std::string treeBefore = tree.Dump();
    const auto hardware = doc->Parts().hw.rackTypes;
    shell.views.clear();
    notifier.log.clear();
    doc->ImportExchangeFiles(Folder(), "x");
    EXPECT_EQ(doc->SaveToBytes(), bytes);
    EXPECT_EQ(tree.Dump(), treeBefore);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->ExchangePending());
    EXPECT_TRUE(shell.views.empty());
    EXPECT_EQ(doc->Parts().hw.rackTypes, hardware);
    // The document must not take over the refused file's path either, or a later write would go to
    // it.
    EXPECT_TRUE(doc->Parts().hw.exchangeIni.GetPathName().empty());
    ASSERT_EQ(notifier.log.size(), 1u);
    EXPECT_EQ(notifier.log[0].rfind("file-error " + Exchange(), 0), 0u) << notifier.log[0];
  }
}

// Two steps that follow a hardware change are tested directly on the tables: placing records by
// their id, then dropping those whose id the hardware no longer has. The records start at rack 1
// slot 3 and must follow id 40 to rack 2 slot 1.
TEST_F(ExchangeTest, PlaceBySyncIdMovesEveryRecordAndRemovalKeepsConfiguredIds) {
  auto doc = NewDoc(1);
  doc->Parts().edits.AddModule();
  doc->Parts().edits.AddGroupList();
  doc->Parts().edits.AddSequence();
  doc->Parts().edits.AddSequence();
  doc->Parts().edits.AddModbusAdvance();
  // The record types are separate but share these field names, so a generic lambda serves them
  // all.
  const auto bind = [](auto* r) {
    r->Rack = 1;
    r->Slot = 3;
    r->SyncId = 40;
  };
  bind(doc->Parts().records.Modules().Get(0));
  bind(doc->Parts().records.BACnets().Get(0));
  bind(doc->Parts().records.GroupLists().Get(0));
  bind(doc->Parts().records.Sequences().Get(0));
  bind(doc->Parts().records.Sequences().Get(1));
  bind(doc->Parts().records.ModbusAdvances().Get(0));
  doc->Parts().records.Sequences().Get(0)->Port = 1;
  doc->Parts().records.Sequences().Get(1)->Port = 2;
  doc->Parts().records.ModbusAdvances().Get(0)->Port = 1;
  doc->Parts().slots.ResetHardwareTable();
  // The table counts from 0: entry 1 is rack 2, and Hardware(1, 0) is its slot 1. The rack needs a
  // type to count as known in the removal below.
  doc->Parts().hw.rackTypes[1] = 3;
  doc->Hardware(1, 0) = {1, 0, 40, 0x1001, 0x5841};
  PlaceBySyncId(doc->Parts().records, doc->Parts().edits, doc->Parts().hw, 40, 2, 1);
  // An id the records already hold moves its module; it does not add a second one.
  EXPECT_EQ(doc->Parts().records.Modules().Count(), 1);
  for (auto [rack, slot] :
       {std::pair{doc->Parts().records.Modules().Get(0)->Rack, doc->Parts().records.Modules().Get(0)->Slot},
        {doc->Parts().records.BACnets().Get(0)->Rack, doc->Parts().records.BACnets().Get(0)->Slot},
        {doc->Parts().records.GroupLists().Get(0)->Rack, doc->Parts().records.GroupLists().Get(0)->Slot},
        {doc->Parts().records.Sequences().Get(0)->Rack, doc->Parts().records.Sequences().Get(0)->Slot},
        {doc->Parts().records.Sequences().Get(1)->Rack, doc->Parts().records.Sequences().Get(1)->Slot},
        {doc->Parts().records.ModbusAdvances().Get(0)->Rack, doc->Parts().records.ModbusAdvances().Get(0)->Slot}}) {
    EXPECT_EQ(rack, 2);
    EXPECT_EQ(slot, 1);
  }
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->FwVersion, 0x1001u);

  // A new id adds a module (Model by the slot's id) with its map.
  doc->Hardware(1, 1) = {1, 0, 41, 0x1002, 0x5842};
  PlaceBySyncId(doc->Parts().records, doc->Parts().edits, doc->Parts().hw, 41, 2, 2);
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(1)->Model, 1);
  EXPECT_EQ(doc->Parts().records.BACnets().Get(1)->SyncId, 41);

  // Id 0 survives while a known rack has an empty slot; 41 is gone from the table.
  doc->Parts().edits.AddGroupList();
  // Clearing this entry does two jobs: id 41 is no longer in the table, so its module goes, and
  // rack 2 gains the empty slot that lets the new list with id 0 stay.
  doc->Hardware(1, 1) = {};
  RemoveItemsNotInHardware(doc->Parts().records, doc->Parts().slots);
  EXPECT_EQ(doc->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(doc->Parts().records.GroupLists().Count(), 2);
  EXPECT_EQ(doc->Parts().records.Sequences().Count(), 2);
  EXPECT_EQ(doc->Parts().records.ModbusAdvances().Count(), 1);
}

// Line.blx holds the records and Line.ini the hardware, matched by id. Id 40 moves from rack 1
// slot 3 to SLOT20, which is rack 2 slot 1; id 41 is new and is added; id 77 is absent and is
// removed. Two modules remain.
TEST_F(ExchangeTest, ToolProjectImportMovesAddsAndRemoves) {
  auto saved = NewDoc(1);
  saved->Parts().edits.AddModule();
  saved->Parts().edits.AddModule();
  saved->Parts().records.Modules().Get(0)->Rack = 1;
  saved->Parts().records.Modules().Get(0)->Slot = 3;
  saved->Parts().records.Modules().Get(0)->SyncId = 40;
  saved->Parts().records.Modules().Get(1)->SyncId = 77;  // no longer in the hardware
  ASSERT_TRUE(saved->OnSaveDocument(Folder() + "/Line.blx"));
  WriteText(Folder() + "/Line.ini",
            "[HW_CFG]\r\nRACK_ID1=0\r\nRACK_ID2=3\r\n[SLOT20]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=40\r\n"
            "CURRENT_FW_VERSION=4100\r\n[SLOT21]\r\nMODULE_ID=0x02000401\r\nSYNCH_ID=41\r\n"
            "[COM_MAN]\r\nDRIVER_NAME=Drv\r\nCON_INTERFACE=2\r\nCOM_NUM=7\r\n");
  auto doc = NewDoc(1);
  doc->ImportHardwareConfig(Folder(), "Line");
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->SyncId, 40);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->Rack, 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->Slot, 1);
  // CURRENT_FW_VERSION is read as decimal, unlike FWVER in the exchange file, which fills the same
  // field as hex.
  EXPECT_EQ(doc->Parts().records.Modules().Get(0)->FwVersion, 4100u);
  EXPECT_EQ(doc->Parts().records.Modules().Get(1)->SyncId, 41);
  EXPECT_EQ(doc->ProjectName(), "Line");
  // This import puts the space before the comma; the exchange folder import puts it after.
  EXPECT_EQ(shell.linkText, "Drv ,[USB: COM7]");

  // A project file that does not load (not a project; cut short) ends the
  // import: the open project keeps its name, records and link.
  std::ifstream in(Folder() + "/Line.blx", std::ios::binary);
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second content begins as a real project and breaks off halfway, so loading fails after
  // some of it has been read.
  for (const std::string& content : {std::string("not a project"), whole.substr(0, whole.size() / 2)}) {
    SCOPED_TRACE(content.size());
    WriteText(Folder() + "/Line.blx", content);
    auto open = NewDoc(1);
    open->SetProjectName("Kept");
    ASSERT_TRUE(open->Parts().edits.AddModule());
    open->Parts().records.Modules().Get(0)->Rack = 3;
    open->Parts().records.Modules().Get(0)->Slot = 2;
    // Id 77 is not in Line.ini, so the module would be removed if the import went on to the
    // hardware step after the failed load.
    open->Parts().records.Modules().Get(0)->SyncId = 77;
    shell.linkText = "before";
    notifier.log.clear();
    open->ImportHardwareConfig(Folder(), "Line");
    EXPECT_EQ(notifier.log.size(), 1u);
    EXPECT_EQ(open->ProjectName(), "Kept");
    ASSERT_EQ(open->Parts().records.Modules().Count(), 1);
    EXPECT_EQ(open->Parts().records.Modules().Get(0)->SyncId, 77);
    EXPECT_EQ(open->Parts().records.Modules().Get(0)->Rack, 3);
    EXPECT_EQ(shell.linkText, "before");
  }
}

// A named node takes the link from the node list: the manager fields of its
// [COM_MAN] and the address of the node's own section, always Ethernet.
TEST_F(ExchangeTest, NodeListGivesTheLinkOfTheNamedNode) {
  WriteText(Folder() + "/Cell.ini",
            "[HW_CFG]\r\nRACK_ID1=0\r\n[PRJ_DATA]\r\nPROJECT_NAME=Cell\r\n"
            "[COM_MAN]\r\nDRIVER_NAME=Hw\r\nCON_INTERFACE=1\r\nCOM_NUM=9\r\nTARGET_IP=10.1.1.1\r\n");
  // The two [COM_MAN] sections differ in driver, port and address, so each expected value shows
  // which file it came from.
  const std::string nodes = Folder() + "/EIPNodeList.ini";
  WriteText(nodes,
            "[COM_MAN]\r\nDRIVER_ID=4\r\nTARGET_PORT=5021\r\nCOM_NUM=2\r\nTARGET_STATION=6\r\n"
            "DRIVER_NAME=EipDrv\r\n[Node_3]\r\nIP=192.168.10.3\r\n");
  struct Case {
    const char* section;
    const char* linkText;
    std::int32_t commType, ip, port, station, driverId;
  };
  const Case cases[] = {
      {"Node_3", "EipDrv ,[Ethernet]", 1, static_cast<std::int32_t>(0xC0A80A03), 5021, 6, 4},
      // A node the list does not hold: no address.
      {"Node_9", "EipDrv ,[Ethernet]", 1, -1, 5021, 6, 4},
      // No node named: the tool's own [COM_MAN] as before.
      {"", "Hw ,[RS232: COM9]", 0, 0x0A010101, 502, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    auto doc = NewDoc(1);
    // A link type that no case expects, so a type left unset would be noticed.
    doc->Parts().records.comm[kCommType] = 5;
    doc->Import().nodeListPath = nodes;
    doc->Import().nodeSection = c.section;
    doc->ImportHardwareConfig(Folder(), "Cell");
    EXPECT_EQ(shell.linkText, c.linkText);
    EXPECT_EQ(doc->Parts().records.comm[kCommType], c.commType);
    EXPECT_EQ(doc->Parts().records.comm[kIPAddr], c.ip);
    EXPECT_EQ(doc->Parts().records.comm[kIPPort], c.port);
    EXPECT_EQ(doc->Parts().records.comm[kSlaveID], c.station);
    EXPECT_EQ(doc->Parts().records.comm[kDriverID], c.driverId);
  }
  // Without a driver name the node list gives UI text 189 and keeps the link type.
  WriteText(nodes, "[Node_3]\r\nIP=192.168.10.3\r\n");
  notifier.uiTexts[189] = "No driver";
  auto doc = NewDoc(1);
  doc->Parts().records.comm[kCommType] = 5;
  doc->Import().nodeListPath = nodes;
  doc->Import().nodeSection = "Node_3";
  doc->ImportHardwareConfig(Folder(), "Cell");
  EXPECT_EQ(shell.linkText, "No driver");
  EXPECT_EQ(doc->Parts().records.comm[kCommType], 5);
  // The tool's own [COM_MAN] does not step in when the node list has no driver: it says COM9, and
  // the port number here is 1.
  EXPECT_EQ(doc->Parts().records.comm[kComPortNum], 1);
}

// The import mode names the project file after the tool's PROJECT_NAME and
// the project after UI text 49.
TEST_F(ExchangeTest, ImportModeTakesTheToolsProjectName) {
  WriteText(Folder() + "/Tool.ini", "[HW_CFG]\r\nRACK_ID1=0\r\n[PRJ_DATA]\r\nPROJECT_NAME=Plant\r\n");
  notifier.uiTexts[49] = "Imported";
  auto doc = NewDoc(1);
  doc->Import().importMode = true;
  doc->ImportHardwareConfig(Folder(), "Tool");
  EXPECT_TRUE(std::filesystem::exists(Folder() + "/Plant.blx"));
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/Tool.blx"));
  EXPECT_EQ(doc->ProjectName(), "Imported");

  // A name with a folder in it does not lead the project file out of the folder.
  for (const char* name : {"../Escaped", "sub\\Escaped"}) {
    WriteText(Folder() + "/Tool.ini",
              std::string("[HW_CFG]\r\nRACK_ID1=0\r\n[PRJ_DATA]\r\nPROJECT_NAME=") + name + "\r\n");
    auto other = NewDoc(1);
    other->Import().importMode = true;
    other->ImportHardwareConfig(Folder(), "Tool");
    EXPECT_TRUE(std::filesystem::exists(Folder() + "/Tool.blx")) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(Folder() + "/../Escaped.blx"));
}

}  // namespace
}  // namespace blxtest
