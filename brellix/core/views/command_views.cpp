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

std::vector<ColumnSpec> CViewCommand::Columns(ProjectParts& project) {
  // The packet name lists are read on every refill and filled once here.
  project.names.FillPacketNameLists(project.selection.list, project.selection.item);
  return {{0, "*", 30},          {21, "Command No.", 95}, {24, "Command Type", 105}, {25, "Send Packet", 140},
          {26, "Recv Packet", 140}, {121, "Success", 70},  {122, "Fail", 70},         {29, "Retry", 65},
          {30, "Repeat", 65},     {31, "Send Wait", 75},   {32, "Timeout", 75}};
}

int CViewCommand::RecordCount(ProjectParts& project) {
  const int gl = project.selection.list, g = project.selection.item;
  if (gl == -1 || g == -1) return -1;
  return project.records.Commands(gl, g).Count();
}

bool CViewCommand::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  const CmdStru* c = project.records.Commands(project.selection.list, project.selection.item).Get(i);
  if (!c) return false;
  cells = {NumberCell(c->CmdNo),
           {Entry(TypeCells(), c->CmdType)},
           {PacketName(project.names.TxPacketNames(), c->SendPacket)},
           {PacketName(project.names.RxPacketNames(), c->RecvPacket)},
           {Action(SuccessActions(), c->SuccessAction, c->SuccessGoto)},
           {Action(FailActions(), c->FailAction, c->FailGoto)},
           NumberCell(c->Retry),
           NumberCell(c->Repeat),
           NumberCell(c->SendWait),
           NumberCell(c->CmdTimeout)};
  return true;
}

bool CViewCommand::BelowLimit(ProjectParts& project) { return RecordCount(project) < 1000; }

void CViewCommand::MakeConsistent(ProjectParts& project) {
  const int gl = project.selection.list, g = project.selection.item;
  project.records.RenumberCommands(gl, g);
  project.records.UpdateCommandJumps(gl, g);
}

void CViewCommand::Delete(ProjectParts& project, const std::vector<int>& rows) {
  const int gl = project.selection.list, g = project.selection.item;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const int number = project.records.GetCommandNo(gl, g, d);
    int user = -1;
    for (int i = 0; i < project.records.Commands(gl, g).Count() && user < 0; ++i)
      if (project.records.GetCommandJumpNo(gl, g, 1, i) == number || project.records.GetCommandJumpNo(gl, g, 2, i) == number) user = i;
    if (user >= 0) {
      const std::string label = UiTextOr(project, 21, "Command No.");
      char first[128], second[128];
      std::snprintf(first, sizeof first, "%s: %d", label.c_str(), number);
      std::snprintf(second, sizeof second, "%s: %d", label.c_str(), user + 1);
      RefuseInUse(project, first, second);
      break;
    }
    project.records.Commands(gl, g).Delete(d);
    ++removed;
  }
  MakeConsistent(project);
}

void CViewCommand::Cut(ProjectParts& project, const std::vector<int>& rows) {
  Copy(project, rows);
  Delete(project, rows);
  project.records.RenumberCommands(project.selection.list, project.selection.item);
}

int CViewCommand::Paste(ProjectParts& project) {
  const int gl = project.selection.list, g = project.selection.item;
  project.clipboard.PasteItems(ClipboardFormatName(kPasteCommand), gl, g, kPasteCommand);
  project.records.RenumberCommands(gl, g);
  project.records.ResolveCommandJumps(gl, g);
  project.records.UpdateCommandJumps(gl, g);
  return RecordCount(project) - 1;
}

bool CViewCommand::Add(ProjectParts& project) {
  return project.edits.AddCommand(project.selection.list, project.selection.item);
}

void CViewCommand::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  const int gl = project.selection.list, g = project.selection.item;
  CmdParamResult result;
  if (!dialogs.CmdParam(gl, g, row, result)) return;
  const int success = static_cast<int>(std::strtol(result.successGoto.c_str(), nullptr, 10));
  const int fail = static_cast<int>(std::strtol(result.failGoto.c_str(), nullptr, 10));
  project.records.SetCommandPackets(gl, g, row, result.sendIndex, result.recvIndex);
  project.records.SetCommandJumps(gl, g, row, success, fail);
  project.acts.SetModifiedFlag();
}

int CViewCommand::Move(ProjectParts& project, int command, int row) {
  const int gl = project.selection.list, g = project.selection.item;
  const int count = project.records.Commands(gl, g).Count();
  if (row < 0 || row >= count) return -1;
  int to = row;
  switch (command) {
    case kCmdMoveUp: project.records.MoveItemUp(kMoveCommand, project.selection.list, project.selection.item, row, 0), to = row - 1; break;
    case kCmdMoveDown: project.records.MoveItemDown(kMoveCommand, project.selection.list, project.selection.item, row, 0), to = row + 1; break;
    case kCmdMoveTop: project.records.MoveItemToTop(kMoveCommand, project.selection.list, project.selection.item, row), to = 0; break;
    case kCmdMoveBottom: project.records.MoveItemToBottom(kMoveCommand, project.selection.list, project.selection.item, row), to = count - 1; break;
    default: return -1;
  }
  MakeConsistent(project);
  return to;
}

// --- Packets

ViewTraits CViewPacket::Traits() const {
  if (m_kind == 1) return {9, 10105, 228, 10105, kPasteTxPacket};
  return {10, 10106, 229, 10106, kPasteRxPacket};
}

std::vector<ColumnSpec> CViewPacket::Columns(ProjectParts&) {
  return {{0, "*", 30},
          {209, "Packet No.", 75},
          m_kind == 1 ? ColumnSpec{33, "TXPacket Name", 190} : ColumnSpec{34, "RXPacket Name", 190},
          {35, "Packet View", 0, true}};
}

int CViewPacket::RecordCount(ProjectParts& project) {
  const int gl = project.selection.list, g = project.selection.item;
  if (gl == -1 || g == -1) return -1;
  return project.records.Packets(gl, g, m_kind).Count();
}

bool CViewPacket::Row(ProjectParts& project, int i, std::vector<ListCell>& cells) {
  const int gl = project.selection.list, g = project.selection.item;
  const PacketHead* packet = project.records.Packets(gl, g, m_kind).Get(i);
  if (!packet) return false;
  cells = {NumberCell(i + 1), {FieldText(packet->Name)}, {project.texts.FormatPacketView(gl, g, m_kind, i)}};
  return true;
}

bool CViewPacket::BelowLimit(ProjectParts& project) { return RecordCount(project) < 1000; }

void CViewPacket::Delete(ProjectParts& project, const std::vector<int>& rows) {
  const int gl = project.selection.list, g = project.selection.item;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const int user = project.records.FindCommandByPacket(gl, g, m_kind, d + 1);
    if (user != -1) {
      RefuseInUse(project, project.records.Packets(gl, g, m_kind).Name(d), Format("Command ID: %d", user));
      break;
    }
    project.records.DeletePacket(gl, g, m_kind, d);
    project.records.RenumberCommandPackets(gl, g, m_kind);
    ++removed;
  }
}

bool CViewPacket::Add(ProjectParts& project) {
  return project.edits.AddPacket(project.selection.list, project.selection.item, m_kind);
}

void CViewPacket::Edit(ProjectParts& project, int row, ViewDialogs& dialogs) {
  dialogs.PktParam(project.records.Family(), row, m_kind);
  project.acts.SetModifiedFlag();
}

}  // namespace blx::views
