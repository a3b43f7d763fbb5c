#include "brellix/core/views/command_views.h"

#include <cstdio>
#include <cstdlib>

#include "brellix/core/views/item_list_view.h"

namespace blx::views {
namespace {

// An entry of a fixed list; a code past its end shows the code itself.
std::string Entry(const std::vector<std::string>& list, int code) {
  return code >= 0 && code < static_cast<int>(list.size()) ? list[code] : Format("%d", code);
}

std::string Action(const std::vector<std::string>& list, int action, int target) {
  if (action != 1) return Entry(list, action);
  char text[96];
  std::snprintf(text, sizeof text, "%s : %d", list[1].c_str(), target);
  return text;
}

// Packet number n of a name list: empty for 0 or an empty list, the number
// itself past the list's end.
std::string PacketName(const meStringArray& names, int number) {
  if (names.empty() || number == 0) return {};
  if (number > static_cast<int>(names.size())) return Format("%d", number);
  return names[number - 1];
}

}  // namespace

const std::vector<std::string>& CViewCommand::TypeChoices() {
  static const std::vector<std::string> list{"Send", "Receive", "Send & Receive"};
  return list;
}
const std::vector<std::string>& CViewCommand::TypeCells() {
  static const std::vector<std::string> list{"Send", "Receive", "Send && Receive"};
  return list;
}
const std::vector<std::string>& CViewCommand::SuccessActions() {
  static const std::vector<std::string> list{"Next", "Goto", "End"};
  return list;
}
const std::vector<std::string>& CViewCommand::FailActions() {
  static const std::vector<std::string> list{"Next", "Goto", "Abort"};
  return list;
}

std::vector<ColumnSpec> CViewCommand::Columns(CBrellixDoc& doc) {
  // The packet name lists are read on every refill and filled once here.
  doc.Names().FillPacketNameLists(doc.Selected().list, doc.Selected().item);
  return {{0, "*", 30},          {21, "Command No.", 95}, {24, "Command Type", 105}, {25, "Send Packet", 140},
          {26, "Recv Packet", 140}, {121, "Success", 70},  {122, "Fail", 70},         {29, "Retry", 65},
          {30, "Repeat", 65},     {31, "Send Wait", 75},   {32, "Timeout", 75}};
}

int CViewCommand::RecordCount(CBrellixDoc& doc) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  if (gl == -1 || g == -1) return -1;
  return doc.Records().GetCommandCount(gl, g);
}

bool CViewCommand::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  const CmdStru* c = doc.Records().GetCommand(doc.Selected().list, doc.Selected().item, i);
  if (!c) return false;
  cells = {NumberCell(c->CmdNo),
           {Entry(TypeCells(), c->CmdType)},
           {PacketName(doc.Names().TxPacketNames(), c->SendPacket)},
           {PacketName(doc.Names().RxPacketNames(), c->RecvPacket)},
           {Action(SuccessActions(), c->SuccessAction, c->SuccessGoto)},
           {Action(FailActions(), c->FailAction, c->FailGoto)},
           NumberCell(c->Retry),
           NumberCell(c->Repeat),
           NumberCell(c->SendWait),
           NumberCell(c->CmdTimeout)};
  return true;
}

bool CViewCommand::BelowLimit(CBrellixDoc& doc) { return RecordCount(doc) < 1000; }

void CViewCommand::MakeConsistent(CBrellixDoc& doc) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  doc.Records().RenumberCommands(gl, g);
  doc.Records().UpdateCommandJumps(gl, g);
}

void CViewCommand::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const int number = doc.Records().GetCommandNo(gl, g, d);
    int user = -1;
    for (int i = 0; i < doc.Records().GetCommandCount(gl, g) && user < 0; ++i)
      if (doc.Records().GetCommandJumpNo(gl, g, 1, i) == number || doc.Records().GetCommandJumpNo(gl, g, 2, i) == number) user = i;
    if (user >= 0) {
      const std::string label = UiTextOr(doc, 21, "Command No.");
      char first[128], second[128];
      std::snprintf(first, sizeof first, "%s: %d", label.c_str(), number);
      std::snprintf(second, sizeof second, "%s: %d", label.c_str(), user + 1);
      RefuseInUse(doc, first, second);
      break;
    }
    doc.Records().DeleteCommand(gl, g, d);
    ++removed;
  }
  MakeConsistent(doc);
}

void CViewCommand::Cut(CBrellixDoc& doc, const std::vector<int>& rows) {
  Copy(doc, rows);
  Delete(doc, rows);
  doc.Records().RenumberCommands(doc.Selected().list, doc.Selected().item);
}

int CViewCommand::Paste(CBrellixDoc& doc) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  doc.ClipboardCopies().PasteItems(ClipboardFormatName(kPasteCommand), gl, g, kPasteCommand);
  doc.Records().RenumberCommands(gl, g);
  doc.Records().ResolveCommandJumps(gl, g);
  doc.Records().UpdateCommandJumps(gl, g);
  return RecordCount(doc) - 1;
}

bool CViewCommand::Add(CBrellixDoc& doc) {
  return doc.Edits().AddCommand(doc.Selected().list, doc.Selected().item);
}

void CViewCommand::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  CmdParamResult result;
  if (!dialogs.CmdParam(gl, g, row, result)) return;
  const int success = static_cast<int>(std::strtol(result.successGoto.c_str(), nullptr, 10));
  const int fail = static_cast<int>(std::strtol(result.failGoto.c_str(), nullptr, 10));
  doc.Records().SetCommandPackets(gl, g, row, result.sendIndex, result.recvIndex);
  doc.Records().SetCommandJumps(gl, g, row, success, fail);
  doc.SetModifiedFlag();
}

int CViewCommand::Move(CBrellixDoc& doc, int command, int row) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  const int count = doc.Records().GetCommandCount(gl, g);
  if (row < 0 || row >= count) return -1;
  int to = row;
  switch (command) {
    case kCmdMoveUp: doc.Records().MoveItemUp(kMoveCommand, doc.Selected().list, doc.Selected().item, row, 0), to = row - 1; break;
    case kCmdMoveDown: doc.Records().MoveItemDown(kMoveCommand, doc.Selected().list, doc.Selected().item, row, 0), to = row + 1; break;
    case kCmdMoveTop: doc.Records().MoveItemToTop(kMoveCommand, doc.Selected().list, doc.Selected().item, row), to = 0; break;
    case kCmdMoveBottom: doc.Records().MoveItemToBottom(kMoveCommand, doc.Selected().list, doc.Selected().item, row), to = count - 1; break;
    default: return -1;
  }
  MakeConsistent(doc);
  return to;
}

// --- Packets

ViewTraits CViewPacket::Traits() const {
  if (m_kind == 1) return {9, 10105, 228, 10105, kPasteTxPacket};
  return {10, 10106, 229, 10106, kPasteRxPacket};
}

std::vector<ColumnSpec> CViewPacket::Columns(CBrellixDoc&) {
  return {{0, "*", 30},
          {209, "Packet No.", 75},
          m_kind == 1 ? ColumnSpec{33, "TXPacket Name", 190} : ColumnSpec{34, "RXPacket Name", 190},
          {35, "Packet View", 0, true}};
}

int CViewPacket::RecordCount(CBrellixDoc& doc) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  if (gl == -1 || g == -1) return -1;
  return doc.Records().GetPacketCount(gl, g, m_kind);
}

bool CViewPacket::Row(CBrellixDoc& doc, int i, std::vector<ListCell>& cells) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  const PacketHead* packet = doc.Records().GetPacket(gl, g, m_kind, i);
  if (!packet) return false;
  cells = {NumberCell(i + 1), {FieldText(packet->Name)}, {doc.Texts().FormatPacketView(gl, g, m_kind, i)}};
  return true;
}

bool CViewPacket::BelowLimit(CBrellixDoc& doc) { return RecordCount(doc) < 1000; }

void CViewPacket::Delete(CBrellixDoc& doc, const std::vector<int>& rows) {
  const int gl = doc.Selected().list, g = doc.Selected().item;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const int user = doc.Records().FindCommandByPacket(gl, g, m_kind, d + 1);
    if (user != -1) {
      RefuseInUse(doc, doc.Records().GetPacketName(gl, g, m_kind, d), Format("Command ID: %d", user));
      break;
    }
    doc.Records().DeletePacket(gl, g, m_kind, d);
    doc.Records().RenumberCommandPackets(gl, g, m_kind);
    ++removed;
  }
}

bool CViewPacket::Add(CBrellixDoc& doc) {
  return doc.Edits().AddPacket(doc.Selected().list, doc.Selected().item, m_kind);
}

void CViewPacket::Edit(CBrellixDoc& doc, int row, ViewDialogs& dialogs) {
  dialogs.PktParam(doc.Family(), row, m_kind);
  doc.SetModifiedFlag();
}

}  // namespace blx::views
