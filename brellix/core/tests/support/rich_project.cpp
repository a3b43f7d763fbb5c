/*
 * Fills a new document by adding records through the edits part and then fetching them by index
 * from the records part to set their fields. The order of the adds matters, because later calls
 * name earlier records by position: groups go into list 0, commands and packets into its group 0,
 * items into those packets. Return values are not checked, so the document must start out empty.
 */
#include "support/rich_project.h"

namespace blxtest {

std::string FullName(char c) { return std::string(1, c) + std::string(31, 'x'); }

void BuildRichProject(blx::CBrellixDoc& doc) {
  using namespace blx;
  doc.Parts().edits.AddModule();
  doc.Parts().edits.AddModule();
  BLXCOM* m = doc.Parts().records.Modules().Get(0);
  SetFieldText(m->Name, FullName('M'), 32);
  m->Rack = 1;
  m->Slot = 2;
  m->SyncId = 0x1234;
  m->reserved = {1, -2, 3};
  // Words 112 to 127 each get a value of their own, 0xA070 up to 0xA07F, so a word that is shifted
  // or swapped shows up in a comparison.
  for (int w = 112; w < 128; ++w) m->params.SetWord(w, static_cast<std::uint16_t>(0xA000 + w));
  m->params.SetDWord(110, 0xDEADBEEF);

  doc.Parts().edits.AddGroupList();
  GroupList* gl = doc.Parts().records.GroupLists().Get(0);
  SetFieldText(gl->Name, FullName('L'), 32);
  gl->spare = {5, 6, 7, 8};
  gl->spareWord = 0xBEEF;
  doc.Parts().edits.AddGroup(0);
  doc.Parts().edits.AddGroup(0);
  for (int c = 0; c < 3; ++c) doc.Parts().edits.AddCommand(0, 0);
  doc.Parts().edits.AddPacket(0, 0, 1);
  doc.Parts().edits.AddPacket(0, 0, 2);
  CmdStru* cmd = doc.Parts().records.Commands(0, 0).Get(0);
  cmd->SendPacket = 1;
  cmd->RecvPacket = 1;
  cmd->SuccessGoto = 3;
  cmd->SuccessAction = 1;
  cmd->spare = 9;
  PacketMsg* item = doc.Parts().edits.AddPacketItem(0, 0, 1, 0);
  item->ItemClass = 1;
  item->ItemFormat = 1;
  item->Data = {0x01, 0xAB, 0x7F};
  // Set by hand to the number of bytes listed above, so the two must change together.
  item->DataLength = 3;
  item = doc.Parts().edits.AddPacketItem(0, 0, 2, 0);
  item->ItemClass = 2;
  item->ItemFormat = 4;
  item->Data = {13, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 10};
  item->DataLength = 14;
  item = doc.Parts().edits.AddPacketItem(0, 0, 2, 0);
  item->ItemClass = 6;
  item->ItemFormat = 0x41;
  SetFieldText(doc.Parts().records.Packets(0, 0, 1).Get(0)->Name, FullName('T'), 32);

  doc.Parts().edits.AddSequence();
  doc.Parts().edits.AddSequenceGroup(0, 1, 2);
  doc.Parts().edits.AddSequenceGroup(0, 2, 0);
  Device* d = doc.Parts().records.Sequences().Get(0);
  SetFieldText(d->GroupListName, FullName('L'), 32);
  d->Port = 2;
  d->spare = {1, 2, 3, 4};

  doc.Parts().edits.AddModbusAdvance();
  for (int t = 0; t < 4; ++t) {
    doc.Parts().edits.AddModbusAdvanceItem(0, t);
    doc.Parts().edits.AddModbusAdvanceItem(0, t);
    // Only row 0 of the two rows is described, by 32 equal letters that tell the tables apart:
    // table 2 gets 32 times 'c'.
    doc.Parts().records.SetModbusAdvanceItemDesc(0, t, 0, std::string(32, static_cast<char>('a' + t)));
  }
  doc.Parts().records.ModbusAdvances().Get(0)->tables[1].rows[0].spare = 0x5555;

  doc.Parts().edits.AddBACnetObject(0);
  doc.Parts().edits.AddBACnetObject(0);
  doc.Parts().records.SetBACnetObjectDesc(0, 0, std::string(32, 'D'));
  doc.Parts().records.SetBACnetObjectDesc(0, 1, "A");
  doc.Parts().records.BACnets().Get(0)->rows[1].spare = {1, 2, 3, 4};
  doc.Parts().records.BACnets().Get(1)->Port = 2;
}

}  // namespace blxtest
