/*
 * Fills the two mail tables from the current node's blocks, handles typing and ticking in them,
 * and writes them back to the work record. Loading and storing use different records: NodeBlock
 * reads the node, WorkBlock gives the bytes to fill, and both return an empty span that makes the
 * caller leave everything untouched. Positions come from the layout, which has to agree with the
 * block sizes it names. In the recipients' table, marks depend on the address: a row without one
 * has no ticks.
 */
#include "modules/framework/core/grids/mail_grid.h"

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

void MailGrid::SetEditable(bool editable) {
  m_editable = editable;
  ApplyEditableLook();
  Redraw();
}

std::optional<Rgb> MailGrid::SideColour(int row) const {
  if (row == CurrentRow()) return kRgbSideHighlight;
  return std::nullopt;
}

void MailGrid::SetUpRows() {
  headingHeight = 20;
  sideWidth = 23;
  for (int row = 0; row < Rows(); ++row) SetSideText(row, std::to_string(row + 1));
}

// No document, no current node and a block that is too short all end in the same empty span, so
// callers need a single test before they use fixed offsets.
std::span<const std::uint8_t> MailGrid::NodeBlock(std::uint16_t id, std::size_t size) const {
  const NodeRecord* node = m_doc ? m_doc->Nodes().Current() : nullptr;
  if (!node) return {};
  auto block = node->Block(id);
  return block.size() < size ? std::span<const std::uint8_t>() : block;
}

std::span<std::uint8_t> MailGrid::WorkBlock(std::uint16_t id, std::size_t size) const {
  if (!m_doc) return {};
  auto block = m_doc->Protocol().WorkRecord().Block(id);
  return block.size() < size ? std::span<std::uint8_t>() : block;
}

// --- MyCug: the subjects ---------------------------------------------------

void MailGrid::ShowLayoutMessage(int id) {
  // The layout's text is the fallback handed to MessageFor; without a document there is no profile
  // to ask, and it is shown as it is.
  const std::string text = m_layout.messageText(id);
  const ModuleMessage m = m_doc ? MessageFor(m_doc->Profile(), id, text) : ModuleMessage{id, text};
  ShowMessage(m.id, m.text);
}

// Runs from the constructor, when the base and its layout are already built but no document is
// set, so nothing here may depend on one. The grid must get its size before the cells are touched.
void MyCug::OnSetup() {
  SetGridSize(1, Layout().subjectRows);
  SetUpRows();
  SetHeading(0, {Layout().subjectHeading});
  SetColumnWidth(0, Layout().subjectWidth);
  for (int row = 0; row < Rows(); ++row) Cell(0, row).kind = CellKind::Edit;
  ApplyEditableLook();
}

void MyCug::ApplyEditableLook() {
  for (int row = 0; row < Rows(); ++row) Cell(0, row).textColour = TextColour();
}

void MyCug::LoadFromRecord() {
  const auto block = NodeBlock(kBlock1, Layout().block1Size);
  if (block.empty()) return;
  for (int row = 0; row < Rows(); ++row) {
    // With the default layout the subjects start at 72, 136, 200 and 264 and end at 328, just
    // where the recipients' marks begin in the same block.
    SetText(0, row, GetBlockText(block.data() + Layout().subjectOffset + kSubjectSize * row, kSubjectSize));
  }
  Redraw();
}

void MyCug::StoreToRecord() {
  const auto block = WorkBlock(kBlock1, Layout().block1Size);
  if (block.empty()) return;
  for (int row = 0; row < Rows(); ++row) {
    PutBlockText(block.data() + Layout().subjectOffset + kSubjectSize * row, kSubjectSize, Text(0, row));
  }
}

void MyCug::OnLClicked(int column, int row, bool down) {
  if (down && IsEditable()) StartEdit(column, row);
}

void MyCug::OnKeyDown(int& key) {
  if (!IsEditable()) return;
  const int row = CurrentRow();
  if (key == kKeyTab) {
    // Tab goes down the single column and wraps from the last row to the first. A key handled here
    // is set to 0; other keys keep their value.
    GotoCell(0, (row + 1) % Rows());
    key = 0;
  } else if (key == kKeyDelete) {
    SetText(0, row, "");
    Redraw();
    Notify(0, row);
    key = 0;
  }
}

void MyCug::OnCharDown(int& character) {
  // Control characters and DEL (127) start no edit. A printable one is passed on to StartEdit, so
  // the first key typed is not lost.
  if (!IsEditable() || character < ' ' || character == 127) return;
  if (StartEdit(CurrentColumn(), CurrentRow(), character)) Notify(CurrentColumn(), CurrentRow());
}

bool MyCug::OnEditStart(int, int) { return IsEditable(); }

bool MyCug::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  // A subject may fill its whole 64-byte field, leaving no room for a terminating zero. The size
  // counts bytes, not letters.
  if (!cancelled && text.size() > kSubjectMaxChars) {
    ShowLayoutMessage(IDS_ENTER_64_CHARS);
    return false;
  }
  // The page is told after a cancelled edit as well; only a refused text returns before this.
  Notify(column, row);
  return true;
}

// --- MyCug1: the recipients ------------------------------------------------

void MyCug1::OnSetup() {
  // The address column comes right after the events, so its index equals the number of events, and
  // any column below that number is a mark.
  SetGridSize(Events() + 1, Layout().recipientRows);
  SetUpRows();
  for (int c = 0; c < Events(); ++c) {
    SetHeading(c, {Layout().eventHeading + std::to_string(c + 1)});
    SetColumnWidth(c, Layout().eventWidth);
  }
  SetHeading(AddressColumn(), {"Mail Address"});
  SetColumnWidth(AddressColumn(), Layout().addressWidth);
  for (int row = 0; row < Rows(); ++row) {
    for (int c = 0; c < Events(); ++c) {
      Cell(c, row).kind = CellKind::Check;
      Cell(c, row).centred = true;
    }
    Cell(AddressColumn(), row).kind = CellKind::Edit;
  }
  // Also gives the check cells their first pictures, since it calls SetMark for each of them.
  ApplyEditableLook();
}

void MyCug1::SetMark(int event, int row, bool ticked) {
  GridCell& cell = Cell(event, row);
  cell.checked = ticked;
  // The picture depends on both the tick and the editable flag, so marks should be changed through
  // here and not by setting checked alone.
  if (IsEditable()) {
    cell.picture = ticked ? Layout().bmpTicked : Layout().bmpClear;
  } else {
    cell.picture = ticked ? Layout().bmpTickedGrey : Layout().bmpClearGrey;
  }
}

void MyCug1::ClearMarks(int row) {
  for (int c = 0; c < Events(); ++c) SetMark(c, row, false);
}

void MyCug1::ApplyEditableLook() {
  for (int row = 0; row < Rows(); ++row) {
    for (int c = 0; c < Columns(); ++c) Cell(c, row).textColour = TextColour();
    // Setting each mark to the value it already has swaps its picture between the normal and the
    // grey one.
    for (int c = 0; c < Events(); ++c) SetMark(c, row, Cell(c, row).checked);
  }
}

void MyCug1::LoadFromRecord() {
  const auto block1 = NodeBlock(kBlock1, Layout().block1Size);
  const auto block2 = NodeBlock(kBlock2, Layout().block2Size);
  // Both blocks are needed before anything changes, so the table never mixes new marks with old
  // addresses.
  if (block1.empty() || block2.empty()) return;
  for (int c = 0; c < Events(); ++c) {
    // Each event has one 16-bit word with a bit per recipient: 0x0005 ticks rows 0 and 2. This
    // allows for at most 16 recipient rows.
    const std::uint16_t marks = GetBE16(block1.data() + Layout().marksOffset + 2 * c);
    for (int row = 0; row < Rows(); ++row) SetMark(c, row, (marks >> row) & 1);
  }
  // Must follow the loop over the marks, because it takes back ticks that loop has just set. By
  // default the addresses fill bytes 4 to 259 of the 260 in block 2.
  for (int row = 0; row < Rows(); ++row) {
    SetText(AddressColumn(), row,
            GetBlockText(block2.data() + kAddressOffset + kAddressSize * row, kAddressSize));
    // Nobody can get the mail of a row without an address.
    if (Text(AddressColumn(), row).empty()) ClearMarks(row);
  }
  Redraw();
}

void MyCug1::StoreToRecord() {
  const auto block1 = WorkBlock(kBlock1, Layout().block1Size);
  const auto block2 = WorkBlock(kBlock2, Layout().block2Size);
  if (block1.empty() || block2.empty()) return;
  for (int c = 0; c < Events(); ++c) {
    // The word is built from zero, so bits beyond the last row are stored as 0 whatever the record
    // held before.
    std::uint16_t marks = 0;
    for (int row = 0; row < Rows(); ++row) {
      if (IsTicked(c, row)) marks |= static_cast<std::uint16_t>(1u << row);
    }
    PutBE16(block1.data() + Layout().marksOffset + 2 * c, marks);
  }
  for (int row = 0; row < Rows(); ++row) {
    PutBlockText(block2.data() + kAddressOffset + kAddressSize * row, kAddressSize,
                 Text(AddressColumn(), row));
  }
}

bool MyCug1::HasMark(int event) const {
  for (int row = 0; row < Rows(); ++row) {
    if (IsTicked(event, row)) return true;
  }
  return false;
}

void MyCug1::ToggleMark(int event, int row) {
  // A mark needs an address to send to, so the click is answered with a message and the page gets
  // no notice.
  if (Text(AddressColumn(), row).empty()) {
    ShowLayoutMessage(Layout().addressEmptyMessage);
    return;
  }
  SetMark(event, row, !IsTicked(event, row));
  Redraw();
  Notify(event, row);
}

void MyCug1::OnLClicked(int column, int row, bool down) {
  if (!down || !IsEditable()) return;
  if (column < Events()) {
    ToggleMark(column, row);
  } else {
    StartEdit(column, row);
  }
}

void MyCug1::OnKeyDown(int& key) {
  if (!IsEditable()) return;
  const int column = CurrentColumn(), row = CurrentRow();
  if ((key == kKeySpace || key == kKeyEnter) && column < Events()) {
    ToggleMark(column, row);
    key = 0;
  } else if (key == kKeyTab) {
    // Tab moves along the row here and wraps from the address back to the first event of the same
    // row.
    GotoCell((column + 1) % Columns(), row);
    key = 0;
  } else if (key == kKeyDelete && column == AddressColumn()) {
    SetText(AddressColumn(), row, "");
    // Removing the address takes the row's ticks with it, as loading and finishing an edit with an
    // empty text do.
    ClearMarks(row);
    Redraw();
    Notify(column, row);
    key = 0;
  }
}

void MyCug1::OnCharDown(int& character) {
  if (!IsEditable() || character < ' ' || character == 127) return;
  if (CurrentColumn() != AddressColumn()) return;  // marks are not text
  if (StartEdit(AddressColumn(), CurrentRow(), character)) Notify(AddressColumn(), CurrentRow());
}

bool MyCug1::OnEditStart(int column, int) { return IsEditable() && column == AddressColumn(); }

// An empty address is accepted and clears the row's marks; any other needs an '@' and must fit the
// length limit. A cancelled edit skips these checks and leaves the marks alone.
bool MyCug1::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  if (!cancelled) {
    if (text.size() > kAddressMaxChars) {
      ShowLayoutMessage(IDS_ENTER_64_CHARS);
      return false;
    }
    if (text.empty()) {
      ClearMarks(row);
    } else if (text.find('@') == std::string::npos) {
      ShowLayoutMessage(IDS_RECIPIENT_FORMAT);
      return false;
    }
  }
  Notify(column, row);
  return true;
}

}  // namespace fw
