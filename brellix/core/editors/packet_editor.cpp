/*
 * Edits one packet of a project: its name and the ordered segments it is built from. Adding,
 * editing, deleting or moving a segment changes the project's records at once, then RefreshList
 * and RefreshView rebuild the rows, buttons, range fields and preview from those records. The From
 * and To fields hold the checksum range, which OnOK writes into the checksum segment while it
 * checks the segment order. The packet kind and index must be set before OnInitDialog, because the
 * record lookups go through them.
 */
#include "brellix/core/editors/packet_editor.h"

#include "brellix/core/editors/command_editors.h"

namespace blx::editors {

namespace {

// These numbers are stored in each segment. The four data classes must stay contiguous, because
// OnOK recognises them by the range 1 to 4.
constexpr int kClassMessageConst = 1, kClassMessageVar = 2, kClassAddressConst = 3, kClassAddressVar = 4,
              kClassLength = 5, kClassChecksum = 6;

void Fill(PacketMsg& item, int cls, int format, const Bytes& bytes) {
  item.ItemClass = static_cast<std::uint8_t>(cls);
  item.ItemFormat = static_cast<std::uint8_t>(format);
  item.Data = bytes;
  item.DataLength = static_cast<std::uint16_t>(bytes.size());
}

}  // namespace

CPktParamDlg::CPktParamDlg(const Parts& project, SegmentDialogs& dialogs) : m_project(project), m_dialogs(dialogs) {
  SetLimit(kName, kNameLimit, false);
  SetReadOnly(kView, true);
  SetLimit(kFrom, 3, true);
  SetLimit(kTo, 3, true);
  // The positions move only through the spins.
  SetReadOnly(kFrom, true);
  SetReadOnly(kTo, true);
}

PacketHead* CPktParamDlg::Packet() { return m_project.records.Packets(Gl(), G(), m_nPacketKind).Get(m_nPacketIndex); }

RecordList<PacketItemKind> CPktParamDlg::Items() {
  return m_project.records.PacketItems(Gl(), G(), m_nPacketKind, m_nPacketIndex);
}

namespace {

bool IsChecksum(const PacketMsg& item) { return item.ItemClass == kClassChecksum; }

}  // namespace

bool CPktParamDlg::OnInitDialog() {
  if (m_nPacketKind == -1 || m_nPacketIndex == -1 || !Packet()) {
    m_closeMessage = "Packet type or pack sequence error";
    return false;
  }
  BuildColumns();
  RefreshList();
  Enable(kUp, false);
  Enable(kDown, false);
  Enable(kDelete, false);
  RefreshView();
  return true;
}

void CPktParamDlg::BuildColumns() {
  const int widths[3] = {35, 120, 50};
  const int ids[4] = {17, 78, 79, 80};
  const char* const names[4] = {"No.", "Class", "Format", "Segment View"};
  // The last column takes what is left: a list 400 wide with a scroll bar of 20 gives 400 - 20 - 2
  // - 205 = 173.
  const int last = m_nListWidth - m_nScrollWidth - 2 - (widths[0] + widths[1] + widths[2]);
  for (int c = 0; c < 4; ++c)
    m_segments.InsertColumn(c, EditorUiText(m_project.notifier, ids[c], names[c]), views::Align::Centre,
                            c < 3 ? widths[c] : last);
}

void CPktParamDlg::RefreshList() {
  m_segments.SetRedraw(false);
  m_segments.DeleteAllItems();
  SetText(kName, m_project.records.Packets(Gl(), G(), m_nPacketKind).Name(m_nPacketIndex));
  const auto items = Items();
  for (int i = 0; i < items.Count(); ++i) {
    const PacketMsg& item = *items.Get(i);
    const int row = m_segments.InsertItem(i, DecimalText(static_cast<long long>(i) + 1));
    m_segments.SetItemText(row, 1, m_project.texts.GetItemClassName(item.ItemClass, 255));
    m_segments.SetItemText(row, 2, m_project.texts.GetItemClassName(item.ItemClass, item.ItemFormat));
    m_segments.SetItemText(row, 3, m_project.texts.FormatPacketItem(m_nPacketKind, item));
  }
  m_segments.SetRedraw(true);
  // The rows were rebuilt without a selection.
  OnItemChanged(-1, false);
  SetAddButtons();
  SpinsFromStoredRange();
}

void CPktParamDlg::RefreshView() {
  SetText(kView, m_project.texts.FormatPacketView(Gl(), G(), m_nPacketKind, m_nPacketIndex));
}

// Allows one address segment, constant or variable, one length and one checksum per packet, while
// message segments are unlimited. A checksum also needs an existing segment to cover. AddSegment
// does not repeat these tests.
void CPktParamDlg::SetAddButtons() {
  const auto items = Items();
  bool address = false, length = false, checksum = false;
  for (const PacketMsg& item : items) {
    address = address || item.ItemClass == kClassAddressConst || item.ItemClass == kClassAddressVar;
    length = length || item.ItemClass == kClassLength;
    checksum = checksum || IsChecksum(item);
  }
  const bool empty = items.Count() <= 0;
  Enable(kAddressConstant, !address);
  Enable(kAddressVariable, !address);
  Enable(kLength, !length);
  Enable(kChecksum, !empty && !checksum);
  Enable(kMessageConstant, true);
  Enable(kMessageVariable, true);
}

// Shows the range stored in the last checksum segment. Positions count from 1, so a checksum at
// row index 3 has segments 1 to 3 before it and m_spinHigh is 3. Without a checksum both limits
// and both fields are 0, and the spins refuse to move.
void CPktParamDlg::SpinsFromStoredRange() {
  const auto items = Items();
  const int last = items.FindLast(IsChecksum);
  m_spinLow = 0;
  m_spinHigh = last < 0 ? 0 : last;
  int from = 0, to = 0;
  if (const PacketMsg* item = items.Get(last)) {
    if (item->Data.size() >= 2) from = item->Data[0], to = item->Data[1];
  }
  SetText(kFrom, DecimalText(from));
  SetText(kTo, DecimalText(to));
}

// Resets the fields to cover everything before the first checksum, for example 1 to 3 when it sits
// at row index 3. RefreshList reloads the stored range, so this has to run after it.
void CPktParamDlg::SpinsFromFirstChecksum() {
  const auto items = Items();
  const int first = items.FindFirst(IsChecksum);
  const int c = first < 0 ? 1 : first;
  const int to = first < 0 ? std::max(items.Count(), 0) : first;
  m_spinLow = 1;
  m_spinHigh = c;
  SetText(kFrom, "1");
  SetText(kTo, DecimalText(to));
}

// False refuses the step. Besides the spin limits, From may not pass To: with 3 and 3 a step up is
// refused, and OnDeltaposTo keeps the same rule from the other side.
bool CPktParamDlg::OnDeltaposFrom(int delta) {
  const long long next = Number(kFrom) + delta;
  if (next < m_spinLow || next > m_spinHigh || next > Number(kTo)) return false;
  SetText(kFrom, DecimalText(next));
  return true;
}

bool CPktParamDlg::OnDeltaposTo(int delta) {
  const long long next = Number(kTo) + delta;
  if (next < m_spinLow || next > m_spinHigh || next < Number(kFrom)) return false;
  SetText(kTo, DecimalText(next));
  return true;
}

// A row outside the list, such as 0 after the last segment was deleted, ends in no selection with
// Up, Down and Delete disabled.
void CPktParamDlg::SelectRow(int row) {
  m_segments.ClearSelection();
  if (row < 0 || row >= m_segments.GetItemCount()) {
    OnItemChanged(-1, false);
    return;
  }
  m_segments.SetSelected(row, true);
  m_segments.EnsureVisible(row);
  OnItemChanged(row, true);
}

void CPktParamDlg::OnItemChanged(int row, bool selected) {
  if (selected && row >= 0) {
    m_selected = row;
    // Up follows the row alone; OK refuses a checksum moved to the front.
    Enable(kUp, row > 0);
    Enable(kDown, row < m_segments.GetItemCount() - 1);
    Enable(kDelete, true);
  } else {
    Enable(kUp, false);
    Enable(kDown, false);
    Enable(kDelete, false);
    m_selected = -1;
  }
}

// Runs the dialog for the class first and adds a record only after OK, so cancelling leaves the
// packet unchanged. A class outside the six leaves ok false and adds nothing.
void CPktParamDlg::AddSegment(int cls) {
  int format = 0;
  Bytes bytes;
  bool ok = false;
  if (cls == kClassMessageConst || cls == kClassAddressConst) {
    CPktMsgEditDlg dialog({m_project.texts, m_project.notifier});
    dialog.m_nAddressMode = cls == kClassAddressConst ? 1 : 0;
    ok = m_dialogs.Constant(dialog) && !dialog.m_bytes.empty();
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
  } else if (cls == kClassMessageVar || cls == kClassAddressVar) {
    CPktMsgVarEditDlg dialog({m_project.texts, m_project.hw, m_project.notifier});
    dialog.m_nSeries = m_nSeries;
    dialog.m_nAddressMode = cls == kClassAddressVar ? 1 : 0;
    dialog.m_nPacketKind = m_nPacketKind;
    dialog.m_nFormat = 0;
    dialog.m_bytes = DefaultVariableBytes();
    ok = m_dialogs.Variable(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
    bytes.resize(CPktMsgVarEditDlg::kSize, 0);
  } else if (cls == kClassLength) {
    CPktMsgLenDlg dialog(CPktMsgLenDlg::Parts(m_project.notifier));
    ok = m_dialogs.Length(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
  } else if (cls == kClassChecksum) {
    CPktMsgChkDlg dialog({m_project.catalogue, m_project.notifier});
    ok = m_dialogs.Checksum(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
    // Padding to four bytes makes sure that Data[1], written below, exists.
    bytes.resize(4, 0);
  }
  if (!ok) return;
  PacketMsg* item = m_project.edits.AddPacketItem(Gl(), G(), m_nPacketKind, m_nPacketIndex);
  if (!item) return;
  Fill(*item, cls, format, bytes);
  // The count already includes the new checksum, so three earlier segments give 4 - 1 = 3 as the
  // end of the range.
  if (cls == kClassChecksum) item->Data[1] = static_cast<std::uint8_t>(Items().Count() - 1);
  RefreshList();
  RefreshView();
  if (cls == kClassChecksum) SpinsFromFirstChecksum();
}

// Edits a copy of the segment's format and bytes, so cancelling leaves the record as it was. The
// class is fixed and picks the dialog.
void CPktParamDlg::EditSegment(int row) {
  PacketMsg* item = m_project.records.PacketItems(Gl(), G(), m_nPacketKind, m_nPacketIndex).Get(row);
  if (!item) return;
  const int cls = item->ItemClass;
  int format = item->ItemFormat;
  // The smaller of DataLength and the real size is taken, so a length larger than the data cannot
  // read past its end.
  Bytes bytes(item->Data.begin(), item->Data.begin() + std::min<std::size_t>(item->DataLength, item->Data.size()));
  bool ok = false;
  if (cls == kClassMessageConst || cls == kClassAddressConst) {
    CPktMsgEditDlg dialog({m_project.texts, m_project.notifier});
    dialog.m_nAddressMode = cls == kClassAddressConst ? 1 : 0;
    dialog.m_nFormat = format;
    dialog.m_bytes = bytes;
    ok = m_dialogs.Constant(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
  } else if (cls == kClassMessageVar || cls == kClassAddressVar) {
    CPktMsgVarEditDlg dialog({m_project.texts, m_project.hw, m_project.notifier});
    dialog.m_nSeries = m_nSeries;
    dialog.m_nAddressMode = cls == kClassAddressVar ? 1 : 0;
    dialog.m_nPacketKind = m_nPacketKind;
    dialog.m_nFormat = static_cast<std::uint8_t>(format);
    bytes.resize(CPktMsgVarEditDlg::kSize, 0);
    dialog.m_bytes = bytes;
    ok = m_dialogs.Variable(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
    bytes.resize(CPktMsgVarEditDlg::kSize, 0);
  } else if (cls == kClassLength) {
    CPktMsgLenDlg dialog(CPktMsgLenDlg::Parts(m_project.notifier));
    dialog.m_nFormat = static_cast<std::uint8_t>(format);
    dialog.m_bytes = bytes;
    ok = m_dialogs.Length(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
  } else if (cls == kClassChecksum) {
    CPktMsgChkDlg dialog({m_project.catalogue, m_project.notifier});
    dialog.m_nFormat = static_cast<std::uint8_t>(format);
    bytes.resize(4, 0);
    dialog.m_bytes = bytes;
    ok = m_dialogs.Checksum(dialog);
    format = dialog.m_nFormat, bytes = dialog.m_bytes;
    bytes.resize(4, 0);
  }
  if (!ok) return;
  Fill(*item, cls, format, bytes);
  if (cls == kClassChecksum) item->Data[1] = static_cast<std::uint8_t>(Items().Count() - 1);
  m_project.side.SetModifiedFlag();
  RefreshList();
  RefreshView();
}

void CPktParamDlg::DeleteSelected() {
  const int row = m_segments.GetCurSel();
  if (row < 0) return;
  m_project.records.PacketItems(Gl(), G(), m_nPacketKind, m_nPacketIndex).Delete(row);
  RefreshList();
  // Selecting follows the rebuild, which clears the selection. The row above is taken, so deleting
  // row 3 selects row 2, and deleting row 0 stays at 0.
  SelectRow(row > 0 ? row - 1 : 0);
  RefreshView();
}

// OnButton passes -1 or 1, and a move past either end is ignored. The selection follows the moved
// segment, so repeated clicks carry it further. The range fields are reset last, since the
// checksum may now have a different number of segments before it.
void CPktParamDlg::Move(int delta) {
  const int row = m_selected;
  const int count = m_segments.GetItemCount();
  if (row < 0 || row + delta < 0 || row + delta >= count) return;
  const int kind = m_nPacketKind == 1 ? kMoveTxItem : kMoveRxItem;
  if (delta < 0) m_project.records.MoveItemUp(kind, m_project.selection.list, m_project.selection.item, m_nPacketIndex, row);
  else m_project.records.MoveItemDown(kind, m_project.selection.list, m_project.selection.item, m_nPacketIndex, row);
  m_project.side.SetModifiedFlag();
  RefreshList();
  SelectRow(row + delta);
  RefreshView();
  SpinsFromFirstChecksum();
}

void CPktParamDlg::OnButton(int id) {
  switch (id) {
    case kMessageConstant: AddSegment(kClassMessageConst); break;
    case kMessageVariable: AddSegment(kClassMessageVar); break;
    case kAddressConstant: AddSegment(kClassAddressConst); break;
    case kAddressVariable: AddSegment(kClassAddressVar); break;
    case kLength: AddSegment(kClassLength); break;
    case kChecksum: AddSegment(kClassChecksum); break;
    case kDelete: DeleteSelected(); break;
    case kUp: Move(-1); break;
    case kDown: Move(1); break;
    default: break;
  }
}

void CPktParamDlg::OnDblClk(int row, int column) {
  if (row < 0 || column < 0 || row >= m_segments.GetItemCount()) return;
  EditSegment(row);
}

void CPktParamDlg::OnKeyDown(int key) {
  if (key == views::kListKeyDelete && m_segments.GetCurSel() >= 0) DeleteSelected();
}

// Stores the name, checks the segment order and writes the checksum range. A refused name is
// replaced by the stored one.
bool CPktParamDlg::OnOK() {
  if (!Packet()) return false;
  if (!m_project.records.RenamePacket(Gl(), G(), m_nPacketKind, m_nPacketIndex, Text(kName))) {
    SetText(kName, m_project.records.Packets(Gl(), G(), m_nPacketKind).Name(m_nPacketIndex));
    FocusField(kName);
    return false;
  }
  // Row indexes of the last data segment and the last length segment; -1 means none, so a packet
  // without a length passes the comparison after the loop.
  int lastData = -1, lastLength = -1;
  const auto items = Items();
  const int count = items.Count();
  for (int i = 0; i < count; ++i) {
    PacketMsg& item = *items.Get(i);
    if (item.ItemClass >= kClassMessageConst && item.ItemClass <= kClassAddressVar) lastData = i;
    if (item.ItemClass == kClassLength) {
      lastLength = i;
      if (i == count - 1) {
        EditorMessage(m_project.notifier, 51);
        return false;
      }
    }
    if (item.ItemClass == kClassChecksum) {
      // Move can bring a checksum to the top, where it has nothing before it to cover, so this is
      // tested here.
      if (i == 0) {
        EditorMessage(m_project.notifier, 52);
        return false;
      }
      const long long from = Number(kFrom), to = Number(kTo);
      if (from == 0 || to == 0) {
        EditorMessage(m_project.notifier, 28);
        return false;
      }
      // Data shorter than four bytes is extended and longer data kept, then each end goes into a
      // single byte, so 300 would be stored as 255.
      item.Data.resize(std::max<std::size_t>(item.Data.size(), 4), 0);
      item.DataLength = static_cast<std::uint16_t>(item.Data.size());
      item.Data[0] = static_cast<std::uint8_t>(std::min<long long>(from, 255));
      item.Data[1] = static_cast<std::uint8_t>(std::min<long long>(to, 255));
    }
  }
  // A length must have data after it, and a checksum does not count. Data, length, checksum gives
  // lastLength 1 against lastData 0 and is refused; length, data, checksum gives 0 against 1 and
  // passes.
  if (lastLength > lastData) {
    EditorMessage(m_project.notifier, 51);
    return false;
  }
  return true;
}

}  // namespace blx::editors
