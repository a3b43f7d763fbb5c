#include "support/rich_project.h"

namespace blxtest {

std::string FullName(char c) { return std::string(1, c) + std::string(31, 'x'); }

void BuildRichProject(blx::CBrellixDoc& doc) {
  using namespace blx;
  doc.Edits().AddModule();
  doc.Edits().AddModule();
  BLXCOM* m = doc.Records().GetModule(0);
  SetFieldText(m->Name, FullName('M'), 32);
  m->Rack = 1;
  m->Slot = 2;
  m->SyncId = 0x1234;
  m->reserved = {1, -2, 3};
  for (int w = 112; w < 128; ++w) m->params.SetWord(w, static_cast<std::uint16_t>(0xA000 + w));
  m->params.SetDWord(110, 0xDEADBEEF);

  doc.Edits().AddGroupList();
  GroupList* gl = doc.Records().GetGroupList(0);
  SetFieldText(gl->Name, FullName('L'), 32);
  gl->spare = {5, 6, 7, 8};
  gl->spareWord = 0xBEEF;
  doc.Edits().AddGroup(0);
  doc.Edits().AddGroup(0);
  for (int c = 0; c < 3; ++c) doc.Edits().AddCommand(0, 0);
  doc.Edits().AddPacket(0, 0, 1);
  doc.Edits().AddPacket(0, 0, 2);
  CmdStru* cmd = doc.Records().GetCommand(0, 0, 0);
  cmd->SendPacket = 1;
  cmd->RecvPacket = 1;
  cmd->SuccessGoto = 3;
  cmd->SuccessAction = 1;
  cmd->spare = 9;
  PacketMsg* item = doc.Edits().AddPacketItem(0, 0, 1, 0);
  item->ItemClass = 1;
  item->ItemFormat = 1;
  item->Data = {0x01, 0xAB, 0x7F};
  item->DataLength = 3;
  item = doc.Edits().AddPacketItem(0, 0, 2, 0);
  item->ItemClass = 2;
  item->ItemFormat = 4;
  item->Data = {13, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 10};
  item->DataLength = 14;
  item = doc.Edits().AddPacketItem(0, 0, 2, 0);
  item->ItemClass = 6;
  item->ItemFormat = 0x41;
  SetFieldText(doc.Records().GetPacket(0, 0, 1, 0)->Name, FullName('T'), 32);

  doc.Edits().AddSequence();
  doc.Edits().AddSequenceGroup(0, 1, 2);
  doc.Edits().AddSequenceGroup(0, 2, 0);
  Device* d = doc.Records().GetSequence(0);
  SetFieldText(d->GroupListName, FullName('L'), 32);
  d->Port = 2;
  d->spare = {1, 2, 3, 4};

  doc.Edits().AddModbusAdvance();
  for (int t = 0; t < 4; ++t) {
    doc.Edits().AddModbusAdvanceItem(0, t);
    doc.Edits().AddModbusAdvanceItem(0, t);
    doc.Records().SetModbusAdvanceItemDesc(0, t, 0, std::string(32, static_cast<char>('a' + t)));
  }
  doc.Records().GetModbusAdvance(0)->tables[1].rows[0].spare = 0x5555;

  doc.Edits().AddBACnetObject(0);
  doc.Edits().AddBACnetObject(0);
  doc.Records().SetBACnetObjectDesc(0, 0, std::string(32, 'D'));
  doc.Records().SetBACnetObjectDesc(0, 1, "A");
  doc.Records().GetBACnet(0)->rows[1].spare = {1, 2, 3, 4};
  doc.Records().GetBACnet(1)->Port = 2;
}

}  // namespace blxtest
