/*
 * Supplies the rows of a group's command list and of its send and receive packet lists, and
 * carries out the user's edits on the project records. The selection's list and item name the
 * group; with either at -1 there is nothing to show. Columns runs before the first Row, since for
 * commands it also fills the packet names that Row looks up. Commands refer to one another by
 * command number and to packets by position counted from 1, so a removal is first checked against
 * those references, stops at the first record still in use, and is followed by renumbering.
 */
#include "brellix/core/views/command_views.h"

#include <cstdio>
#include <cstdlib>

#include "brellix/core/views/item_list_view.h"

namespace blx::views {
namespace {

// An entry of a fixed list; a code past its end shows the code itself.
std::string Entry(const std::vector<std::string>& list, int code) {
  // The size is cast to int so that a negative code is compared as signed and also falls through
  // to the number.
  return code >= 0 && code < static_cast<int>(list.size()) ? list[code] : Format("%d", code);
}

// Text of a success or fail action. Code 1 is the jump and carries its target, so a target of 5
// gives "Goto : 5"; the other codes go through Entry and the target is ignored.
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
  // Packet numbers count from 1, so number 3 is names[2].
  return names[number - 1];
}

}  // namespace

const std::vector<std::string>& CViewCommand::TypeChoices() {
  static const std::vector<std::string> list{"Send", "Receive", "Send & Receive"};
  return list;
}
// Row indexes this list by CmdType, so the order is the meaning of the stored code: 0 send, 1
// receive, 2 both. It differs from TypeChoices only in the doubled ampersand; keep the two in the
// same order.
const std::vector<std::string>& CViewCommand::TypeCells() {
  static const std::vector<std::string> list{"Send", "Receive", "Send && Receive"};
  return list;
}
// Code 1 must stay the jump here and in FailActions, because Action adds the target to that code
// alone.
const std::vector<std::string>& CViewCommand::SuccessActions() {
  static const std::vector<std::string> list{"Next", "Goto", "End"};
  return list;
}
const std::vector<std::string>& CViewCommand::FailActions() {
  static const std::vector<std::string> list{"Next", "Goto", "Abort"};
  return list;
}

std::vector<ColumnSpec> CViewCommand::Columns() {
  // The packet name lists are read on every refill and filled once here.
  m_names.FillPacketNameLists(m_parts.selection.list, m_parts.selection.item);
  // After the "*" column these stand in the order of the cells Row builds; a column added here
  // needs its cell at the same place there.
  return {{0, "*", 30},          {21, "Command No.", 95}, {24, "Command Type", 105}, {25, "Send Packet", 140},
          {26, "Recv Packet", 140}, {121, "Success", 70},  {122, "Fail", 70},         {29, "Retry", 65},
          {30, "Repeat", 65},     {31, "Send Wait", 75},   {32, "Timeout", 75}};
}

// Returns -1 when no group is selected, which the refill loop treats like an empty list.
int CViewCommand::RecordCount() {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  if (gl == -1 || g == -1) return -1;
  return m_parts.records.Commands(gl, g).Count();
}

// Needs the name lists filled by Columns. False, for an index without a command, makes the refill
// skip the row.
bool CViewCommand::Row(int i, std::vector<ListCell>& cells) {
  const CmdStru* c = m_parts.records.Commands(m_parts.selection.list, m_parts.selection.item).Get(i);
  if (!c) return false;
  cells = {NumberCell(c->CmdNo),
           {Entry(TypeCells(), c->CmdType)},
           {PacketName(m_names.TxPacketNames(), c->SendPacket)},
           {PacketName(m_names.RxPacketNames(), c->RecvPacket)},
           {Action(SuccessActions(), c->SuccessAction, c->SuccessGoto)},
           {Action(FailActions(), c->FailAction, c->FailGoto)},
           NumberCell(c->Retry),
           NumberCell(c->Repeat),
           NumberCell(c->SendWait),
           NumberCell(c->CmdTimeout)};
  return true;
}

bool CViewCommand::BelowLimit() { return RecordCount() < 1000; }

// Needed after commands were removed or moved, since both shift positions: the numbers are put
// right first, then the jumps that depend on them.
void CViewCommand::MakeConsistent() {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  m_parts.records.RenumberCommands(gl, g);
  m_parts.records.UpdateCommandJumps(gl, g);
}

// Removes the rows one by one until one is still the target of a jump; that one and all rows after
// it stay. The rows must come in ascending order. A jump from a command that is itself selected,
// or from the command to itself, also counts as use.
WindowChange CViewCommand::Delete(const std::vector<int>& rows) {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  int removed = 0;
  for (int s : rows) {
    // The rows were numbered before anything was removed, so each earlier removal shifts the later
    // ones down: for rows 2 and 5, the second is found at 4 once the first is gone.
    const int d = s - removed;
    const int number = m_parts.records.GetCommandNo(gl, g, d);
    int user = -1;
    // Looks through the whole group for the first command with either of its two jumps, 1 or 2,
    // leading to this number.
    for (int i = 0; i < m_parts.records.Commands(gl, g).Count() && user < 0; ++i)
      if (m_parts.records.GetCommandJumpNo(gl, g, 1, i) == number ||
          m_parts.records.GetCommandJumpNo(gl, g, 2, i) == number)
        user = i;
    if (user >= 0) {
      const std::string label = UiTextOr(m_parts.notifier, 21, "Command No.");
      char first[128], second[128];
      std::snprintf(first, sizeof first, "%s: %d", label.c_str(), number);
      std::snprintf(second, sizeof second, "%s: %d", label.c_str(), user + 1);
      RefuseInUse(m_parts.notifier, first, second);
      break;
    }
    m_parts.records.Commands(gl, g).Delete(d);
    ++removed;
  }
  // Runs after a refusal too, because rows before the refused one may already be gone.
  MakeConsistent();
  return {};
}

// The copy comes first, while the row indexes still name the records to be copied; after Delete
// they would point at others.
WindowChange CViewCommand::Cut(const std::vector<int>& rows) {
  Copy(rows);
  const WindowChange change = Delete(rows);
  m_parts.records.RenumberCommands(m_parts.selection.list, m_parts.selection.item);
  return change;
}

// The pasted commands need new numbers before their jumps can be resolved, and only then are the
// jumps updated, so the three calls keep this order. Returns the last row, which the view selects,
// or a negative number when there is none.
int CViewCommand::Paste() {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  m_clipboard.PasteItems(ClipboardFormatName(kPasteCommand), gl, g, kPasteCommand);
  m_parts.records.RenumberCommands(gl, g);
  m_parts.records.ResolveCommandJumps(gl, g);
  m_parts.records.UpdateCommandJumps(gl, g);
  return RecordCount() - 1;
}

bool CViewCommand::Add() { return m_parts.edits.AddCommand(m_parts.selection.list, m_parts.selection.item); }

WindowChange CViewCommand::Edit(int row, ViewDialogs& dialogs) {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  CmdParamResult result;
  if (!dialogs.CmdParam(gl, g, row, result)) return {};
  // The jump targets arrive as text; an empty or non-numeric one becomes 0.
  const int success = static_cast<int>(std::strtol(result.successGoto.c_str(), nullptr, 10));
  const int fail = static_cast<int>(std::strtol(result.failGoto.c_str(), nullptr, 10));
  m_parts.records.SetCommandPackets(gl, g, row, result.sendIndex, result.recvIndex);
  m_parts.records.SetCommandJumps(gl, g, row, success, fail);
  m_parts.side.SetModifiedFlag();
  return {};
}

// Returns the row where the command ends up, for the view to select, or -1 for a row outside the
// list or a command that is no move. In a list of 4, moving row 2 to the bottom returns 3. The
// edges are not checked here: the view disables up on the first row and down on the last.
int CViewCommand::Move(int command, int row) {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  const int count = m_parts.records.Commands(gl, g).Count();
  if (row < 0 || row >= count) return -1;
  int to = row;
  switch (command) {
    case kCmdMoveUp:
      m_parts.records.MoveItemUp(kMoveCommand, m_parts.selection.list, m_parts.selection.item, row, 0), to = row - 1;
      break;
    case kCmdMoveDown:
      m_parts.records.MoveItemDown(kMoveCommand, m_parts.selection.list, m_parts.selection.item, row, 0), to = row + 1;
      break;
    case kCmdMoveTop:
      m_parts.records.MoveItemToTop(kMoveCommand, m_parts.selection.list, m_parts.selection.item, row), to = 0;
      break;
    case kCmdMoveBottom:
      m_parts.records.MoveItemToBottom(kMoveCommand, m_parts.selection.list, m_parts.selection.item, row),
          to = count - 1;
      break;
    default: return -1;
  }
  MakeConsistent();
  return to;
}

// --- Packets

ViewTraits CViewPacket::Traits() const {
  // Kind 1 gets the send list's values; any other kind gets those of the receive list.
  if (m_kind == 1) return {9, 10105, 228, 10105, kPasteTxPacket};
  return {10, 10106, 229, 10106, kPasteRxPacket};
}

// The last column has no width of its own: it is marked to take what the others leave.
std::vector<ColumnSpec> CViewPacket::Columns() {
  return {{0, "*", 30},
          {209, "Packet No.", 75},
          m_kind == 1 ? ColumnSpec{33, "TXPacket Name", 190} : ColumnSpec{34, "RXPacket Name", 190},
          {35, "Packet View", 0, true}};
}

int CViewPacket::RecordCount() {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  if (gl == -1 || g == -1) return -1;
  return m_parts.records.Packets(gl, g, m_kind).Count();
}

bool CViewPacket::Row(int i, std::vector<ListCell>& cells) {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  const PacketHead* packet = m_parts.records.Packets(gl, g, m_kind).Get(i);
  if (!packet) return false;
  // The number shown is the position plus 1, the same number Delete searches for among the
  // commands.
  cells = {NumberCell(i + 1), {FieldText(packet->Name)}, {m_texts.FormatPacketView(gl, g, m_kind, i)}};
  return true;
}

bool CViewPacket::BelowLimit() { return RecordCount() < 1000; }

// Removes packets until one is still used by a command, then names that command and stops. Rows
// must be ascending, as each removal shifts the later ones down by one.
WindowChange CViewPacket::Delete(const std::vector<int>& rows) {
  const int gl = m_parts.selection.list, g = m_parts.selection.item;
  int removed = 0;
  for (int s : rows) {
    const int d = s - removed;
    const int user = m_parts.records.FindCommandByPacket(gl, g, m_kind, d + 1);
    if (user != -1) {
      RefuseInUse(m_parts.notifier, m_parts.records.Packets(gl, g, m_kind).Name(d), Format("Command ID: %d", user));
      break;
    }
    m_parts.records.DeletePacket(gl, g, m_kind, d);
    // Has to happen within the loop: the next search goes by packet number. With rows 0 and 1
    // selected, packet 2 becomes packet 1 after the first removal, and the commands must already
    // say so when number 1 is looked up again.
    m_parts.records.RenumberCommandPackets(gl, g, m_kind);
    ++removed;
  }
  return {};
}

bool CViewPacket::Add() { return m_parts.edits.AddPacket(m_parts.selection.list, m_parts.selection.item, m_kind); }

WindowChange CViewPacket::Edit(int row, ViewDialogs& dialogs) {
  dialogs.PktParam(m_parts.records.Family(), row, m_kind);
  m_parts.side.SetModifiedFlag();
  return {};
}

}  // namespace blx::views
